// BrandCoverSceneManager: the controller of the brand cover. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class BrandCoverSceneManager : public ComponentT<BrandCoverSceneManager, RSceneController> {};

}  // namespace hl
