// DummyDisplayFixture: SDL's event queue with a display that shows nothing, as a test can have
// one, and games that have a window there, so the player is asked in a box.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestGame.h"

namespace hl::test {

class DummyDisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    static TestGameOptions Windowed(std::vector<std::pair<std::string, std::string>> settings = {}) {
        TestGameOptions o;
        o.settings = {{"app.headless", "false"}};
        for (auto& s : settings) o.settings.push_back(std::move(s));
        return o;
    }
};

}  // namespace hl::test
