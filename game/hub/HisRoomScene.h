// HisRoomScene: the scene data of his room and the template of the room choice popup (the wait
// room's slot HisRoomPop; the room places a copy of the same template).
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hl {

void BuildHisRoomScene(Scene& scene);
std::unique_ptr<GameObject> BuildChoiceHisRoomPop();

}  // namespace hl
