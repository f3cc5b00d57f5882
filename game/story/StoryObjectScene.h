// StoryObjectScene: the scene data of the story's picture, effect and competition objects (the
// templates of their slots), of the messenger and phone ring overlays and of the choice's hint
// button and popup. StoryScene.cpp calls these while it builds the story scene.
#pragma once
#include "game/framework/furniture/WidgetKit.h"
#include "game/story/StoryObjectManager.h"

namespace hl {

class StorySceneManager;
class StorySelectionManager;

using art::AddTween;

// The slot's template under templates; nullptr for a slot whose object is not built here.
StoryObjectUnit* BuildStoryObjectSlot(GameObject* templates, StoryObjectManager::eAniObjectType slot);
// The messenger and the phone ring overlays, on the marker, with their fields on the scene.
void BuildStoryPhoneOverlays(StorySceneManager& scene, GameObject* marker);
// The hint button of the choice overlay and the hint popup's template.
void BuildStoryHint(StorySelectionManager& selection, GameObject* overlay);

}  // namespace hl
