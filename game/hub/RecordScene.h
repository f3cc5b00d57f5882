// RecordScene: the scene data of the record scene (Scene_Record).
#pragma once
#include "engine/core/Scene.h"

namespace hl {

void BuildRecordScene(Scene& scene);

}  // namespace hl
