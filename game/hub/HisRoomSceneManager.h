// HisRoomSceneManager: the controller of his room. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class HisRoomSceneManager : public ComponentT<HisRoomSceneManager, RSceneController> {};

}  // namespace hl
