// IntroSceneManager: the controller of the intro scene and its login step. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class IntroSceneManager : public ComponentT<IntroSceneManager, RSceneController> {};

}  // namespace hl
