// The tester's panel, cheat panel and date preview over a root object with the save store:
// story moves at the ends of the list, currency cheats, day moves, and nothing outside test
// mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/bundles/BundleCache.h"
#include "engine/ui/Label.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/testtools/Global_Cheat.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/testtools/TestPopup.h"
#include "game/framework/testtools/TestScene.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/framework/furniture/GoodsDisplay.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using eGoodsType = CommonDefine::eGoodsType;

// Keeps the change it was shown last, beside the total the display keeps.
class ShownChange : public ComponentT<ShownChange, GoodsDisplay> {
public:
    std::string change;
    void OnEventSetGold(const std::string& c, const std::string& total) override {
        change = c;
        // The base still has to get the call, since it fills goldText, which the cheat test reads
        // next to change.
        GoodsDisplay::OnEventSetGold(c, total);
    }
};

// Builds the root object and the tester's panel by hand, with the managers linked as fields.
// Everything stays switched off until Boot(), so a test can set balances first and have the panel
// read them when it comes on.
class TestToolsGame : public ::testing::Test {
protected:
    TestToolsGame() {
        rootObj = game.engine().CreateObject("GameBase");
        // Switched off before any component is added, so nothing starts while the links below are
        // still unset.
        rootObj->SetActive(false);
        root = rootObj->AddComponent<GameBase>();
        data = rootObj->AddComponent<DataManager>();
        story = rootObj->AddComponent<StoryData>();
        goods = rootObj->AddComponent<RGoodsManager>();
        data->storyData = story;
        root->dataManager = data;
        root->goodsManager = goods;
        root->conditionManager = rootObj->AddComponent<RConditionManager>();
        root->timeCheckManager = rootObj->AddComponent<TimeCheckManager>();
        root->isTestMode = true;

        popObj = rootObj->CreateChild("TestPop");
        // The panel has its own switch, so it does not come on together with the root but only
        // after the store has loaded.
        popObj->SetActive(false);
        popup = popObj->AddComponent<TestPopup>();
        popup->episodeInfoLabel = popObj->CreateChild("Episode")->AddComponent<Label>();
        popup->goldInfoLabel = popObj->CreateChild("Gold")->AddComponent<Label>();
        popup->gotyaInfoLabel = popObj->CreateChild("Gotya")->AddComponent<Label>();
        popup->testPop = popObj->CreateChild("Panel");
        popup->testBtn = popObj->CreateChild("OpenButton");
        popup->testPop->SetActive(false);
    }
    // Switches the root on (the store reads its save), then the panel as the root shows it.
    void Boot(bool testMode = true) {
        // The mode must be set before the root and panel are switched on, because the panel fills
        // its story list only in test mode.
        root->isTestMode = testMode;
        rootObj->SetActive(true);
        game.RunFrames(1);
        popObj->SetActive(testMode);
    }
    // The fallback tells a key that was never written ("absent") from one that was reset ("0").
    std::string Stored(const std::string& key) { return data->GetData(key, "absent"); }
    std::string EpisodeLabel() const { return popup->episodeInfoLabel->text(); }
    // A file in the bundle cache's folder, as a downloaded bundle leaves one.
    std::filesystem::path CachedBundle() {
        BundleCache& cache = InstallBundleCache(game.engine());
        std::filesystem::path file = cache.folder() / "bundle_1.zip";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file) << "bundle";
        return file;
    }

    test::TestGame game;
    GameObject* rootObj = nullptr;
    GameBase* root = nullptr;
    DataManager* data = nullptr;
    StoryData* story = nullptr;
    RGoodsManager* goods = nullptr;
    GameObject* popObj = nullptr;
    TestPopup* popup = nullptr;
};

// The sample table: Episode 1, Competition 2, Episode 3 and later rows.
TEST_F(TestToolsGame, PanelShowsTheEpisodeAndCurrencies) {
    // With an argument canBuyValue and canGotyaValue set the balance, without one they return it.
    goods->canBuyValue("1200");
    goods->canGotyaValue("7");
    Boot();
    ASSERT_GE(popup->storyInfoList.size(), 3u);
    EXPECT_EQ(EpisodeLabel(), "Episode.1 The First Day\nof Spring");
    EXPECT_EQ(popup->goldInfoLabel->text(), "1200");
    EXPECT_EQ(popup->gotyaInfoLabel->text(), "7");

    // Sent by name, so the check also fails if the handler is renamed or is no longer reachable as
    // a message.
    popObj->SendMessage("OnShowTestPop");
    EXPECT_TRUE(popup->testPop->activeSelf());
    EXPECT_FALSE(popup->testBtn->activeSelf());
    popObj->SendMessage("OnExitBtn");
    EXPECT_FALSE(popup->testPop->activeSelf());
    EXPECT_TRUE(popup->testBtn->activeSelf());
}

TEST_F(TestToolsGame, StoryMovesResetTheRowsOwnResumeKeyAndStopAtTheEnds) {
    Boot();
    // Back from the first row: only the log line.
    popObj->SendMessage("GoPrevStory");
    EXPECT_EQ(game.log().CountExact("curStoryIndex < 1 : true"), 1);
    EXPECT_EQ(story->GetCurEpisodeNum(), "0");

    // Any value but "0" will do here: it makes the reset by the coming move visible.
    data->SaveCurData("StoryIndex_Competition_2_Competition_1", "14");
    popObj->SendMessage("GoNextStory");
    // The saved number is the index in the story list, not the number in the title: index 1 is the
    // row titled Competition.2.
    EXPECT_EQ(story->GetCurEpisodeNum(), "1");
    // The key is built from the row's type, number and story key: Competition, 2 and
    // Competition_1.
    EXPECT_EQ(Stored("StoryIndex_Competition_2_Competition_1"), "0");  // its own type, not "Episode"
    EXPECT_EQ(Stored("StoryIndex_Episode_2_Competition_1"), "absent");
    EXPECT_EQ(EpisodeLabel(), "Competition.2 Who Will Walk\nYou Home?");
    EXPECT_EQ(game.log().Count("TestPopup curStoryIndex : 1 StoryType : Competition StoryNum : 2 StoryKey : Competition_1"), 1);

    popObj->SendMessage("GoNextStory");
    EXPECT_EQ(story->GetCurEpisodeNum(), "2");
    EXPECT_EQ(Stored("StoryIndex_Episode_3_Episode_3"), "0");
    EXPECT_EQ(EpisodeLabel(), "Episode.3 A Summer Promise");
    // The index starts at 0, so the last row is the size less one.
    const int last = static_cast<int>(popup->storyInfoList.size()) - 1;
    while (std::stoi(story->GetCurEpisodeNum()) < last) popObj->SendMessage("GoNextStory");
    // On the last row: only the log line.
    game.log().Clear();
    popObj->SendMessage("GoNextStory");
    EXPECT_EQ(story->GetCurEpisodeNum(), std::to_string(last));
    EXPECT_EQ(game.log().CountExact("curStoryIndex >= storyInfoList.Count : true"), 1);

    while (std::stoi(story->GetCurEpisodeNum()) > 2) popObj->SendMessage("GoPrevStory");
    // Filled again because the reset must also happen when the row is reached by going back, here
    // from index 2 to 1.
    data->SaveCurData("StoryIndex_Competition_2_Competition_1", "9");
    popObj->SendMessage("GoPrevStory");
    EXPECT_EQ(story->GetCurEpisodeNum(), "1");
    EXPECT_EQ(Stored("StoryIndex_Competition_2_Competition_1"), "0");
}

TEST_F(TestToolsGame, CurrencyButtonsGoThroughTheChangeOperation) {
    goods->canBuyValue("300");
    goods->canGotyaValue("4");
    Boot();
    struct Case {
        const char* button;
        const char* gold;
        const char* tickets;
    };
    // The order matters, as each row starts from the balances the one before left. Gold goes 300 +
    // 500 = 800, back to 300, then 300 - 500 stops at 0. Tickets go 4 + 10 = 14, back to 4, then 4
    // - 10 stops at 0.
    const Case cases[] = {
        {"OnAddGoldBtn", "800", "4"},   {"OnSubGoldBtn", "300", "4"}, {"OnSubGoldBtn", "0", "4"},
        {"OnAddGotyaBtn", "0", "14"},   {"OnSubGotyaBtn", "0", "4"},  {"OnSubGotyaBtn", "0", "0"},
    };
    for (const auto& c : cases) {
        popObj->SendMessage(c.button);
        EXPECT_EQ(goods->canBuyValue(), c.gold) << c.button;
        EXPECT_EQ(goods->canGotyaValue(), c.tickets) << c.button;
        EXPECT_EQ(popup->goldInfoLabel->text(), c.gold);
        EXPECT_EQ(popup->gotyaInfoLabel->text(), c.tickets);
    }
    // Both subtractions log the full step of -500, even the second, which had only 300 to take.
    EXPECT_EQ(game.log().Count("SetGoodsValue : Gold -500"), 2);
    EXPECT_EQ(game.log().Count("SetGoodsValue : GotyaTicket 10"), 1);
}

TEST_F(TestToolsGame, CheatPanelMovesGoldByThreeThousandWithoutGoingBelowZero) {
    auto* display = rootObj->CreateChild("Goods")->AddComponent<ShownChange>();
    auto* cheat = rootObj->CreateChild("Cheat")->AddComponent<Global_Cheat>();
    // The cheat panel reports its changes to this display, so the display must be linked before
    // AddCoin is sent.
    cheat->m_GoodsContents = display;
    goods->canBuyValue("1000");
    Boot();
    cheat->gameObject()->SendMessage("AddCoin");
    EXPECT_EQ(goods->canBuyValue(), "4000");
    EXPECT_EQ(display->change, "3000");
    EXPECT_EQ(display->goldText, "4000");
    // The first call takes 4000 to 1000, the second would reach -2000 and stops at 0.
    cheat->RemoveCoin();
    cheat->RemoveCoin();
    EXPECT_EQ(goods->canBuyValue(), "0");
    // The display is told the step that was asked for, not the 1000 that was really taken.
    EXPECT_EQ(display->change, "-3000");
    EXPECT_EQ(display->goldText, "0");
    EXPECT_EQ(game.log().Count("SetGoodsValue"), 0);  // the writer itself: no event, no sound

    const auto bundle = CachedBundle();
    cheat->gameObject()->SendMessage("ClearCache");
    EXPECT_FALSE(std::filesystem::exists(bundle));
}

TEST_F(TestToolsGame, DayMovesShiftTheClocksDateByWholeDays) {
    Boot();
    GameObject* sceneObj = game.engine().CreateObject("TestScene");
    auto* preview = sceneObj->AddComponent<TestScene>();
    preview->curDateLabel = sceneObj->CreateChild("Cur")->AddComponent<Label>();
    preview->settingLabel = sceneObj->CreateChild("Setting")->AddComponent<Label>();
    // Until the first move or reset the preview holds the minimum date, which means no date
    // chosen.
    EXPECT_EQ(preview->m_SaveDate, MinDateTime());

    // The preview works in whole seconds, so the clock's fraction is cut off before comparing.
    const DateTime today = TruncateToSeconds(game.wallClock().Now());
    EXPECT_EQ(preview->GetDateTime(), today);
    sceneObj->SendMessage("OnPlusDay");
    sceneObj->SendMessage("OnPlusDay");
    sceneObj->SendMessage("OnMinusDay");
    // Two steps forward and one back leave a shift of 1, and the saved date is today plus that
    // shift.
    EXPECT_EQ(preview->day, 1);
    EXPECT_EQ(preview->m_SaveDate, AddDays(today, 1));
    EXPECT_EQ(preview->settingLabel->text(), FormatDateText(AddDays(today, 1)));
    // This label keeps the unshifted date, while the setting label follows the moves.
    EXPECT_EQ(preview->curDateLabel->text(), FormatDateText(today));

    sceneObj->SendMessage("OnResetDay");
    EXPECT_EQ(preview->day, 0);
    EXPECT_EQ(preview->m_SaveDate, today);

    // From the reset shift of 0 this gives -1, and OnNextScene then hands the shifted date to the
    // time manager.
    sceneObj->SendMessage("OnMinusDay");
    preview->OnNextScene();
    EXPECT_EQ(root->timeCheckManager->testDateTime, AddDays(today, -1));
}

TEST_F(TestToolsGame, OutsideTestModeNothingCheats) {
    auto* cheat = rootObj->CreateChild("Cheat")->AddComponent<Global_Cheat>();
    // Balances above zero let both a wrong addition and a wrong subtraction show up below.
    goods->canBuyValue("1000");
    goods->canGotyaValue("4");
    Boot(false);
    popObj->SetActive(true);  // even when shown by mistake
    // An empty list shows that the panel skipped its set-up although it was switched on.
    EXPECT_TRUE(popup->storyInfoList.empty());
    for (const char* m : {"GoNextStory", "OnAddGoldBtn", "OnSubGoldBtn", "OnAddGotyaBtn", "OnSubGotyaBtn"})
        popObj->SendMessage(m);
    cheat->AddCoin();
    cheat->RemoveCoin();
    // Made just before the call, so the file's survival can only mean that ClearCache did nothing.
    const auto bundle = CachedBundle();
    cheat->ClearCache();
    EXPECT_TRUE(std::filesystem::exists(bundle));
    EXPECT_EQ(goods->canBuyValue(), "1000");
    EXPECT_EQ(goods->canGotyaValue(), "4");
    EXPECT_EQ(story->GetCurEpisodeNum(), "0");

    GameObject* sceneObj = game.engine().CreateObject("TestScene");
    auto* preview = sceneObj->AddComponent<TestScene>();
    preview->OnPlusDay();
    preview->OnResetDay();
    preview->OnNextScene();
    EXPECT_EQ(preview->day, 0);
    // In test mode a reset would have set this to today, so the minimum date shows that the reset
    // was refused too.
    EXPECT_EQ(preview->m_SaveDate, MinDateTime());
    // The time manager keeps its minimum date, so no test date reaches the game's clock checks
    // from here.
    EXPECT_EQ(root->timeCheckManager->testDateTime, MinDateTime());
}

}  // namespace
}  // namespace hl
