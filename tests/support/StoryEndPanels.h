// StoryEndPanels: the end panels of a story's last page as a player taps them, for the tests
// and benchmarks that play a story to its end.
#pragma once
#include <string>

#include "game/story/StoryEndObjectManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// The name of the end panel on top, or "" when none is up (or no story scene is).
inline std::string TopEndPanel() {
    StorySceneManager* story = StorySceneManager::FindInstance();
    GameObject* panels = story && story->storyEndObjMng ? story->storyEndObjMng->endObjRoot.get() : nullptr;
    if (!panels || panels->childCount() == 0) return "";
    return panels->GetChild(panels->childCount() - 1)->name;
}

// Taps that panel's own button (the like-point panel anywhere, after its gate) and runs a few
// frames; false when nothing live was there to tap.
inline bool TapEndPanel(TestGame& game, const std::string& name) {
    const std::string root = "Scene_Story/StoryEndObj/Root/" + name;
    bool tapped = false;
    if (name == "LikePoint") {
        game.RunFrames(90);
        tapped = game.Tap(root + "/TapArea");
    } else if (name == "GotyaTicket") {
        tapped = game.Tap(root + "/Buttons/OkBtn");
    } else {
        tapped = game.Tap(root + "/OkBtn");
    }
    game.RunFrames(3);
    return tapped;
}

}  // namespace hl::test
