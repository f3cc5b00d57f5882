// DecoSliderScene: the decoration bar's template (with its announcement and info popups).
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

// Registered at AlbumDecoShare::kDecoSliderTemplatePath.
std::unique_ptr<GameObject> BuildDecoSlider();

}  // namespace hl
