// MiniStorySceneManager: the controller of the mini-story scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class MiniStorySceneManager : public ComponentT<MiniStorySceneManager, RSceneController> {};

}  // namespace hl
