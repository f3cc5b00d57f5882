// GotyaSceneManager: the controller of the gacha scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class GotyaSceneManager : public ComponentT<GotyaSceneManager, RSceneController> {};

}  // namespace hl
