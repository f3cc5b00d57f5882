// StorySceneManager: the controller of the story scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class StorySceneManager : public ComponentT<StorySceneManager, RSceneController> {};

}  // namespace hl
