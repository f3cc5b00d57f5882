// StorySetup: the story player's front door: the prologue, story and mini-story scenes.
#pragma once

namespace hl {

class GameCatalog;

void InstallStory(GameCatalog& catalog);

}  // namespace hl
