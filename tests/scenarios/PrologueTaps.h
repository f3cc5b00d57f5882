// PrologueTaps: a player's way through the prologue in the story scene: a tap on the screen
// every few frames (whatever lies on top takes it) until the story scene has gone.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// Returns the taps made, or -1 when the story scene was still there after the last allowed tap.
// beforeTap sees the game before each tap (for screenshots).
inline int TapThroughPrologue(TestGame& game, const std::function<void()>& beforeTap = {}) {
    auto inStory = [&] {
        Scene* s = game.engine().ActiveScene();
        return s && s->name() == "Scene_Story";
    };
    for (int taps = 0; taps < 800; ++taps) {
        if (!inStory()) return taps;
        if (beforeTap) beforeTap();
        game.Tap("Scene_Story/NextBtn");
        game.RunFrames(10);
    }
    return inStory() ? -1 : 800;
}

}  // namespace hl::test
