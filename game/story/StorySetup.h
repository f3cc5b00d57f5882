// StorySetup: the story player's front door: the prologue, story and mini-story scenes; the
// ending's warning and choice popups, the like-point check popup, the mini stories' figure unit
// and attendance popup and the hint shop's row by path; the tester's mini-story page.
#pragma once

namespace hl {

class GameCatalog;

void InstallStory(GameCatalog& catalog);

}  // namespace hl
