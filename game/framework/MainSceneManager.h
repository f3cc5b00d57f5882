// MainSceneManager: the controller of the title scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class MainSceneManager : public ComponentT<MainSceneManager, RSceneController> {};

}  // namespace hl
