// The ad library's sample screen: opened from the tester's page in test mode only; its
// buttons reach the library and the back key opens and closes the exit popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/KavoADLib.h"
#include "game/ads/KavoADSample.h"
#include "game/framework/testtools/TestPages.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/FakeHttpClient.h"

namespace hl {
namespace {

// Waits for the intro (which waits for a tap), then opens the sample from the tester's page;
// whether it opened. Where it must not open, ten seconds of game time show that it did not.
bool OpenFromTheTestersPage(test::AdServerGame& g, bool expectOpen = true) {
    const TestPages::Page* page = TestPages::Of(g.game().engine()).Find("Ad library");
    if (!page || !g.RunUntilScene("Scene_Intro")) return false;
    GameObject* holder = g.game().engine().CreateObject("TesterPage");
    page->build(holder)->SendMessage("Open");
    auto opened = [&] { return g.game().Find("KavoADSampleUi") != nullptr; };
    if (!expectOpen) {
        g.game().Advance(10);
        return opened();
    }
    return test::RunPaced(g.game(), opened, 20, 0, "the ad library sample");
}

TEST(KavoADSample, OpensOnlyInTestModeAndDrivesTheLibrary) {
    {
        test::AdServerGame g;
        ASSERT_TRUE(g.BootUntilAdList(false));
        EXPECT_FALSE(OpenFromTheTestersPage(g, false));
    }
    test::AdServerGame g;
    ASSERT_TRUE(g.BootUntilAdList(true));
    ASSERT_TRUE(OpenFromTheTestersPage(g));
    g.game().RunFrames(5);
    EXPECT_TRUE(g.game().log().Contains(KavoADLib::cachePath()));
    KavoADLib& lib = g.lib();

    ASSERT_TRUE(g.game().Tap("KavoADSampleUi/Icon"));
    EXPECT_TRUE(lib.mMainIcon->activeSelf());
    ASSERT_TRUE(g.game().Tap("KavoADSampleUi/IconHide"));
    EXPECT_FALSE(lib.mMainIcon->activeSelf());
    ASSERT_TRUE(g.game().Tap("KavoADSampleUi/OpenTapjoy"));

    // The back key opens the exit popup and closes it again; the screen stays.
    g.game().PressBack();
    ASSERT_TRUE(test::RunPaced(g.game(), [&] { return lib.IsADEndActive(); }));
    g.game().PressBack();
    g.game().RunFrames(5);
    EXPECT_FALSE(lib.IsADEndActive());
    EXPECT_TRUE(g.game().Find("KavoADSampleUi"));

    ASSERT_TRUE(g.game().Tap("KavoADSampleUi/Mid"));
    EXPECT_TRUE(test::RunPaced(g.game(), [&] { return lib.IsAdMidActive(); }));
}

TEST(KavoADSample, WithoutNetworkTheReportComesOnceWithNoVersion) {
    test::TestGame game;
    test::FakeHttpClient::Install(game.engine()).OnEvery([](test::FakeHttpRequest& r, size_t) { r.Fail("offline"); });
    game.engine().CreateObject("KavoADRoot")->CreateChild("KavoADLib")->AddComponent<KavoADLib>();
    game.engine().CreateObject("Sample")->AddComponent<KavoADSample>();
    game.Advance(10);
    const auto& lines = game.log().lines();
    auto at = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.second == "init 성공!!"; });
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ((at + 1)->second, "");
    EXPECT_EQ(game.log().CountExact("init 성공!!"), 1);
    EXPECT_EQ(KavoADLib::Instance()->retry, 0);
}

}  // namespace
}  // namespace hl
