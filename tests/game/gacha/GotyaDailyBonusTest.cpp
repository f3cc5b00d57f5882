// The daily free draws: the first visit of a day, the three draws and the end text, the
// countdown on the frame and wall clocks, a return after the cooldown, pause and resume, the
// reset at the server clock's midnight, the clock not yet known, saved times ahead of the
// clock, and a free draw refused during a paid batch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/gacha/GotyaDailyBonusController.h"
#include "tests/game/gacha/GachaFixture.h"

namespace hl::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class GotyaDailyBonus : public GachaFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GachaFixture::SetUp());
        bonus = scene->bonusCtrl.get();
        ASSERT_NE(bonus, nullptr);
        ASSERT_TRUE(clock().isSuccess());
    }

    RConditionManager& clock() { return *g.root()->conditionManager; }
    ManualWallClock& wall() { return g.game().wallClock(); }
    std::string Info() { return bonus->bonusValueInfoLabel->text(); }
    bool Usable() { return bonus->btnStateObjArr[0]->activeSelf() && !bonus->btnStateObjArr[1]->activeSelf(); }
    std::string Counts() { return bonus->gotyaTicketCountLabel[0]->text(); }
    int Used() { return std::stoi(Saved("DailyBonusGotya") == "<absent>" ? "0" : Saved("DailyBonusGotya")); }
    std::string LastTime() { return data().UIdata->GetLastBonusGotyaTime(); }
    std::string FreeText() { return LocalizeText("GOTYA_FREE_ALERT"); }
    std::string EndText() { return LocalizeText("GOTYA_BONUS_END_ALERT"); }

    // A free draw through the button, run to its result and closed.
    [[nodiscard]] bool FreeDraw() {
        return PassedSteps([&] {
            ASSERT_TRUE(g.game().Tap("Scene_Gotya/Gotya/FreeDraw/FreeBtn"));
            ASSERT_TRUE(g.game().RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 5));
            result->OnOkBtn();
        });
    }
    // Leaves the scene and comes back, as a new visit does.
    void Revisit() {
        scene->gameObject()->SetActive(false);
        scene->gameObject()->SetActive(true);
    }
    // Game time on the frame clock in quarter-second frames (the wall clock moves with it).
    void Run(double secondsToRun) { g.game().Advance(secondsToRun, 0.25); }

    GotyaDailyBonusController* bonus = nullptr;
};

TEST_F(GotyaDailyBonus, FirstVisitOfADay) {
    EXPECT_EQ(Info(), FreeText());
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Counts(), "Free draw 0/3");
    EXPECT_EQ(bonus->gotyaTicketCountLabel[1]->text(), Counts());
    EXPECT_TRUE(bonus->m_IsCanGotyaTime);
    EXPECT_EQ(LastTime(), "");
    EXPECT_EQ(GotyaDailyBonusController::MAX_FREE_GOTYA_COUNT, UIData::BONUS_GOTYA_VALUE);
}

TEST_F(GotyaDailyBonus, ThreeFreeDrawsThenTheEndText) {
    SetTickets(0);
    for (int draw = 1; draw <= 3; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_TRUE(Usable());
        ASSERT_TRUE(FreeDraw());
        EXPECT_EQ(Used(), draw);
        EXPECT_EQ(Counts(), "Free draw " + std::to_string(draw) + "/3");
        EXPECT_FALSE(Usable());
        EXPECT_EQ(GotyaMission(), draw);
        EXPECT_EQ(Tickets(), 0);
        if (draw < 3) {
            EXPECT_EQ(Info().substr(0, 4), "10:5");
            // The button is off through the cooldown; a call anyway is refused.
            bonus->OnBonusGotya();
            RunBatch();
            EXPECT_EQ(Used(), draw);
            Run(11 * 60);
            EXPECT_EQ(Info(), FreeText());
        }
    }
    EXPECT_EQ(Info(), EndText());
    EXPECT_FALSE(bonus->m_IsCanGotyaTime);
    Run(11 * 60);
    Revisit();
    EXPECT_EQ(Info(), EndText());
    EXPECT_FALSE(Usable());
    bonus->OnBonusGotya();
    RunBatch();
    EXPECT_EQ(Used(), 3);
}

TEST_F(GotyaDailyBonus, CountdownLabelsAndEndOnTheFrameClock) {
    bonus->timerMinute = 9;
    bonus->OnBonusGotya();
    // The time of the draw, as the server's clock had it, in the long form.
    const std::string saved = LastTime();
    EXPECT_TRUE(g.game().log().Contains("lastGotyaDate : " + saved));
    const auto at = ParseDateText(saved);
    ASSERT_TRUE(at) << saved;
    EXPECT_EQ(FormatLongDateText(*at), saved);
    EXPECT_LE(std::chrono::abs(*at - clock().Now()), seconds(1));
    EXPECT_EQ(Info(), "09:59");
    Run(1.1);
    EXPECT_EQ(Info(), "09:58");
    result->OnOkBtn();
    // Ten minutes after the draw the next one is possible again.
    Run(598 - 1.1);
    EXPECT_EQ(Info(), "00:01");
    Run(1);
    EXPECT_EQ(Info(), "00:00");
    EXPECT_FALSE(Usable());
    Run(1);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Info(), FreeText());
    EXPECT_EQ(LastTime(), "");
}

TEST_F(GotyaDailyBonus, CountdownContinuesFromTheSavedTimeOnTheWallClock) {
    struct Case {
        std::chrono::seconds since;  // before now; negative: a saved time ahead of the clock
        const char* label;
    };
    const Case cases[] = {
        {minutes(3) + seconds(20), "07:39"}, {seconds(0), "10:59"},   {minutes(10) + seconds(59), "00:00"},
        {-seconds(5), "10:59"},              {-minutes(30), "10:59"}, {minutes(9) + seconds(1), "01:58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bonus->timerMinute = 10;
        Save("DailyBonusGotya", "1");
        Save("BonusGotyaTimer", FormatLongDateText(TruncateToSeconds(clock().Now()) - c.since));
        Revisit();
        EXPECT_EQ(Info(), c.label);
        EXPECT_FALSE(Usable());
    }
}

TEST_F(GotyaDailyBonus, ReturnAfterTheCooldownIsFreeAtOnce) {
    ASSERT_TRUE(FreeDraw());
    scene->gameObject()->SetActive(false);
    wall().Advance(hours(2));
    scene->gameObject()->SetActive(true);
    EXPECT_EQ(Info(), FreeText());
    EXPECT_TRUE(Usable());
    EXPECT_EQ(LastTime(), "");
    EXPECT_EQ(Counts(), "Free draw 1/3");
}

TEST_F(GotyaDailyBonus, PauseStopsTheCountdownAndResumeRebuildsIt) {
    ASSERT_TRUE(FreeDraw());
    const std::string saved = LastTime();
    g.engine().SetPaused(true);
    EXPECT_TRUE(bonus->isPause);
    EXPECT_FALSE(bonus->timerStep.IsRunning());
    const std::string held = Info();
    g.game().RunFrames(8);
    EXPECT_EQ(Info(), held);
    // The cooldown survives the background.
    EXPECT_EQ(LastTime(), saved);
    EXPECT_FALSE(Usable());
    wall().Advance(minutes(4));
    g.engine().SetPaused(false);
    EXPECT_FALSE(bonus->isPause);
    EXPECT_TRUE(bonus->timerStep.IsRunning());
    // Four minutes and the draw's few seconds later.
    EXPECT_EQ(Info().substr(0, 4), "06:5");
    // Past the cooldown in the background: over at resume.
    g.engine().SetPaused(true);
    wall().Advance(minutes(8));
    g.engine().SetPaused(false);
    EXPECT_EQ(Info(), FreeText());
    EXPECT_TRUE(Usable());
}

TEST_F(GotyaDailyBonus, NewDayAtTheServerClocksMidnight) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FreeDraw());
        wall().Advance(minutes(12));
        Revisit();
    }
    ASSERT_EQ(Info(), EndText());
    // 23:59:50 of the same day: still used up.
    const DateTime now = clock().Now();
    wall().Advance(std::chrono::duration_cast<std::chrono::microseconds>(AddDays(DateOf(now), 1) - now - seconds(10)));
    Revisit();
    EXPECT_EQ(Info(), EndText());
    EXPECT_EQ(Used(), 3);
    // Past midnight the next visit starts the day afresh.
    wall().Advance(seconds(20));
    Revisit();
    EXPECT_EQ(Used(), 0);
    EXPECT_EQ(Info(), FreeText());
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Counts(), "Free draw 0/3");
    // A day that changes while the scene is open is noticed at the next visit only.
    ASSERT_TRUE(FreeDraw());
    wall().Advance(hours(25));
    Run(1);
    EXPECT_EQ(Used(), 1);
}

TEST_F(GotyaDailyBonus, UnknownServerTimeKeepsTheCountAndCooldown) {
    ASSERT_TRUE(FreeDraw());
    bonus->OnBonusGotya();  // refused: the cooldown runs
    ASSERT_EQ(Used(), 1);
    const std::string saved = LastTime();
    clock().mIsSuccess = false;
    // Leaving and coming back offline gives no new free draws, even across a day.
    for (int visit = 0; visit < 3; ++visit) {
        Revisit();
        EXPECT_EQ(Used(), 1);
        EXPECT_EQ(LastTime(), saved);
        EXPECT_FALSE(Usable());
    }
    Save("DailyBonusGotya", "3");
    wall().Advance(hours(24));
    Revisit();
    EXPECT_EQ(Used(), 3);
    EXPECT_EQ(Info(), EndText());
    // Once the time is known the new day resets the count.
    clock().mIsSuccess = true;
    Revisit();
    EXPECT_EQ(Used(), 0);
    EXPECT_TRUE(Usable());
}

TEST_F(GotyaDailyBonus, FreeDrawRefusedDuringAPaidBatch) {
    SetTickets(1);
    scene->OnGotyaOnceBtn();
    g.game().RunFrames(2);
    ASSERT_FALSE(scene->IsUseGotyaBtn());
    bonus->OnBonusGotya();
    EXPECT_EQ(Used(), 0);
    EXPECT_EQ(LastTime(), "");
    EXPECT_TRUE(bonus->m_IsCanGotyaTime);
    ASSERT_TRUE(g.game().RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 5));
    EXPECT_EQ(result->resultCount(), 1);
    // The result panel lies over the free-draw button too.
    g.game().Tap("Scene_Gotya/Gotya/FreeDraw/FreeBtn");
    EXPECT_EQ(Used(), 0);
    result->OnOkBtn();
    EXPECT_TRUE(Usable());
}

TEST_F(GotyaDailyBonus, ResetCheckSpendsTheDayAfterALongAbsence) {
    auto& check = *g.engine().CreateObject("ResetCheck")->AddComponent<InitResetCheckController>();
    check.conditionMng = &clock();
    Save("DailyBonusGotya", "1");
    Save("FinalDate", FormatDateText(clock().Now() - hours(3)));
    check.CheckDaily();
    EXPECT_EQ(Used(), 1);
    Save("FinalDate", FormatDateText(clock().Now() - hours(30)));
    check.CheckDaily();
    EXPECT_EQ(Used(), 3);
}

}  // namespace
}  // namespace hl::test
