// RecordSceneManager: the controller of the record scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class RecordSceneManager : public ComponentT<RecordSceneManager, RSceneController> {};

}  // namespace hl
