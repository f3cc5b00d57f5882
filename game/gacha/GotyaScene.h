// GotyaScene: the gacha scene's objects and field values (the scene data): the machine, the
// two draw buttons, the five pools with their weights, the loading object, the test panel and
// the result panel.
#pragma once
#include "engine/core/Scene.h"

namespace hl {

void BuildGotyaScene(Scene& scene);
// The prize pictures shipped under content/Texture/Gotya, as sprites of the "Gotya" atlas.
void RegisterGotyaIcons();

}  // namespace hl
