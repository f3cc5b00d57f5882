// ResourceDownSceneManager: the controller of the asset-bundle download scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class ResourceDownSceneManager : public ComponentT<ResourceDownSceneManager, RSceneController> {};

}  // namespace hl
