// The tap rule as a player meets it, in both languages: a fast reader tapping mid-screen every
// 0.3 s through episode 1 turns its pages but picks nothing from the first choice list that
// came up under the taps, until the pointer rests; an ad-free player who presses Escape twice
// 150 ms apart in the title's settings closes them and stays in the game, and a later Escape
// still ends it at once. Pointer events at real points, the press and the release in frames of
// their own; the back key pushed as the window gives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/screens/RPopupManager.h"
#include "game/hub/SettingPopup.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/scenarios/StoryScenarioGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

constexpr double kTapFrame = 1.0 / 60;

class TapRuleChoice : public LanguageScenario {};

TEST_P(TapRuleChoice, AFastReaderTurnsPagesButPicksNoChoiceUntilResting) {
    ASSERT_TRUE(BootServed(false, GetParam().device));
    ASSERT_TRUE(ReachWaitRoom());
    GameBase::FindInstance()->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "500");
    LaunchEpisode();
    ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    game->RunFrames(30);
    // Mid-screen, where the choice list's second line will stand, a tap every 0.3 s.
    const Vec2 at{0, 0};
    auto tap = [&] {
        game->Click(at);
        game->Advance(0.3 - 2 * kTapFrame, kTapFrame);
    };
    int taps = 0;
    for (; taps < 400 && Player().stage.choices.empty(); ++taps) tap();
    ASSERT_FALSE(Player().stage.choices.empty()) << "no choice after " << taps << " taps, on page " << Page();
    EXPECT_GE(Page(), 11) << "the fast reader turned the pages";
    const int choicePage = Page();
    const std::string gold = GameBase::FindInstance()->goodsManager->canBuyValue();
    // Three more seconds of the same taps: the list stands, nothing is picked or paid.
    for (int i = 0; i < 10; ++i) tap();
    EXPECT_EQ(Page(), choicePage);
    EXPECT_EQ(Player().stage.choices.size(), 3u);
    EXPECT_EQ(GameBase::FindInstance()->goodsManager->canBuyValue(), gold);
    Shot(Named("taprule_choice"), 0);
    // A rest, a look, and the tap picks the line under it.
    game->Advance(0.7, kTapFrame);
    game->Click(at);
    game->RunFrames(30);
    EXPECT_GT(Page(), choicePage);
}

INSTANTIATE_TEST_SUITE_P(Languages, TapRuleChoice, ShippedLanguages(), LanguageName);

class TapRuleBackKey : public ::testing::TestWithParam<ScenarioLanguage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(SeedAdFreeGuest(data.path()));
        game = BootServedGame(server, data.path(), false, GetParam().device);
        ASSERT_TRUE(ReachServedScene(*game, "Scene_Intro"));
        ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
        ASSERT_TRUE(ReachServedScene(*game, "Scene_Main"));
    }
    void Escape() {
        game->engine().input().PushBackKey();
        game->RunFrames(1, kTapFrame);
    }
    RPopupManager& Popups() { return *GameBase::FindInstance()->popupManager; }

    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir()}};
    TempDir data;
    std::unique_ptr<TestGame> game;
};

TEST_P(TapRuleBackKey, EscapeTwiceInTheTitlesSettingsClosesThemAndStays) {
    ASSERT_TRUE(game->Tap("Main/SettingBtn"));
    game->RunFrames(60);
    ASSERT_NE(dynamic_cast<SettingPopup*>(Popups().CurPopup()), nullptr);
    Escape();
    game->Advance(0.15 - kTapFrame, kTapFrame);
    Escape();
    game->RunFrames(5, kTapFrame);
    EXPECT_TRUE(Popups().IsNullList()) << "the first Escape closed the settings";
    EXPECT_FALSE(game->engine().QuitRequested()) << "the second Escape reached the title";
    // Looked at, the title ends the ad-free game at its first Escape.
    game->Advance(0.6, kTapFrame);
    Escape();
    game->RunFrames(5, kTapFrame);
    EXPECT_TRUE(game->engine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Languages, TapRuleBackKey, ShippedLanguages(), LanguageName);

}  // namespace
}  // namespace hl::test
