// The test-mode settings that bring the real program to a screen for an outside measuring run:
// the intro leads on by itself once logged in, and the title starts to the named scene; the
// tour then takes its steps there in turn.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/testtools/MeasuringTour.h"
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

// A game in a measuring run, logged in at the intro, on its way to the title.
[[nodiscard]] bool LogInAtTheIntro(test::BootedGame& g) {
    if (!g.RunUntilScene("Scene_Intro")) return false;
    g.game().RunFrames(10);
    EventManager::EVENT_LOGIN_COMPLETE.Raise();
    return true;
}

TEST(MeasuringRun, TourTakesItsStepsInTurnOnceTheGoToSceneStands) {
    struct Case {
        bool testMode;
        const char* tour;
        bool nameEntry;        // the title's start button was tapped
        const char* warning;   // a step that missed, or nothing
        const char* nextScene; // the scene a step changed to, or nothing
    };
    const Case cases[] = {
        // A step that may miss is passed over quietly.
        {true, "?No/Such/Button,Main/StartBtn", true, nullptr, nullptr},
        {true, "No/Such/Button", false, "Tour step 1: nothing live at No/Such/Button", nullptr},
        // The name entry stands in front of the start button: a second tap is kept from it.
        {true, "Main/StartBtn,Main/StartBtn", true, "Tour step 2: Main/StartBtn is covered by", nullptr},
        {true, "Scene_Intro", false, nullptr, "Scene_Intro"},
        {false, "Main/StartBtn", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tour) + (c.testMode ? " in test mode" : ""));
        test::BootedGame g({.permission = 1,
                            .testMode = c.testMode,
                            .settings = {{"testMode.goTo", "Scene_Main"}, {"testMode.tour", c.tour}, {"testMode.tourPause", "0.5"}}});
        if (!c.testMode) {
            // Outside test mode there is no tour at all.
            ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
            EXPECT_TRUE(MeasuringTour::Steps().empty());
            EXPECT_EQ(g.root()->gameObject()->GetComponent<MeasuringTour>(), nullptr);
            continue;
        }
        ASSERT_TRUE(LogInAtTheIntro(g));
        ASSERT_TRUE(g.RunUntilScene("Scene_Main"));
        const auto& log = g.game().log();
        // Nothing is taken before the title has stood.
        g.game().RunFrames(20);
        EXPECT_FALSE(log.Contains("Tour step"));
        g.game().RunFrames(240);
        EXPECT_TRUE(log.Contains("Tour done"));
        MainSceneManager* title = MainSceneManager::Instance();
        if (!c.nextScene) {
            ASSERT_TRUE(title && title->makeNameRoot);
            EXPECT_EQ(title->makeNameRoot->activeSelf(), c.nameEntry);
        } else {
            // Loaded once on the way and once more by the step.
            EXPECT_EQ(log.Count(std::string("Scene loaded: ") + c.nextScene), 2);
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        int warnings = 0;
        for (const auto& [level, line] : log.lines())
            if (level == LogLevel::Warning && line.starts_with("Tour step")) ++warnings;
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
    }
}

}  // namespace
}  // namespace hl
