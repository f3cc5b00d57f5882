// The tester's tools in the booted game: the panel on the root answers taps in test mode, and
// the date preview scene moves the date and goes on to the intro.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/testtools/TestScene.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

using CommonDefine::eScene;
using test::BootedGame;

// The path must name an existing object that carries a Label, since neither step is checked for
// null here.
std::string Text(BootedGame& g, const char* path) { return g.game().Find(path)->GetComponent<Label>()->text(); }

// The taps run in one game and build on each other: AddGold leaves 500 and the later AddCoin adds
// 3000, so the amount ends at 3500.
TEST(TestToolsInTheGame, PanelOpensAndItsGoldButtonsCheat) {
    BootedGame g({.testMode = true});
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    ASSERT_TRUE(g.game().Tap("GameBase/TestPop/TestBtn"));
    EXPECT_TRUE(g.game().Find("GameBase/TestPop/TestPanel")->activeSelf());
    EXPECT_FALSE(g.game().Find("GameBase/TestPop/TestBtn")->activeSelf());
    ASSERT_TRUE(g.game().Tap("GameBase/TestPop/TestPanel/AddGold"));
    EXPECT_EQ(g.root()->goodsManager->canBuyValue(), "500");
    EXPECT_EQ(Text(g, "GameBase/TestPop/TestPanel/GoldInfo"), "500");
    ASSERT_TRUE(g.game().Tap("GameBase/TestPop/TestPanel/NextStory"));
    // The stored episode number is one behind the number in the label: "1" belongs to
    // Competition.2.
    EXPECT_EQ(g.root()->dataManager->storyData->GetCurEpisodeNum(), "1");
    EXPECT_EQ(Text(g, "GameBase/TestPop/TestPanel/EpisodeInfo"), "Competition.2 Who Will Walk\nYou Home?");
    ASSERT_TRUE(g.game().Tap("GameBase/TestPop/TestPanel/Cheat/AddCoin"));
    EXPECT_EQ(g.root()->goodsManager->canBuyValue(), "3500");
    ASSERT_TRUE(g.game().Tap("GameBase/TestPop/TestPanel/Exit"));
    EXPECT_FALSE(g.game().Find("GameBase/TestPop/TestPanel")->activeSelf());
}

TEST(TestToolsInTheGame, PanelStaysHiddenOutsideTestMode) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    // The button that answers in test mode must take no tap here, so the false result of Tap is
    // itself what is tested.
    EXPECT_FALSE(g.game().Tap("GameBase/TestPop/TestBtn"));
}

TEST(TestToolsInTheGame, DatePreviewMovesByDaysAndGoesToTheIntro) {
    BootedGame g({.testMode = true});
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    ASSERT_TRUE(g.scenes().OnChangeScene(eScene::TestScene, false));
    ASSERT_TRUE(g.RunUntilScene("TestScene"));
    g.game().RunFrames(2);
    ASSERT_TRUE(g.game().Tap("TestSceneUi/PlusDay"));
    ASSERT_TRUE(g.game().Tap("TestSceneUi/PlusDay"));
    // Two days on and one back leave an offset of 1, so both buttons must work on the same
    // counter.
    ASSERT_TRUE(g.game().Tap("TestSceneUi/MinusDay"));
    auto* preview = g.engine().FindObjectOfType<TestScene>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->day, 1);
    // The base day is read from the scene's own label, so the expectations below stay tied to the
    // date the scene works with, whatever day the test runs.
    const DateTime today = *ParseDateText(Text(g, "TestSceneUi/CurDate"));
    EXPECT_EQ(Text(g, "TestSceneUi/SettingDate"), FormatDateText(AddDays(today, 1)));
    ASSERT_TRUE(g.game().Tap("TestSceneUi/NextScene"));
    ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
    // The whole DateTime is compared, not the day alone: the previewed date must reach the clock
    // service unchanged when the scene is left.
    EXPECT_EQ(g.root()->timeCheckManager->testDateTime, AddDays(today, 1));
}

}  // namespace
}  // namespace hl
