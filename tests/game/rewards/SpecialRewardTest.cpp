// The special missions: goals as totals, collecting a step once, the last step, the rows and
// their video row (watched and cancelled, through the ads' own timing), the hub's mark, and
// a table with a row without goals and a goal of 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/furniture/WidgetKit.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/SpecialReward.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

// Tests seed the saved counters, open the list and read the rows' widgets directly. A mission has
// two saved values: its total under "Mission" plus the type, and the number of steps already
// collected under "GetSpecialReward" plus the type.
class SpecialMissions : public AttendanceFixture {
protected:
    explicit SpecialMissions(bool ownContent = false) : AttendanceFixture(ownContent) {}
    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function alone. The macro stops
        // here as well, before holder is used.
        ASSERT_NO_FATAL_FAILURE(AttendanceFixture::SetUp());
        button = art::Node(holder, "RewardBtn");
        AddAttendanceToWaitRoom({nullptr, nullptr, button});
    }
    SpecialRewardPop* Open() { return OpenNow<SpecialRewardPop>(SpecialRewardPop::kTemplatePath); }
    static SpecialRewardMissionUnit* Row(SpecialRewardPop* pop, const std::string& name) {
        // A null popup or an unknown name gives a null row, so a test can assert on the row
        // instead of crashing in the lookup.
        GameObject* row = pop ? pop->specialRewardRoot->Find(name) : nullptr;
        return row ? row->GetComponent<SpecialRewardMissionUnit>() : nullptr;
    }
    static std::string Title(SpecialRewardMissionUnit* row) { return row->missionTitleLabel->text(); }
    static std::string Count(SpecialRewardMissionUnit* row) { return row->missionCountLabel->text(); }
    static float Bar(SpecialRewardMissionUnit* row) { return row->missionRateProgress->value(); }
    bool MarkShown() { return button->Find("NewMark")->activeSelf(); }
    // ASSERT macros need a void function, so the steps sit in a lambda and PassedSteps turns their
    // outcome into a bool. The tap goes through the button; tests that call OnGetCompleteReward
    // check the handler without it.
    [[nodiscard]] bool Collect(SpecialRewardMissionUnit* row) {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().Tap(PathOf(row->gameObject()->Find("Mission/GetBtn"))));
            g->game().RunFrames(1);
        });
    }

    GameObject* button = nullptr;
};

TEST_F(SpecialMissions, RowsInTableOrderWithTheirBackgroundsAndOneVideoRow) {
    SpecialRewardPop* pop = Open();
    ASSERT_NE(pop, nullptr);
    // A row's name is its position counted from 1, the mission type and " (Clone)", so finding the
    // names checks the table order too.
    const std::vector<std::string> names = {"1_Episode (Clone)", "2_Gotya (Clone)", "3_MovAds (Clone)",
                                            "4_GirlLook (Clone)", "5_BoyLook (Clone)"};
    ASSERT_EQ(pop->specialRewardRoot->childCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        SpecialRewardMissionUnit* row = Row(pop, names[i]);
        ASSERT_NE(row, nullptr);
        // Backgrounds alternate starting with BAR_1: rows 1, 3 and 5 get it, rows 2 and 4 get
        // BAR_2.
        EXPECT_EQ(row->backSprite->spriteName(), i % 2 == 0 ? SpecialRewardPop::BAR_1 : SpecialRewardPop::BAR_2);
        EXPECT_EQ(row->showVideoAdBtn->activeSelf(), names[i] == "3_MovAds (Clone)");
        EXPECT_FALSE(row->rewardCompleteGroup->activeSelf());
    }
    EXPECT_EQ(Title(Row(pop, "1_Episode (Clone)")), "Read 1 episode");
    EXPECT_EQ(pop->dailyRewardRoot->childCount(), 0u);
}

TEST_F(SpecialMissions, AStepsGoalIsATotalAndIsCollectedOnce) {
    // The goals are 5, 10 and 20. With one step collected the current goal is the second, 10, and
    // a total of 12 has reached it.
    Save("MissionGotya", "12");
    Save("GetSpecialRewardGotya", "1");
    SpecialRewardPop* pop = Open();
    SpecialRewardMissionUnit* row = Row(pop, "2_Gotya (Clone)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Title(row), "Draw the Gotya 10 times");
    // Past its goal the count reads as the goal reached.
    EXPECT_EQ(Count(row), "10/10");
    // The rate itself is not capped: 12 of 10 is 1.2. The bar below stops at 1.
    EXPECT_FLOAT_EQ(MissionStep::Of({CommonDefine::eSpecialRewardType::Gotya, "150", {"5", "10", "20"}}).Rate(), 1.2f);
    EXPECT_FLOAT_EQ(Bar(row), 1.0f);
    EXPECT_TRUE(row->m_IsCompleteMission);
    EXPECT_EQ(row->missionStateSprite->spriteName(), "btn_p8_2_1");
    EXPECT_EQ(row->goldStateSprite->spriteName(), "icon_p8_2_1");
    EXPECT_EQ(row->rewardPrizeLabel->text(), "150");

    const int gold = Gold();
    g->game().RunFrames(30);  // the opening animation
    ASSERT_TRUE(Collect(row));
    EXPECT_EQ(Gold(), gold + 150);
    // The collected count picks the next goal: at 2 it is the third, 20. The total of 12 is not
    // reduced by collecting, so the row goes on at 12/20, a bar of 0.6.
    EXPECT_EQ(Saved("GetSpecialRewardGotya"), "2");
    EXPECT_EQ(LastNotice().message, "You got 150 gold!");
    EXPECT_EQ(Title(row), "Draw the Gotya 20 times");
    EXPECT_EQ(Count(row), "12/20");
    EXPECT_FLOAT_EQ(Bar(row), 0.6f);
    EXPECT_FALSE(row->m_IsCompleteMission);
    EXPECT_EQ(row->missionStateSprite->spriteName(), "btn_p8_2_0");
    const size_t notices = Notices();
    // Calling the handler directly leaves the button out: with 12 of 20 the handler itself has to
    // refuse, with no gold and no notice.
    row->OnGetCompleteReward();
    EXPECT_EQ(Gold(), gold + 150);
    EXPECT_EQ(Notices(), notices);
}

TEST_F(SpecialMissions, AfterTheLastStepTheRowShowsDoneAndPaysNothing) {
    Save("MissionGotya", "30");
    // Three steps collected out of three goals leave no current one. The row keeps showing the
    // last goal, with the total of 30 cut to 20/20.
    Save("GetSpecialRewardGotya", "3");
    SpecialRewardMissionUnit* row = Row(Open(), "2_Gotya (Clone)");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->rewardCompleteGroup->activeSelf());
    EXPECT_EQ(Title(row), "Draw the Gotya 20 times");
    EXPECT_EQ(Count(row), "20/20");
    const int gold = Gold();
    // The total is past the last goal, yet nothing may be paid: the collected count has to stay at
    // 3, the number of goals.
    row->OnGetCompleteReward();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Saved("GetSpecialRewardGotya"), "3");
    EXPECT_FALSE(MarkShown());
}

TEST_F(SpecialMissions, TheMarkShowsWhileAStepWaitsAndHidesOnceAllAreCollected) {
    EXPECT_FALSE(MarkShown());
    // Raising a counter checks again at once.
    Character().SaveSpecialRewardMissionCount(CommonDefine::eSpecialRewardType::Episode, 1);
    // The first episode goal is 1, so a single episode is enough to light the mark.
    EXPECT_TRUE(MarkShown());
    // Five draws reach the first Gotya goal, so two rows wait for collection.
    Save("MissionGotya", "5");
    SpecialRewardPop* pop = Open();
    g->game().RunFrames(30);
    for (const char* name : {"1_Episode (Clone)", "2_Gotya (Clone)"}) {
        ASSERT_TRUE(Collect(Row(pop, name)));
        // Each collection raises a notice, which is closed before the next row is tapped.
        ASSERT_TRUE(CloseNotice());
    }
    EXPECT_TRUE(MarkShown());  // worked out again when the list closes
    pop->OnClosePopup();
    g->game().RunFrames(2);
    EXPECT_FALSE(MarkShown());
}

// The row follows the count when it lands, a moment after the video: its goal reached, it
// offers its Collect and no second video.
TEST_F(SpecialMissions, AWatchedVideoCountsOnTheOpenRowWhenItsCountLands) {
    SpecialRewardPop* pop = Open();
    SpecialRewardMissionUnit* row = Row(pop, "3_MovAds (Clone)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Count(row), "0/1");
    g->game().RunFrames(30);
    ASSERT_TRUE(g->game().Tap(PathOf(row->showVideoAdBtn->Find("Btn"))));
    // The completion comes half a second after the video closed, the count half a second later.
    ASSERT_TRUE(g->game().RunUntil([&] { return !row->eventShowVideoComplete; }, 10));
    // The emptied handler shows that the completion has arrived. The count is saved later, so at
    // this point the row and the saved value must still be the old ones.
    EXPECT_EQ(Count(row), "0/1");
    EXPECT_EQ(Saved("MissionMovAds"), "<absent>");
    ASSERT_TRUE(g->game().RunUntil([&] { return Saved("MissionMovAds") == "1"; }, 3));
    EXPECT_EQ(Count(row), "1/1");
    EXPECT_FLOAT_EQ(Bar(row), 1.0f);
    EXPECT_TRUE(row->m_IsCompleteMission);
    EXPECT_EQ(row->missionStateSprite->spriteName(), row->completeStateSpriteName[1]);
    // At 1 of 1 the video button gives way to Collect; a further video would serve a goal already
    // reached.
    EXPECT_FALSE(row->showVideoAdBtn->activeSelf());
    EXPECT_TRUE(MarkShown());
    ASSERT_TRUE(Collect(row));
    EXPECT_EQ(Count(row), "1/3");
    pop->OnClosePopup();
    g->game().RunFrames(2);
    // A newly opened list builds its rows from the saved values, so this shows that the count and
    // the collection were both kept.
    EXPECT_EQ(Count(Row(Open(), "3_MovAds (Clone)")), "1/3");
}

// A video row whose goal is reached offers its Collect alone: the video waits for the next
// goal, so no row shows both, and after the last step neither shows.
TEST_F(SpecialMissions, AVideoRowOffersItsVideoOnlyWhileItsGoalIsNotReached) {
    struct Case {
        const char* progress;
        const char* taken;
        bool video;
    };
    // The first goals are 1 and 3. One video watched reaches the first, so the button hides; once
    // that step is collected the same total is 1 of 3 and the button returns. Ten watched with
    // three collected has reached the fourth goal, and with four collected no goal is left.
    const Case cases[] = {{"0", "0", true}, {"1", "0", false}, {"1", "1", true}, {"10", "3", false}, {"10", "4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.progress) + " watched, " + c.taken + " collected");
        Save("MissionMovAds", c.progress);
        Save("GetSpecialRewardMovAds", c.taken);
        SpecialRewardPop* pop = Open();
        SpecialRewardMissionUnit* row = Row(pop, "3_MovAds (Clone)");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->showVideoAdBtn->activeSelf(), c.video);
        // The list is closed between rounds so that the next Open reads the values saved for that
        // round.
        pop->OnClosePopup();
        g->game().RunFrames(2);
    }
    // Collecting moves to the next goal, which the video serves again.
    Save("MissionMovAds", "1");
    Save("GetSpecialRewardMovAds", "0");
    SpecialRewardPop* pop = Open();
    SpecialRewardMissionUnit* row = Row(pop, "3_MovAds (Clone)");
    g->game().RunFrames(30);
    ASSERT_TRUE(Collect(row));
    EXPECT_EQ(Count(row), "1/3");
    // The button comes back on the row that is already open, without the list being opened again.
    EXPECT_TRUE(row->showVideoAdBtn->activeSelf());
}

TEST_F(SpecialMissions, ACancelledVideoChangesNothing) {
    // With this off the video closes without a reward, so the row gets the cancel answer instead
    // of the completion.
    g->services().video->watchToReward = false;
    SpecialRewardPop* pop = Open();
    SpecialRewardMissionUnit* row = Row(pop, "3_MovAds (Clone)");
    g->game().RunFrames(30);
    ASSERT_TRUE(g->game().Tap(PathOf(row->showVideoAdBtn->Find("Btn"))));
    ASSERT_TRUE(g->game().RunUntil([&] { return !row->eventShowVideoCancel; }, 10));
    // Runs on past the moment when a completed video's count would have landed, so that a count
    // saved by mistake would be seen.
    g->game().Advance(2);
    // The key must not have been written at all; a saved "0" would fail here too.
    EXPECT_EQ(Saved("MissionMovAds"), "<absent>");
    EXPECT_EQ(Count(row), "0/1");
    EXPECT_FALSE(MarkShown());
}

class SpecialMissionTable : public SpecialMissions {
protected:
    // Asks for own content, since the test below replaces the mission table before it opens the
    // list.
    SpecialMissionTable() : SpecialMissions(true) {}
};

TEST_F(SpecialMissionTable, ARowWithoutGoalsIsLeftOutAndAGoalOfZeroIsReached) {
    ASSERT_TRUE(WriteContent("JsonDatas/EN/SpecialRewardData.json", R"({ "SpecialReward": [
        { "MissionType": "Episode", "RewardPrizeValue": 100, "MissionCount": [] },
        { "MissionType": "Gotya", "RewardPrizeValue": "70", "MissionCount": [0, 2] },
        { "MissionType": "Ending", "RewardPrizeValue": 10 }
    ] })"));
    // Cleared so that the count of 2 below covers the opening alone: one message for the empty
    // MissionCount and one for the row that lacks it.
    g->game().log().Clear();
    SpecialRewardPop* pop = Open();
    ASSERT_EQ(pop->specialRewardRoot->childCount(), 1u);
    // Rows are numbered as they are made, not by their place in the table: Gotya is second there
    // but becomes 1 because Episode is left out.
    SpecialRewardMissionUnit* row = Row(pop, "1_Gotya (Clone)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Count(row), "0/0");
    // A goal of 0 must not end in a division by zero: 0 of 0 reads as a full bar and a reached
    // step.
    EXPECT_FLOAT_EQ(Bar(row), 1.0f);
    EXPECT_TRUE(row->m_IsCompleteMission);
    EXPECT_EQ(g->game().log().Count("has no MissionCount; left out"), 2);
    const int gold = Gold();
    row->OnGetCompleteReward();
    // The prize is written as the text "70" in the table and still pays 70; the first row writes
    // its prize as a number.
    EXPECT_EQ(Gold(), gold + 70);
    EXPECT_EQ(Count(row), "0/2");
}

}  // namespace
}  // namespace hl::test
