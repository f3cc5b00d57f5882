// AlbumScene: the scene data of the album scene (Scene_Album) and the two album popups the
// heroine's room places (the album choice, the album guide).
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hl {

void BuildAlbumScene(Scene& scene);
std::unique_ptr<GameObject> BuildMemoryAlbumSelectPop();
std::unique_ptr<GameObject> BuildAlbumInducePop();

}  // namespace hl
