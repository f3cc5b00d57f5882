// WaitRoomSceneManager: the controller of the wait room, the hub. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class WaitRoomSceneManager : public ComponentT<WaitRoomSceneManager, RSceneController> {};

}  // namespace hl
