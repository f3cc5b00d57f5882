// Scenario: two starts of the game against the local web services. The first shows the
// house-ad strip on the title, pages it by scrolling and opens an app's page; the back key
// opens and closes the exit popup, whose quit button ends the game. The second start shows
// the front ad, and a tap on it opens its page.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/KavoADLib.h"
#include "tests/support/AdServerGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kCanvas = "KavoADRoot/KavoADLib/Canvas/";

class HouseAdScenario : public ::testing::Test {
protected:
    bool Until(const std::function<bool()>& condition) { return RunPaced(g.game(), condition); }
    // From the intro to the title.
    [[nodiscard]] bool ToTitle() {
        return PassedSteps([&] {
            ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
            g.game().RunFrames(5);
            ASSERT_TRUE(g.game().Tap("Intro/NextSceneCollider"));
            ASSERT_TRUE(g.RunUntilScene("Scene_Main"));
            g.game().RunFrames(30);
        });
    }
    void Shot(const std::string& name) {
        g.game().RunFrames(30);
        fs::path dir = fs::path(HL_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        EXPECT_TRUE(g.game().WriteScreenshot(dir / ("housead_scenario_" + name + ".png")));
    }
    AdServerGame g;
};

TEST_F(HouseAdScenario, StripScrollTapExitPopupQuitThenTheFrontAdOnTheSecondStart) {
    ASSERT_TRUE(g.BootUntilAdList());
    ASSERT_TRUE(ToTitle());
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(lib.isUseKavoAd());
    // The first start: the strip, no front ad.
    EXPECT_TRUE(lib.mMainIcon->activeSelf());
    ASSERT_TRUE(Until([&] { return !lib.isLodingList && lib.mMainIconParent->childCount() == 9; }));
    EXPECT_FALSE(lib.IsAdFrontActive());
    EXPECT_FALSE(lib.IsNoticeActive());
    Shot("strip");

    // Scrolled to its end, the strip builds its next page.
    lib.mMainIconParent->parent()->GetComponent<ScrollView>()->SetScrollPosition(1);
    ASSERT_TRUE(Until([&] { return !lib.isLodingList && lib.mMainIconParent->childCount() == 18; }));

    // A tap on an icon opens the app's page.
    const ADInfo& ad = lib.mMainAdInfoArr[9];
    lib.mMainIconParent->parent()->GetComponent<ScrollView>()->SetScrollPosition(0.5f);
    g.game().RunFrames(2);
    ASSERT_TRUE(g.game().Tap(std::string(kCanvas) + "ADMainIcon/Scroll/Content/" + ad.appId));
    ASSERT_FALSE(g.services().launches->empty());
    EXPECT_EQ(g.services().launches->back().back(), ad.urlLink);

    // The back key at the title: the exit popup; again: closed.
    g.game().PressBack();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    Shot("exit");
    g.game().PressBack();
    g.game().RunFrames(5);
    EXPECT_FALSE(lib.IsADEndActive());
    EXPECT_TRUE(lib.IsGameUIInputOn());
    EXPECT_FALSE(g.game().engine().QuitRequested());
    g.game().PressBack();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    ASSERT_TRUE(g.game().Tap(std::string(kCanvas) + "ADEndPortrait/Box/ExitButtons/Quit"));
    EXPECT_TRUE(g.game().engine().QuitRequested());

    // The second start: the front ad over the title, once.
    g.server().ClearRequests();
    ASSERT_TRUE(g.BootUntilAdList());
    ASSERT_TRUE(ToTitle());
    KavoADLib& next = g.lib();
    ASSERT_TRUE(Until([&] { return next.IsAdFrontActive(); }));
    Shot("front");
    const ADInfo front = next.mFrontAdInfoArr.front();
    g.game().Advance(0.5);
    const size_t opened = g.services().launches->size();
    ASSERT_TRUE(g.game().Tap(std::string(kCanvas) + "ADFront/ADPicture"));
    ASSERT_EQ(g.services().launches->size(), opened + 1);
    EXPECT_EQ(g.services().launches->back().back(), front.urlLink);
    g.game().Advance(0.5);
    EXPECT_FALSE(next.IsAdFrontActive());
    EXPECT_TRUE(next.IsGameUIInputOn());
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 2));
    bool frontView = false;
    for (const auto& form : g.Forms(LocalServer::kStatistics))
        frontView = frontView || (form.size() == 4 && form[0].second == front.appId && form[1].second == "front");
    EXPECT_TRUE(frontView);
}

}  // namespace
}  // namespace hl::test
