// The test-mode setting that brings the real program to a screen for an outside measuring run:
// the intro leads on by itself once logged in, and the title starts to the named scene.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

TEST(MeasuringRun, GoToLeadsPastTheIntroAndStartsTheTitleOnlyInTestMode) {
    struct Case {
        bool testMode;
        const char* goTo;
        bool leadsOn;    // the intro goes on to the title without a tap
        bool startsTo;   // the title starts at once (a new player: the name entry opens)
    };
    const Case cases[] = {
        {true, "Scene_WaitRoom", true, true},
        {true, "Scene_Main", true, false},
        {true, "NoSuchScene", false, false},
        {false, "Scene_WaitRoom", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goTo) + (c.testMode ? " in test mode" : ""));
        test::BootedGame g({.permission = 1, .testMode = c.testMode, .settings = {{"testMode.goTo", c.goTo}}});
        ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
        g.game().RunFrames(10);
        EventManager::EVENT_LOGIN_COMPLETE.Raise();
        g.game().RunFrames(120);
        if (!c.leadsOn) {
            EXPECT_EQ(g.ActiveScene(), "Scene_Intro");
            continue;
        }
        ASSERT_TRUE(g.RunUntilScene("Scene_Main"));
        g.game().RunFrames(5);
        MainSceneManager* title = MainSceneManager::Instance();
        ASSERT_TRUE(title && title->makeNameRoot);
        EXPECT_EQ(title->makeNameRoot->activeSelf(), c.startsTo);
    }
}

}  // namespace
}  // namespace hl
