// The house-ad library's scene data: "KavoADRoot" with the library, its own canvas (the front,
// notice and mid popups, the icon strip, the exit popups by orientation, the icon template and
// the input shield) and the offerwall object. The skinned pictures are filled in by the
// library's brand skin once its start-up tries end.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hl {

// Panel depths of the library's canvas: above every game panel and the page fade (5000).
constexpr int kAdCanvasDepth = 6000;
// An icon's name: two lines of its 14 px text under the picture, as wide as the icon's cell.
constexpr float kIconNameWidth = 124, kIconNameHeight = 36;

void BuildAdLibrary(Scene& scene);
// A new child, switched off.
GameObject* HiddenChild(GameObject* parent, const char* name);

}  // namespace hl
