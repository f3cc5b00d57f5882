// Choices: the price of line 0 and its one payment per story with the gacha ticket, short
// gold, like points by story type, the best line, branches, and totals kept on reopening.
#include <gtest/gtest.h>

#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eGoodsType;

// The list is a comma-separated string and the price comes back as text. Parts that are zero or
// negative are skipped, so "-5,20" gives "20", and a list with no positive part, or an empty one,
// falls back to "0".
TEST(StoryChoiceRules, PriceIsTheFirstPositivePart) {
    const std::pair<const char*, const char*> cases[] = {{"0,300,0", "300"}, {"0,0", "0"}, {"", "0"},
                                                         {"150", "150"},     {"-5,20", "20"}};
    for (auto [list, price] : cases) EXPECT_EQ(StorySelectionManager::RemoveCommaZeroData(list), price) << list;
}

// A later line replaces the best one only when it is worth strictly more, so "5,10,10" gives index
// 1, not 2. An empty list also gives 0, so the result alone does not tell a caller that a line
// exists.
TEST(StoryChoiceRules, BestLineIsTheFirstStrictMaximum) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"5", "10", "10"}, 1}, {{"0", "0", "-5"}, 0}, {{"1", "2", "3"}, 2}, {{}, 0}, {{"-1", "-2"}, 0}};
    for (const auto& [points, best] : cases) EXPECT_EQ(StorySelectionManager::GetBestPointSelectionIndex(points), best);
}

class StoryChoices : public StoryFixture {
protected:
    // Builds the attributes of one choice page. The arguments go in unescaped, so they must not
    // hold a double quote. Leaving out s3 still writes Script_3, as an empty attribute. Gold and
    // points are lists with one part per line, in line order.
    static std::string Choice(const char* type, const char* gold, const char* points, const char* s1, const char* s2,
                              const char* s3 = "") {
        return std::string("CurStoryObjType=\"") + type + "\" CharacterType=\"boy_1\" SelectionGold=\"" + gold +
               "\" LikePoint=\"" + points + "\" Script_1=\"" + s1 + "\" Script_2=\"" + s2 + "\" Script_3=\"" + s3 + "\"";
    }
    // The balance is kept as text, and std::stoi throws if it does not start with a number.
    int Gold() { return std::stoi(Goods().canBuyValue()); }
    StorySelectionManager& Choices() { return *Player().selectionMng; }
};

// Both choices carry a price of 300 with a plain page between them. The first pick takes 500 down
// to 200; the second must cost nothing because the payment is remembered for the story, not for
// the page.
TEST_F(StoryChoices, TheGoldLineIsPaidOncePerStoryAndGivesItsTicket) {
    WriteScript("Episode/Paid", {Choice("Selection", "0,300,0", "10,0", "buy", "skip"), "Script_1=\"between\"",
                                 Choice("Selection", "300", "10,0", "buy again", "skip")});
    Goods().SetGoodsValue(eGoodsType::Gold, "500");
    ASSERT_TRUE(LaunchEpisode("Paid"));
    CloseCover();
    ASSERT_TRUE(Choices().IsOpen());
    EXPECT_EQ(Stage().choicePrice, 300);
    EXPECT_TRUE(Choices().m_SelectionObjList[0]->goldGroup->activeSelf());
    EXPECT_EQ(Choices().m_SelectionObjList[0]->goldLabel->text(), "300 Gold");  // a price names its currency
    EXPECT_FALSE(Choices().m_SelectionObjList[1]->goldGroup->activeSelf());
    // The next button is dead while a choice is open, so the page can move on only through a pick.
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(Gold(), 200);
    // Both keys are built from the story type and the story's id, with no page in them, which is
    // what lets the later choice find the payment.
    EXPECT_EQ(Stored("IsBuyGoldSelection_Episode_Test_1"), "true");
    EXPECT_EQ(Stored("CurScriptGotyaTicket_Episode_Test_1"), "1");
    EXPECT_EQ(Page(), 1);
    Next();
    ASSERT_TRUE(Choices().IsOpen());
    // The price and the hidden gold group are checked as well as the balance: 200 would not cover
    // another 300, and a refused payment would leave the balance at 200 too.
    EXPECT_EQ(Stage().choicePrice, 0);
    EXPECT_FALSE(Choices().m_SelectionObjList[0]->goldGroup->activeSelf());
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(Gold(), 200);
}

// The ticket reward is marked as granted before the launch. The payment itself still goes through,
// and a balance equal to the price is enough: 300 - 300 = 0. Only the ticket entry stays
// unwritten.
TEST_F(StoryChoices, NoTicketOnceTheStorysTicketWasGranted) {
    WriteScript("Episode/Paid", {Choice("Selection", "300", "1,0", "buy", "skip"), "Script_1=\"after\""});
    Goods().SetGoodsValue(eGoodsType::Gold, "300");
    Story().SetStoryRewardItem(eScriptType::Episode, "Test_1", eGoodsType::GotyaTicket, true);
    ASSERT_TRUE(LaunchEpisode("Paid"));
    CloseCover();
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Stored("CurScriptGotyaTicket_Episode_Test_1"), "absent");
}

TEST_F(StoryChoices, ShortGoldKeepsTheChoiceOpen) {
    WriteScript("Episode/Paid", {Choice("Selection", "300", "1,0", "buy", "skip"), "Script_1=\"after\""});
    Goods().SetGoodsValue(eGoodsType::Gold, "100");
    ASSERT_TRUE(LaunchEpisode("Paid"));
    CloseCover();
    // Pick succeeds here although the purchase is refused, so its result does not mean the choice
    // was made. The open choice, the unchanged page and the missing payment flag show the refusal.
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(Choices().IsOpen());
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    EXPECT_EQ(Stored("IsBuyGoldSelection_Episode_Test_1"), "absent");
    // A refusal must not lock the reader in: the free line can still be taken afterwards.
    ASSERT_TRUE(Pick(1));
    EXPECT_FALSE(Choices().IsOpen());
    EXPECT_EQ(Page(), 1);
}

TEST_F(StoryChoices, EpisodePicksAlwaysCountDatePicksOnlyTheFirstPositiveOne) {
    const std::vector<std::string> pages = {Choice("Selection", "", "0,4", "zero", "four"),
                                            Choice("Selection", "", "6,2", "six", "two"),
                                            Choice("Selection", "", "3,3", "three", "three"), "Script_1=\"end\""};
    // Both stories get the same pages, so the different totals can come only from the story type.
    // The episode adds 0 + 6 + 3 = 9, while the date keeps the 6 of its second choice and ignores
    // the 3 that follows.
    WriteScript("Episode/Points", pages);
    WriteScript("DateData/DateStory/NormalDate_1_boy_1", pages);
    ASSERT_TRUE(LaunchEpisode("Points"));
    CloseCover();
    ASSERT_TRUE(Pick(0));  // worth 0: counted, no effect shown
    EXPECT_FALSE(Choices().m_LikePoint->tweenGroup->activeSelf());
    ASSERT_TRUE(Pick(0));
    EXPECT_TRUE(Choices().m_LikePoint->tweenGroup->activeSelf());
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Test_1"), "9");
    EXPECT_EQ(Stored("GetStoryLikePointBoy_Episode_Test_1"), "boy_1");

    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    ASSERT_TRUE(Launch(eScriptType::NormalDate_1, "Datas/EN/DateData/DateStory/NormalDate_1_boy_1", Row("NormalDate_1", "", "boy_1")));
    CloseCover();
    ASSERT_TRUE(Pick(0));  // worth 0: not counted
    EXPECT_EQ(Stored("GetStoryLikePoint_NormalDate_1_boy_1"), "absent");
    ASSERT_TRUE(Pick(0));  // the first positive pick
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Stored("GetStoryLikePoint_NormalDate_1_boy_1"), "6");
    // Stored values are compared as exact text, and this mark is written "True" with a capital,
    // unlike the "true" of the gold payment flag.
    EXPECT_EQ(Stored("Reward_NormalDate_1_boy_1_gold_LikePoint"), "True");
}

// The points belong to the lines as shown, not to the script numbers: "third" is shown at index 1
// and earns the 7. The answer page closes its own gap in the same way, so index 1 finds "a3"
// there.
TEST_F(StoryChoices, AnEmptySecondLineMovesTheThirdUp) {
    WriteScript("Episode/Gap", {Choice("Selection", "", "1,7", "first", "", "third"),
                                "CurStoryObjType=\"Answer\" Script_1=\"a1\" Script_3=\"a3\"", "Script_1=\"end\""});
    ASSERT_TRUE(LaunchEpisode("Gap"));
    CloseCover();
    EXPECT_EQ(Stage().choices, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(Choices().m_BestSelectionIndex, 1);
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Test_1"), "7");
    EXPECT_EQ(Cursor().GetLastSelectionIndex(), "1");
    EXPECT_EQ(Stage().line.text, "a3");
}

TEST_F(StoryChoices, AnAnswerWithoutThePickedLineShowsAnEmptyLine) {
    WriteScript("Episode/Short", {Choice("Selection", "", "1,2,3", "a", "b", "c"),
                                  "CurStoryObjType=\"Answer\" Script_1=\"only\" EmotionType=\"1,2\" CharacterType=\"boy_1\"",
                                  "Script_1=\"end\""});
    ASSERT_TRUE(LaunchEpisode("Short"));
    CloseCover();
    booted->game().log().Clear();
    ASSERT_TRUE(Pick(2));
    EXPECT_EQ(Stage().line.text, "");
    EXPECT_TRUE(booted->game().log().Contains("Answer page has no line 2"));
    // The emotion list is too short as well: part 0, with a warning.
    EXPECT_EQ(Stage().figures.at(0).emotion, 1);
    EXPECT_TRUE(booted->game().log().Contains("EmotionType list \"1,2\" has no part 2"));
}

// While a choice is open its pick is not made: the page after it is read ahead for each of its
// lines, never by an earlier choice's pick, which that page's lists need not cover.
TEST_F(StoryChoices, ThePageAfterAnOpenChoiceIsReadAheadForEachOfItsLines) {
    const std::string boy = " CharacterType=\"boy_1\"";
    // The first pick is index 2, which fits the three-part emotion list of its own answer but not
    // the "2,0" after the second choice. Reading that page ahead with the old pick would log a
    // missing part.
    WriteScript("Episode/Two", {Choice("Selection", "", "1,2,3", "a", "b", "c"),
                                "CurStoryObjType=\"Answer\" EmotionType=\"1,1,0\" Script_1=\"x\" Script_2=\"y\" Script_3=\"z\"" + boy,
                                Choice("Selection", "", "5,2", "yes", "no"),
                                "CurStoryObjType=\"Answer\" EmotionType=\"2,0\" Script_1=\"good\" Script_2=\"so\"" + boy,
                                "Script_1=\"end\""});
    ASSERT_TRUE(LaunchEpisode("Two"));
    CloseCover();
    ASSERT_TRUE(Pick(2));
    Next();
    ASSERT_TRUE(Choices().IsOpen());
    Run(3);  // the read-ahead of the answer page
    EXPECT_FALSE(booted->game().log().Contains("has no part")) << "read ahead by the first choice's pick";
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Stage().line.text, "so");
    // Part 1 of "2,0" is 0. The fallback to part 0 would show 2, so this also proves that the new
    // pick was used.
    EXPECT_EQ(Stage().figures.at(0).emotion, 0);
    EXPECT_FALSE(booted->game().log().Contains("has no part"));
}

TEST_F(StoryChoices, ABranchPickOpensTheBranchOnItsFirstPage) {
    // Each line of a Selection_Date page holds the shown text and, after the comma, the name of a
    // file under ConnectingStoryData.
    WriteScript("Episode/Fork", {"Script_1=\"start\"", Choice("Selection_Date", "", "2,3", "left,Fork_Left", "right,Fork_Right")});
    WriteScript("ConnectingStoryData/Fork_Left", {"Script_1=\"left 0\"", "Script_1=\"left 1\""});
    WriteScript("ConnectingStoryData/Fork_Right", {"Script_1=\"right 0\"", "Script_1=\"right 1\""});
    ASSERT_TRUE(LaunchEpisode("Fork"));
    CloseCover();
    Next();
    ASSERT_EQ(Stage().choices, (std::vector<std::string>{"left", "right"}));
    ASSERT_TRUE(Pick(1));
    EXPECT_FALSE(Choices().IsOpen());
    EXPECT_EQ(Stage().scriptFile, "Datas/EN/ConnectingStoryData/Fork_Right");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Stage().line.text, "right 0");
    EXPECT_FALSE(Player().isOnCoverPage);
    // The branch is stored under the key of the story it was entered from, while the "already
    // shown" mark carries the name of the file that was left. The stored index 0 is a page of the
    // branch; the choice itself stood on page 1.
    EXPECT_EQ(Stored("connectStory_Episode_Test_1"), "Datas/EN/ConnectingStoryData/Fork_Right");
    EXPECT_EQ(Stored("alreadyShow_Fork"), "true");
    EXPECT_EQ(Stored("StoryIndex_Episode_1_Test_1"), "0");
    EXPECT_TRUE(Player().nextBtnCollider->enabled());
}

// The first pick earns 10 and the story is left on page 1. On reopening, the cover comes first,
// then page 1 with the 10 loaded back, so the second pick brings the total to 15. Starting from an
// empty total would store 5.
TEST_F(StoryChoices, ReopeningMidwayKeepsTheEarlierPicks) {
    WriteScript("Episode/Twice", {Choice("Selection", "", "10,0", "yes", "no"), "Script_1=\"mid\"",
                                  Choice("Selection", "", "5,0", "yes", "no"), "Script_1=\"end\""});
    ASSERT_TRUE(LaunchEpisode("Twice"));
    CloseCover();
    ASSERT_TRUE(Pick(0));
    ASSERT_EQ(Page(), 1);
    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    ASSERT_TRUE(LaunchEpisode("Twice"));
    CloseCover();
    ASSERT_EQ(Page(), 1);
    // The size is asserted before entry 0 is read, and a single entry shows that the earlier pick
    // was not loaded twice.
    ASSERT_EQ(Story().boyLikePointDic.size(), 1u);
    EXPECT_EQ(Story().boyLikePointDic[0], std::make_pair(eCharacterType::boy_1, 10));
    Next();
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Test_1"), "15");
}

}  // namespace
}  // namespace hl::test
