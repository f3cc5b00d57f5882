// DecoSliderScene: the decoration bar's template (with its announcement and info popups), the
// album's view of the share, and their registration.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

class GameCatalog;

std::unique_ptr<GameObject> BuildDecoSlider();
// The bar template at AlbumDecoShare::kDecoSliderTemplatePath and the AlbumDecoShare service.
void InstallDecoSlider(GameCatalog& catalog);

}  // namespace hl
