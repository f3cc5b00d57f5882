// AlbumSceneManager: the controller of the album scene. The scene's own behaviour comes with its screens.
#pragma once
#include "game/framework/screens/RSceneController.h"

namespace hl {

class AlbumSceneManager : public ComponentT<AlbumSceneManager, RSceneController> {};

}  // namespace hl
