// The daily offerwall mission: its three states, collecting once, the new day's reset that
// loses yesterday's gold, the countdown label and its reload at midnight while open, an
// offerwall success while it is open, the clock not yet known, and the hub's mark.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/ads/KavoOfferwallAds.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyMission.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

using eStateType = DailyMissionPop::eStateType;

// The popup under test is a copy opened from the inactive template, while the hub's button stays
// in the scene. Tests can therefore check that the saved counters, the open popup and the mark on
// the button agree.
class DailyMission : public AttendanceFixture {
protected:
    void SetUp() override {
        // A failed ASSERT in the base SetUp only leaves that function, so the macro is needed to
        // stop here as well.
        ASSERT_NO_FATAL_FAILURE(AttendanceFixture::SetUp());
        ASSERT_TRUE(PlaceHub());
    }
    // The hub's button with its mark, and the popup's template the OutSide place holds.
    [[nodiscard]] bool PlaceHub() {
        // Tests that visit the scene again call this again too, so that button and templ point at
        // the objects of the current visit.
        return PassedSteps([&] {
            button = art::Node(holder, "DailyMissionBtn");
            templ = AddAttendanceToWaitRoom({holder, button, nullptr});
            ASSERT_NE(templ, nullptr);
            ASSERT_FALSE(templ->gameObject()->activeSelf());
        });
    }
    // Each call opens a new copy, so state is carried from one opening to the next only by the
    // saved data. Null if no popup came up.
    DailyMissionPop* Open() {
        RPopupController* copy = Popups().OpenPopupForce(templ, false);
        return copy ? copy->gameObject()->GetComponent<DailyMissionPop>() : nullptr;
    }
    void SetOffers(int n) { Save("MissionOfferWall", std::to_string(n)); }
    bool MarkShown() { return button->Find("NewMark")->activeSelf(); }
    // The state groups shown, as the state they stand for.
    static std::string Groups(DailyMissionPop* pop) {
        // Each shown group adds its name and a blank, so the expected "GetGold " also fails when a
        // second group is left visible.
        std::string out;
        for (size_t i = 0; i < pop->stateBtnArr.size(); ++i)
            if (pop->stateBtnArr[i]->activeSelf()) out += pop->stateBtnArr[i]->name + " ";
        return out;
    }
    void Close(DailyMissionPop* pop) {
        pop->OnClosePopup();
        g->game().RunFrames(2);
    }
    // To the given time of the current server day.
    void At(int hour, int minute, int second) {
        // Counts from midnight of the server's day and moves the clock by the difference: from
        // 10:20:31 to 23:59:58 that is 13 hours, 39 minutes and 27 seconds. No frames run here, so
        // labels change only when the game next advances.
        const DateTime target = DateOf(Now()) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                                std::chrono::seconds(second);
        Wall().Advance(std::chrono::duration_cast<std::chrono::microseconds>(target - Now()));
    }

    GameObject* button = nullptr;
    DailyMissionPop* templ = nullptr;
};

// Three offers are the goal. Below it the countdown runs; from there on the gold can be collected,
// until the saved flag turns the state to Complete. The count shown stops at the goal, so five
// offers still read "3/3".
TEST_F(DailyMission, StatesFollowTheOffersAndTheCollectedFlag) {
    struct Case {
        int offers;
        const char* collected;
        eStateType state;
        const char* groups;
        const char* count;
        bool countdown;
    };
    const std::vector<Case> cases = {
        {0, "False", eStateType::DoMission, "DoMission ", "Offers completed: 0/3", true},
        {2, "False", eStateType::DoMission, "DoMission ", "Offers completed: 2/3", true},
        {3, "False", eStateType::GetGold, "GetGold ", "Offers completed: 3/3", false},
        {5, "False", eStateType::GetGold, "GetGold ", "Offers completed: 3/3", false},
        {5, "True", eStateType::Complete, "Complete ", "Offers completed: 3/3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offers);
        SetOffers(c.offers);
        Save("GetReward_OfferWall", c.collected);
        DailyMissionPop* pop = Open();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->m_CurStateType, c.state);
        EXPECT_EQ(Groups(pop), c.groups);
        EXPECT_EQ(pop->missionCountLabel->text(), c.count);
        EXPECT_EQ(pop->goldInfoLabel->text(), "+500 Gold");
        EXPECT_EQ(pop->timerRoutine.IsRunning(), c.countdown);
        if (!c.countdown) {
            EXPECT_EQ(pop->timerLabel->text(), LocalizeText("MISSION_COMPLETE_ALERT"));
        }
        Close(pop);
    }
    // Opening the popup also saves the server's date, which is what a later opening is compared
    // with to see whether a new day has begun.
    EXPECT_EQ(Saved("DailyReward_OfferWall"), FormatDateText(DateOf(Now())));
}

// The gold is paid at the tap and the flag saved with it, so neither a second call nor a new copy
// of the popup can offer it again.
TEST_F(DailyMission, CollectingPaysOnceAndTheMarkHides) {
    const int gold = Gold();
    SetOffers(3);
    // The count was written straight into the saved data, so the event is raised to make the hub
    // look at it.
    EventManager::EVENT_DO_CHECK_DAILY_MISSION.Raise();
    EXPECT_TRUE(MarkShown());
    DailyMissionPop* pop = Open();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapFront("Window/GetGold/Btn"));
    EXPECT_EQ(Gold(), gold + 500);
    EXPECT_EQ(Saved("GetReward_OfferWall"), "True");
    EXPECT_EQ(LastNotice().message, "You collected 500 gold!");
    EXPECT_TRUE(LastNotice().customColour);
    EXPECT_EQ(pop->m_CurStateType, eStateType::Complete);
    EXPECT_EQ(Groups(pop), "Complete ");
    // Called directly, since the button's group is already hidden; the Complete state has to stop
    // the payment by itself.
    pop->OnRewardGold();  // a second tap on the way out
    EXPECT_EQ(Gold(), gold + 500);
    ASSERT_TRUE(CloseNotice());
    Close(pop);
    EXPECT_FALSE(MarkShown());

    // A fresh copy, so Complete can only come from the saved flag.
    pop = Open();
    EXPECT_EQ(pop->m_CurStateType, eStateType::Complete);
    EXPECT_FALSE(pop->timerRoutine.IsRunning());
    EXPECT_EQ(pop->timerLabel->text(), LocalizeText("MISSION_COMPLETE_ALERT"));
}

TEST_F(DailyMission, TheFirstOpeningOfANewDayResetsAndYesterdaysGoldIsLost) {
    Close(Open());  // the mission's day begins
    // Set after the first opening has saved its date, so these four offers belong to the day that
    // is about to end. The gold they earned is never collected.
    SetOffers(4);
    Save("GetSpecialRewardOfferWall", "2");
    NextDay();
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(PlaceHub());
    // The mark follows yesterday's counters until the popup opens.
    EXPECT_TRUE(MarkShown());
    const int gold = Gold();
    DailyMissionPop* pop = Open();
    EXPECT_EQ(pop->m_CurStateType, eStateType::DoMission);
    EXPECT_EQ(pop->missionCountLabel->text(), "Offers completed: 0/3");
    EXPECT_EQ(Saved("MissionOfferWall"), "0");
    EXPECT_EQ(Saved("GetSpecialRewardOfferWall"), "0");
    EXPECT_EQ(Saved("GetReward_OfferWall"), "False");
    EXPECT_EQ(Saved("DailyReward_OfferWall"), FormatDateText(DateOf(Now())));
    Close(pop);
    EXPECT_FALSE(MarkShown());
    // The reset clears the counters without paying for them, even though the old day had reached
    // its goal.
    EXPECT_EQ(Gold(), gold);
}

// The countdown aims at 23:59:59, not at 24:00:00. From 10:20:30 that leaves 13h 39m 29s, and at
// 23:59:59 it reads zero one second before the date changes.
TEST_F(DailyMission, TheCountdownRunsToMidnightAndTheNewDayStartsWhileOpen) {
    At(10, 20, 30);
    DailyMissionPop* pop = Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->timerLabel->text(), "Time left: 13h 39m 29s");
    g->game().Advance(1.0, 0.25);
    EXPECT_EQ(pop->timerLabel->text(), "Time left: 13h 39m 28s");

    // Offers saved while the popup is open, so that the reset at midnight has something to clear.
    SetOffers(2);
    At(23, 59, 58);
    g->game().Advance(1.0, 0.25);
    EXPECT_EQ(pop->timerLabel->text(), "Time left: 0h 0m 0s");
    const std::string yesterday = Saved("DailyReward_OfferWall");
    // Three more seconds lead from 23:59:59 to 00:00:02 of the next day, with the popup open all
    // the while.
    g->game().Advance(3.0, 0.25);
    // Past midnight: the new day's reset, and a new countdown from the day's start.
    EXPECT_NE(Saved("DailyReward_OfferWall"), yesterday);
    EXPECT_EQ(Saved("DailyReward_OfferWall"), FormatDateText(DateOf(Now())));
    EXPECT_EQ(Saved("MissionOfferWall"), "0");
    EXPECT_EQ(pop->m_CurStateType, eStateType::DoMission);
    EXPECT_TRUE(pop->timerRoutine.IsRunning());
    // Only the start of the text is compared, because the seconds depend on the tick at which the
    // new countdown began.
    EXPECT_EQ(pop->timerLabel->text().rfind("Time left: 23h 59m", 0), 0u) << pop->timerLabel->text();
}

TEST_F(DailyMission, AnOfferwallSuccessWhileOpenReachesTheGoalAtOnce) {
    SetOffers(2);
    DailyMissionPop* pop = Open();
    ASSERT_EQ(pop->m_CurStateType, eStateType::DoMission);
    // One success counts as one offer whatever amount it carries: 30 takes the count from 2 to 3,
    // which reaches the goal without reopening the popup.
    KavoOfferwallAds::Event_OfferwallSuccess.Raise(30);
    EXPECT_EQ(Saved("MissionOfferWall"), "3");
    EXPECT_EQ(pop->m_CurStateType, eStateType::GetGold);
    EXPECT_EQ(pop->missionCountLabel->text(), "Offers completed: 3/3");
    EXPECT_FALSE(pop->timerRoutine.IsRunning());
    EXPECT_TRUE(MarkShown());
    // The popup listens only while it is open. Closing must remove exactly its own listener, since
    // one left behind would be called for a popup that is gone.
    const size_t listeners = KavoOfferwallAds::Event_OfferwallSuccess.Count();
    Close(pop);
    EXPECT_EQ(KavoOfferwallAds::Event_OfferwallSuccess.Count(), listeners - 1);
}

TEST_F(DailyMission, TheGoButtonOpensTheOfferwall) {
    g->game().Advance(1.5);  // the offerwall handler comes a second after start-up
    auto& wall = *g->services().offerwall;
    wall.pointsPerVisit = 10;
    Open();
    ASSERT_TRUE(TapFront("Window/DoMission/Btn"));
    // The offerwall answers some frames later, so the test waits for the saved count to go from
    // none to 1.
    ASSERT_TRUE(g->game().RunUntil([&] { return Saved("MissionOfferWall") == "1"; }, 3));
    auto* pop = Front<DailyMissionPop>();
    if (!pop) {  // the gold notice is in front
        ASSERT_TRUE(CloseNotice());
        pop = Front<DailyMissionPop>();
    }
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->missionCountLabel->text(), "Offers completed: 1/3");
}

// A saved date of yesterday would normally clear the three offers. With the server time unknown
// the popup cannot tell that the day has changed, so it keeps the counters and the old date and
// still offers the gold.
TEST_F(DailyMission, BeforeTheServerTimeIsKnownTheDayIsNeitherSavedNorReset) {
    SetOffers(3);
    Save("DailyReward_OfferWall", FormatDateText(AddDays(DateOf(Now()), -1)));
    LoseServerTime();
    DailyMissionPop* pop = Open();
    EXPECT_EQ(pop->m_CurStateType, eStateType::GetGold);
    EXPECT_EQ(Saved("MissionOfferWall"), "3");
    EXPECT_EQ(Saved("DailyReward_OfferWall"), FormatDateText(AddDays(DateOf(Now()), -1)));
}

}  // namespace
}  // namespace hl::test
