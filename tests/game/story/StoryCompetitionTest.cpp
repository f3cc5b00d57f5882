// The competition: the win rule (an equal value loses) read anew each time, the win's gold and
// like points, the dissuade popup with one, two and three boys, the hurdle from competition 4
// on, and the way to the wardrobe.
#include <gtest/gtest.h>

#include <fstream>

#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryCompetitionObject.h"
#include "tests/game/story/StoryObjectsFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eScriptType;

// Gives each test a competition page with a win file and a lose file, and lets it write the table
// of opponents. A test writes the table first and then calls Play, which opens the competition and
// hands back its page object.
class StoryCompetition : public StoryObjectsFixture {
protected:
    // One table row whose defaults describe two boys. Points, poses and emotions are lists in the
    // order of boys, so a row with another number of boys must change them together. Since npc
    // comes first, {p} sets just the value to beat.
    struct RowData {
        int npc = 0;
        std::string boys = "boy_3,boy_4", points = "10,6", gold = "300", poses = "Pose_WholeBody,Pose_0", emotions = "1,0";
    };
    // Competition n uses row n - 1.
    void WriteTable(const std::vector<RowData>& rows) {
        // Opening the stream truncates the file, so a call replaces the whole table instead of
        // adding rows.
        std::ofstream out(content.path() / "Datas" / "EN" / "StoryData" / "CompetitionInfoData.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CompetitionInfoData><List>\n";
        for (const RowData& r : rows)
            out << "<CompetitionInfo npcAttractionValue=\"" << r.npc << "\" npcEmotionNum=\"1\" actorBoys=\"" << r.boys
                << "\" actorBoysPoint=\"" << r.points << "\" rewardGoldValue=\"" << r.gold << "\" dissuadeBoyPose=\""
                << r.poses << "\" dissuadeBoyEmotion=\"" << r.emotions << "\" dissuadeMent=\"Stay with " << r.boys
                << "?\"/>\n";
        out << "</List></CompetitionInfoData>\n";
    }
    // The macro stops here if the base set-up failed, since WriteScript relies on it. On the
    // competition page Script_1 names the file for a win and Script_2 the one for a loss.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoryObjectsFixture::SetUp());
        WriteScript("Episode/Comp", {R"(CurStoryObjType="Competition" CharacterType="npc_2" Script_1="Comp_Win" Script_2="Comp_Lose")"});
        WriteScript("ConnectingStoryData/Comp_Win", {R"(Script_1="won")", R"(Script_1="end")"});
        WriteScript("ConnectingStoryData/Comp_Lose", {R"(Script_1="lost")", R"(Script_1="end")"});
    }
    // The number travels in the launched row and selects the table row. The cover has to be closed
    // before the page object is fetched. A failed launch gives nullptr, so callers assert the
    // result before using it.
    StoryCompetitionObject* Play(int number) {
        if (!Launch(eScriptType::Competition, "Datas/EN/Episode/Comp", Row("Competition", std::to_string(number), "Comp")))
            return nullptr;
        CloseCover();
        return PageObject<StoryCompetitionObject>();
    }
    bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }
};

TEST_F(StoryCompetition, TheHeroineWinsOnlyAboveTheSideCharactersValue) {
    const int p = Percent();
    // Keeps p - 1 from going below zero in the table.
    ASSERT_GT(p, 0);
    WriteTable({{p}, {p - 1}});
    StoryCompetitionObject* lost = Play(1);
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->isWinAttractionValue());
    EXPECT_EQ(lost->labelArr[0]->text(), "Attraction " + std::to_string(p));
    EXPECT_EQ(lost->labelArr[1]->text(), "Attraction " + std::to_string(p));
    EXPECT_TRUE(Shown(lost->attractionAlertObj));
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    EXPECT_EQ(lost->girlRoot->childCount(), 1u);
    EXPECT_EQ(lost->npcRoot->childCount(), 1u);
    EXPECT_FALSE(Stage().figureShown);
    // A look bought meanwhile counts at once: the rule reads her attraction anew.
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(CommonDefine::eGirlNormalLookType::Spring, CommonDefine::eNormalLookParts::Set,
                                                  true);
    // Without a real rise the next check would prove nothing. The opponent's value is still p, and
    // the same page object that reported a loss must now report a win.
    ASSERT_GT(Percent(), p);
    EXPECT_TRUE(lost->isWinAttractionValue());

    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    // The look has raised her attraction, so the table is written again around the new value. Row
    // 2 is beaten by the smallest margin, one point, while row 1 would tie and lose, which would
    // expose a read of the wrong row.
    WriteTable({{Percent()}, {Percent() - 1}});
    StoryCompetitionObject* won = Play(2);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->isWinAttractionValue());
    EXPECT_FALSE(Shown(won->attractionAlertObj));
}

// An opponent worth 0 is beaten by her positive attraction, so continuing takes the win path
// straight away, with no popup. The like points are stored as a list in the order of the boys: 10
// for boy_3 and 6 for boy_4.
TEST_F(StoryCompetition, AWinPaysItsGoldAndLikePointsAndGoesToTheWinFile) {
    WriteTable({{0}});
    StoryCompetitionObject* competition = Play(1);
    ASSERT_NE(competition, nullptr);
    competition->OnStoryContinue();
    Run(1);
    EXPECT_EQ(Stage().scriptFile, "Datas/EN/ConnectingStoryData/Comp_Win");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Stage().line.text, "won");
    EXPECT_TRUE(Player().nextBtnCollider->enabled());
    EXPECT_EQ(Stored("CurScriptGold_Competition_Comp"), "300");
    EXPECT_EQ(Stored("GetStoryLikePoint_Competition_Comp"), "10,6");
    EXPECT_EQ(Stored("GetStoryLikePointBoy_Competition_Comp"), "boy_3,boy_4");
}

// Gold and like points are guarded separately: a like-point reward that was already granted holds
// back the like points but not the gold.
TEST_F(StoryCompetition, AWinAfterTheLikePointRewardWasGrantedStillStoresTheGold) {
    WriteTable({{0}});
    Story().SetStoryRewardItem(eScriptType::Competition, "Comp", CommonDefine::eGoodsType::LikePoint, true);
    StoryCompetitionObject* competition = Play(1);
    ASSERT_NE(competition, nullptr);
    competition->OnStoryContinue();
    Run(1);
    EXPECT_EQ(Stored("CurScriptGold_Competition_Comp"), "300");
    EXPECT_EQ(Stored("GetStoryLikePoint_Competition_Comp"), "absent");
}

TEST_F(StoryCompetition, TheDissuadePopupShowsOneOrTwoBoysAsFiguresAndThreeAsOnePicture) {
    const int p = Percent();
    // All three rows tie with her and therefore lose, which is what brings up the popup. They
    // differ in the number of boys: one, then the default two, then three.
    WriteTable({{p, "boy_5", "4", "100", "Pose_WholeBody", "1"},
                {p},
                {p, "boy_1,boy_2,boy_3", "1,1,1", "100", "Pose_0,Pose_0,Pose_0", "0,0,0"}});
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        StoryCompetitionObject* competition = Play(number);
        ASSERT_NE(competition, nullptr);
        competition->OnStoryContinue();
        Run(2);
        auto* pop = OpenPopup<StoryCompetitionDissuadePop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->dissuadeMentLabel->text(), pop->dissuadeMent);
        // rfind with position 0 is a "starts with" test. It makes sure that the label and the
        // field did not match merely by both being empty.
        EXPECT_EQ(pop->dissuadeMent.rfind("Stay with ", 0), 0u);
        EXPECT_EQ(pop->characterRootPanel->depth, pop->popupPanel->depth + 5);
        const size_t boys = number == 1 ? 1 : number == 2 ? 2 : 3;
        ASSERT_EQ(pop->boyTypeArr.size(), boys);
        EXPECT_EQ(pop->allTexture->activeSelf(), boys >= 3);
        EXPECT_EQ(pop->boyRoot->childCount(), boys >= 3 ? 0u : boys);
        // The grid's scale and position come from a list indexed by the number of boys less one:
        // entry 0 for one boy, entry 1 for two. Three boys use the single picture and leave the
        // figure root empty.
        if (boys < 3) {
            EXPECT_EQ(pop->boyGrid->gameObject()->localScale, pop->boyGridTrans[boys - 1].localScale);
            EXPECT_EQ(pop->boyGrid->gameObject()->localPosition, pop->boyGridTrans[boys - 1].localPosition);
        }
        // Going on leads to the lose file and pays nothing.
        pop->OnContinueStoryBtn();
        Run(2);
        EXPECT_EQ(OpenPopup<StoryCompetitionDissuadePop>(), nullptr);
        EXPECT_EQ(Stage().scriptFile, "Datas/EN/ConnectingStoryData/Comp_Lose");
        EXPECT_EQ(Stage().line.text, "lost");
        EXPECT_TRUE(Player().nextBtnCollider->enabled());
        EXPECT_EQ(Stored("CurScriptGold_Competition_Comp"), "absent");
        booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
        ASSERT_TRUE(BackInWaitRoom());
    }
}

// Competitions 3 and 4 are both lost by a tie, yet only 4 hides the continue button and moves the
// style button to {0, 36}. Competition 5 is won against 0 and keeps both buttons, so the number
// alone does not hide it. The first two rows just fill the places before row 3.
TEST_F(StoryCompetition, FromTheFourthCompetitionALosingHeroineCanOnlyCheckHerStyle) {
    const int p = Percent();
    WriteTable({{p}, {p}, {p}, {p}, {0}});
    struct Case {
        int number;
        bool continueShown;
        Vec2 checkAt;
    };
    const Vec2 besideContinue{-150, 0};
    for (const Case& c : {Case{3, true, besideContinue}, Case{4, false, {0, 36}}, Case{5, true, besideContinue}}) {
        SCOPED_TRACE(c.number);
        StoryCompetitionObject* competition = Play(c.number);
        ASSERT_NE(competition, nullptr);
        EXPECT_EQ(Shown(competition->m_StoryContinueButton), c.continueShown);
        EXPECT_EQ(competition->checkStyleButton->localPosition, c.checkAt);
        booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
        ASSERT_TRUE(BackInWaitRoom());
    }
}

TEST_F(StoryCompetition, CheckingTheStyleLeavesForTheWardrobeWithoutPayingOrMarking) {
    const int p = Percent();
    WriteTable({{p}});
    for (bool fromPopup : {false, true}) {
        SCOPED_TRACE(fromPopup);
        // Reset on each pass, because the first pass leaves it true and the second would then pass
        // its check without the popup doing anything.
        DataManager::Get().UIdata->isOpenCloth = false;
        StoryCompetitionObject* competition = Play(1);
        ASSERT_NE(competition, nullptr);
        if (fromPopup) {
            competition->OnStoryContinue();
            Run(2);
            auto* pop = OpenPopup<StoryCompetitionDissuadePop>();
            ASSERT_NE(pop, nullptr);
            pop->OnCheckGirlStyle();
        } else {
            competition->OnCheckMyStyle();
        }
        EXPECT_TRUE(DataManager::Get().UIdata->isOpenCloth);
        // The test asks for no scene change here; the style button itself, on the page or in the
        // popup, has to lead back to the waiting room.
        ASSERT_TRUE(BackInWaitRoom());
        EXPECT_EQ(OpenPopup<StoryCompetitionDissuadePop>(), nullptr);
        EXPECT_EQ(Stored("CurScriptGold_Competition_Comp"), "absent");
        // Leaving for the wardrobe does not count as having seen the story, so the competition can
        // be opened again, as the second pass does.
        EXPECT_EQ(Stored("alreadyShow_Comp"), "absent");
    }
}

}  // namespace
}  // namespace hl::test
