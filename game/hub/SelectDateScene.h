// SelectDateScene: the scene data of the date-select scene.
#pragma once
#include "engine/core/Scene.h"

namespace hl {

void BuildSelectDateScene(Scene& scene);

}  // namespace hl
