// StoryScene: the builder of the story scene's objects and field values.
#pragma once
#include "engine/core/Scene.h"

namespace hl {

// Adds the story scene's objects under the marker, which already carries its controller.
void BuildStoryScene(Scene& scene);

}  // namespace hl
