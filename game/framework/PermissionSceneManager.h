// PermissionSceneManager: the controller of the first-run permission screen. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class PermissionSceneManager : public ComponentT<PermissionSceneManager, RSceneController> {};

}  // namespace hl
