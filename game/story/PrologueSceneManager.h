// PrologueSceneManager: the controller of the prologue scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class PrologueSceneManager : public ComponentT<PrologueSceneManager, RSceneController> {};

}  // namespace hl
