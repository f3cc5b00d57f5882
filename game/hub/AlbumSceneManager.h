// AlbumSceneManager: the controller of the album scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/RSceneController.h"

namespace hl {

class AlbumSceneManager : public ComponentT<AlbumSceneManager, RSceneController> {};

}  // namespace hl
