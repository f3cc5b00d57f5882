// MiniStoryScene: the mini-story scene data, and the templates other screens place.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hl {

void BuildMiniStoryScene(Scene& scene);
// The small figure (MiniStoryCharacterUnit::kTemplatePath).
std::unique_ptr<GameObject> BuildMiniStoryCharacterUnit();
// The popup that leads to the mini stories (MiniStoryAttendCompletePop::kTemplatePath).
std::unique_ptr<GameObject> BuildMiniStoryAttendCompletePop();
// The tester's page that opens the scene.
GameObject* BuildMiniStoryTestPage(GameObject* parent);

}  // namespace hl
