// WaitRoomScene: the wait room's objects and field values (the scene data).
#pragma once

namespace hl {

class Scene;

void BuildWaitRoomScene(Scene& scene);

}  // namespace hl
