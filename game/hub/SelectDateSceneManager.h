// SelectDateSceneManager: the controller of the date-select scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class SelectDateSceneManager : public ComponentT<SelectDateSceneManager, RSceneController> {};

}  // namespace hl
