// PrologueScene: the story scene's templates of the prologue's page objects.
#pragma once

namespace hl {

class GameObject;
class StorySceneManager;

// Builds the templates under the scene's marker, puts them in their slots of the dispatcher
// and adds their types to the dispatcher's page lists.
void BuildPrologueSlots(StorySceneManager& c, GameObject* marker);

}  // namespace hl
