// Choice hints: the hint button and the story's hint popup (2000 gold, or a video for this
// choice only, three videos per boy ever), the hint rule when a choice opens, and the hint
// shop's row on its own.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/framework/screens/CommonPop.h"
#include "game/story/BuyHintUnit.h"
#include "game/story/StorySelectionBuyPop.h"
#include "tests/game/story/StoryObjectsFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;

std::string Choice(const char* type, const char* boy, const char* points, const char* s1 = "one", const char* s2 = "two",
                   const char* s3 = "three") {
    return std::string("CurStoryObjType=\"") + type + "\" CharacterType=\"" + boy + "\" LikePoint=\"" + points +
           "\" Script_1=\"" + s1 + "\" Script_2=\"" + s2 + "\" Script_3=\"" + s3 + "\"";
}

class StoryHints : public StoryObjectsFixture {
protected:
    StorySelectionManager& Choices() { return *Player().selectionMng; }
    // The lines shown with the hint look, by index.
    std::vector<int> HintedLines() {
        std::vector<int> hinted;
        for (auto& l : Choices().m_SelectionObjList)
            if (l->m_SelectionScript->color == l->m_HintSelectionScriptColor) hinted.push_back(l->m_CurSelectionIndex);
        return hinted;
    }
    bool HintButton() { return Choices().m_HintGroup->activeSelf(); }
    StorySelectionBuyPop* OpenHintPop() {
        Choices().OnBuyHint();
        Run(2);
        return OpenPopup<StorySelectionBuyPop>();
    }
    StandInRewardedVideo& Video() { return *booted->services().video; }
    // Long enough for the video's load, its close and the delayed reward.
    void WatchVideo() { booted->game().Advance(8); }
};

TEST_F(StoryHints, GoldBuysTheBoysHintForGoodAndLaterChoicesShowIt) {
    WriteScript("Episode/Hint", {Choice("Selection", "boy_1", "5,10,10"), "Script_1=\"between\"",
                                 Choice("Selection", "boy_1", "0,3,9"), Choice("Selection", "boy_2", "1,2,3")});
    SetGold(2500);
    ASSERT_TRUE(LaunchEpisode("Hint"));
    CloseCover();
    EXPECT_TRUE(HintButton());
    EXPECT_TRUE(Stage().choiceHintButton);
    EXPECT_TRUE(HintedLines().empty());

    StorySelectionBuyPop* pop = OpenHintPop();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->boyType, eCharacterType::boy_1);
    EXPECT_EQ(pop->boyMentLabel->text(), "Want to know which answer Kai likes best?");
    EXPECT_EQ(pop->adCountLabel->text(), "Videos watched: 0/3");
    EXPECT_EQ(pop->buyValueLabel->text(), "2000 Gold");  // the currency named: no coin beside it
    EXPECT_EQ(pop->characterRoot->childCount(), 1u);
    pop->OnBuyCurBoySelection();
    Run(2);
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(Stored("BuySelectionHint_boy_1"), "True");
    EXPECT_EQ(OpenPopup<StorySelectionBuyPop>(), nullptr);
    EXPECT_EQ(HintedLines(), std::vector<int>{1});
    EXPECT_FALSE(HintButton());
    EXPECT_TRUE(Played("popup_lovemeter"));
    EXPECT_TRUE(booted->game().log().Contains("SendRetention : Kai's Hint"));

    ASSERT_TRUE(Pick(0));
    Next();
    // His next choice shows its best line at once, without the button.
    EXPECT_EQ(HintedLines(), std::vector<int>{2});
    EXPECT_FALSE(HintButton());
    EXPECT_EQ(Stage().choiceHint, 2);
    ASSERT_TRUE(Pick(0));
    // Another boy's choice offers the button again.
    EXPECT_TRUE(HintButton());
    EXPECT_TRUE(HintedLines().empty());
}

TEST_F(StoryHints, ShortGoldBuysNothingAndKeepsThePopupOpen) {
    WriteScript("Episode/Hint", {Choice("Selection", "boy_3", "5,1,0"), "Script_1=\"end\""});
    SetGold(1999);
    ASSERT_TRUE(LaunchEpisode("Hint"));
    CloseCover();
    StorySelectionBuyPop* pop = OpenHintPop();
    ASSERT_NE(pop, nullptr);
    pop->OnBuyCurBoySelection();
    Run(2);
    EXPECT_EQ(Gold(), 1999);
    EXPECT_EQ(Stored("BuySelectionHint_boy_3"), "absent");
    EXPECT_NE(OpenPopup<StorySelectionBuyPop>(), nullptr);
    EXPECT_TRUE(HintedLines().empty());
}

TEST_F(StoryHints, AWatchedVideoHintsThisChoiceOnlyAndCountsUpToThree) {
    WriteScript("Episode/Hint", {Choice("Selection", "boy_2", "1,9,2"), Choice("Selection", "boy_2", "7,1,2"), "Script_1=\"end\""});
    Story().SaveSelectionAdCount(eCharacterType::boy_2, 2);
    ASSERT_TRUE(LaunchEpisode("Hint"));
    CloseCover();
    StorySelectionBuyPop* pop = OpenHintPop();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->adCountLabel->text(), "Videos watched: 2/3");
    pop->OnShowAD();
    WatchVideo();
    EXPECT_EQ(Stored("SelectionAdCount_boy_2"), "3");
    EXPECT_EQ(Stored("BuySelectionHint_boy_2"), "absent");
    EXPECT_EQ(OpenPopup<StorySelectionBuyPop>(), nullptr);
    EXPECT_EQ(HintedLines(), std::vector<int>{1});

    // The next choice has the button again; the fourth video is refused.
    ASSERT_TRUE(Pick(0));
    EXPECT_TRUE(HintButton());
    pop = OpenHintPop();
    ASSERT_NE(pop, nullptr);
    const int shows = Video().shows;
    const size_t alerts = Alerts().size();
    pop->OnShowAD();
    WatchVideo();
    EXPECT_EQ(Video().shows, shows);
    ASSERT_EQ(Alerts().size(), alerts + 1);
    EXPECT_EQ(Alerts().back().message, "You have watched all three videos for this hint.");
    EXPECT_EQ(Stored("SelectionAdCount_boy_2"), "3");
    EXPECT_TRUE(HintedLines().empty());
}

TEST_F(StoryHints, AClosedVideoOrAClosedPopupCountsNothing) {
    WriteScript("Episode/Hint", {Choice("Selection", "boy_4", "1,9,2"), "Script_1=\"end\""});
    ASSERT_TRUE(LaunchEpisode("Hint"));
    CloseCover();
    Video().watchToReward = false;
    StorySelectionBuyPop* pop = OpenHintPop();
    ASSERT_NE(pop, nullptr);
    pop->OnShowAD();
    WatchVideo();
    EXPECT_EQ(Stored("SelectionAdCount_boy_4"), "absent");
    EXPECT_NE(OpenPopup<StorySelectionBuyPop>(), nullptr);
    EXPECT_FALSE(pop->ActionShowAD);

    // A rewarded video whose popup was closed meanwhile reaches nobody.
    Video().watchToReward = true;
    pop->OnShowAD();
    pop->OnClosePopup();
    WatchVideo();
    EXPECT_EQ(Stored("SelectionAdCount_boy_4"), "absent");
    EXPECT_TRUE(HintedLines().empty());
    EXPECT_TRUE(HintButton());
}

// The hint rule when a choice opens, one script per case: the hint look shows only where the
// boy's hint is owned, a branch choice included.
TEST_F(StoryHints, OnlyAnOwnedHintMarksTheBestLine) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;
        bool owned;
        std::vector<int> hinted;
        bool button;
    };
    const Case cases[] = {
        {"plain", {Choice("Selection", "boy_5", "5,10,10")}, false, {}, true},
        {"owned", {Choice("Selection", "boy_5", "5,10,10")}, true, {1}, false},
        {"no positive points", {Choice("Selection", "boy_5", "0,0,-5")}, true, {0}, false},
        {"branch", {Choice("Selection_Date", "boy_5", "1,2", "a,Hint_A", "b,Hint_B", "")}, false, {}, false},
        {"owned branch", {Choice("Selection_Date", "boy_5", "1,2", "a,Hint_A", "b,Hint_B", "")}, true, {1}, false},
    };
    WriteScript("ConnectingStoryData/Hint_A", {"Script_1=\"a\""});
    WriteScript("ConnectingStoryData/Hint_B", {"Script_1=\"b\""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::Get().SaveCurData("BuySelectionHint_boy_5", c.owned ? "true" : "false");
        auto pages = c.pages;
        pages.push_back("Script_1=\"end\"");
        WriteScript(std::string("Episode/") + c.name, pages);
        ASSERT_TRUE(LaunchEpisode(c.name, c.name));
        CloseCover();
        EXPECT_EQ(HintedLines(), c.hinted);
        EXPECT_EQ(HintButton(), c.button);
        booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
        ASSERT_TRUE(BackInWaitRoom());
    }
}

// A choice after a branch choice offers its hint as any other does.
TEST_F(StoryHints, AfterABranchChoiceLaterChoicesOfferTheirHintAsBefore) {
    WriteScript("Episode/Fork", {Choice("Selection_Date", "boy_6", "2,3", "left,Hint_Left", "right,Hint_Right", "")});
    WriteScript("ConnectingStoryData/Hint_Left", {"Script_1=\"left\"", Choice("Selection", "boy_6", "4,0,8"), "Script_1=\"end\""});
    WriteScript("ConnectingStoryData/Hint_Right", {"Script_1=\"right\""});
    ASSERT_TRUE(LaunchEpisode("Fork"));
    CloseCover();
    EXPECT_TRUE(HintedLines().empty());
    EXPECT_FALSE(HintButton());
    ASSERT_TRUE(Pick(0));
    Next();
    EXPECT_TRUE(HintedLines().empty());
    EXPECT_TRUE(HintButton());
    EXPECT_EQ(Stored("BuySelectionHint_boy_6"), "absent");
}

// The hint shop's row, as the wait room's popup places it.
TEST_F(StoryHints, TheShopRowSellsTheHintAtTheTablePriceOnce) {
    const int price = DataManager::Get().characterData->GetBuyHintValue();
    ASSERT_GT(price, 0);
    // The same permanent hint sells for the same gold in the story's popup and in the shop, in
    // both shipped languages.
    for (const char* lang : {"EN", "TW"}) {
        std::ifstream file(SourceContentDir() / "JsonDatas" / lang / "CharacterInfoData.json");
        const auto table = nlohmann::json::parse(file);
        EXPECT_EQ(table["BuyHintSelectionValue"].get<int>(), SaveText::ToInt(StorySelectionBuyPop::buyHintValue)) << lang;
    }
    GameObject* row = Engine::Current().templates().Instantiate(BuyHintUnit::kTemplatePath, booted->root()->gameObject());
    ASSERT_NE(row, nullptr);
    auto* unit = row->GetComponent<BuyHintUnit>();
    unit->SetUnitObj(eCharacterType::boy_3);
    EXPECT_EQ(unit->nameTagLabel->text(), "Yuto's Hint");
    EXPECT_EQ(unit->haveStateLabel->text(), std::to_string(price) + " Gold");
    EXPECT_TRUE(unit->haveStateObj[1]->activeSelf());
    EXPECT_FALSE(unit->haveStateObj[0]->activeSelf());

    SetGold(price - 1);
    unit->OnBuyHintBtn();
    ASSERT_FALSE(Alerts().empty());
    EXPECT_EQ(Alerts().back().okMethod, "CheckBuy");
    // The box says what it costs.
    EXPECT_EQ(Alerts().back().message, "Buy Yuto's Hint for " + std::to_string(price) + " Gold? It shows his best answer in every story.");
    unit->CheckBuy();
    EXPECT_EQ(Gold(), price - 1);
    EXPECT_EQ(Stored("BuySelectionHint_boy_3"), "absent");

    SetGold(price + 10);
    unit->CheckBuy();
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Stored("BuySelectionHint_boy_3"), "true");
    EXPECT_TRUE(unit->m_IsBuyhint);
    EXPECT_EQ(unit->haveStateLabel->text(), "Owned");
    EXPECT_TRUE(unit->haveStateObj[0]->activeSelf());
    const size_t asked = Alerts().size();
    unit->OnBuyHintBtn();
    EXPECT_EQ(Alerts().size(), asked);

    // A hint bought in the story shows as owned in the shop.
    DataManager::Get().SaveCurData("BuySelectionHint_boy_4", "True");
    unit->SetUnitObj(eCharacterType::boy_4);
    EXPECT_TRUE(unit->m_IsBuyhint);
    EXPECT_EQ(unit->haveStateLabel->text(), "Owned");
}

}  // namespace
}  // namespace hl::test
