// The daily attendance: the special-attendance threshold, once a day on the server clock, the
// prize table's kinds and value forms, the greeting boy from the seeded random with his figure
// above the popup, and the video (watched, cancelled).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/looks/BoyObjectUnit.h"
#include "game/rewards/DailyAttendancePop.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;

// Each test sets the saved attendance count, offers the greeting the way a scene start does, and
// looks at what came to the front. The ownContent flag is passed on to the base fixture for the
// tests that write their own prize table.
class DailyAttendance : public AttendanceFixture {
protected:
    explicit DailyAttendance(bool ownContent = false) : AttendanceFixture(ownContent) {}

    // The greeting's slot offered as the scene starts, the special count given.
    DailyAttendancePop* Offer(int specialCount) {
        // Saved before the offer, because the greeting decides from this count whether it may
        // open.
        Save("SpecialAttendDayCheck", std::to_string(specialCount));
        auto* templ = Template<DailyAttendancePop>(DailyAttendancePop::kTemplatePath);
        EXPECT_TRUE(templ && templ->isStartPopup);
        OfferStartPopups({templ});
        // Null when the greeting refused to open, which several tests expect.
        return Front<DailyAttendancePop>();
    }
    std::string RewardText() {
        auto* pop = Front<DailyAttendancePop>();
        return pop ? pop->rewardLabel->text() : "no greeting";
    }
};

// Counts below five are refused and five is accepted. After that the saved day allows one greeting
// for each server day, and a missing server time blocks it altogether.
TEST_F(DailyAttendance, OpensOnlyAfterTheFifthSpecialDayAndOnceADay) {
    // A refused offer must not save the day either; if it did, the accepted offer further down, on
    // the same day, would be turned away.
    for (int count : {-1, 0, 4}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(Offer(count), nullptr);
        EXPECT_EQ(Saved("DailyAttendDay"), "<absent>");
    }
    const int gold = Gold();
    ASSERT_NE(Offer(5), nullptr);
    // The prize is paid when the greeting opens, so the gold is already there before OK is tapped.
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_EQ(RewardText(), "You received Gold x300.");
    EXPECT_EQ(Saved("DailyAttendDay"), FormatDateText(DateOf(Now())));
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(Gold(), gold + 300);  // closing pays nothing more

    ASSERT_TRUE(Visit());
    // The count still qualifies here; the saved date alone stops the second greeting of the day.
    EXPECT_EQ(Offer(5), nullptr);
    NextDay(0);
    ASSERT_TRUE(Visit());
    ASSERT_NE(Offer(6), nullptr);
    EXPECT_EQ(Gold(), gold + 600);
    ASSERT_TRUE(TapFront("Window/OkBtn"));

    NextDay();
    ASSERT_TRUE(Visit());
    // It is a new day and seven is enough, so only the unknown server time can be what refuses
    // this offer.
    LoseServerTime();
    EXPECT_EQ(Offer(7), nullptr);
    const int before = Gold();
    // Opening directly goes round the check made by the offer, so the popup has to notice the
    // missing time itself.
    OpenNow<DailyAttendancePop>(DailyAttendancePop::kTemplatePath);  // by hand: closes, pays nothing
    g->game().RunFrames(2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Gold(), before);
}

// The same seed on two different days must give the same boy. The days have to differ because the
// greeting opens only once in each.
TEST_F(DailyAttendance, TheGreetingBoyComesFromTheSeededRandomWithHisFigureAboveThePopup) {
    std::vector<eCharacterType> boys;
    for (int day = 0; day < 2; ++day) {
        if (day > 0) {
            NextDay();
            ASSERT_TRUE(Visit());
        }
        // Seeded right before the offer, after the visit, so that numbers drawn while the scene
        // loads cannot shift the choice.
        g->engine().random().Seed(77);
        DailyAttendancePop* pop = Offer(5);
        ASSERT_NE(pop, nullptr);
        boys.push_back(pop->m_Boy);
        const std::string name(EnumName(pop->m_Boy));
        EXPECT_EQ(pop->boyMentLabel->text(), LocalizeText("DAILY_ATTENDANCE_MENT_" + name));
        // The comparison above would also pass if both sides were the bare key, so this one makes
        // sure that a real text exists for the boy.
        EXPECT_NE(pop->boyMentLabel->text(), "DAILY_ATTENDANCE_MENT_" + name);
        ASSERT_EQ(pop->characterRoot->childCount(), 1u);
        auto* figure = pop->characterRoot->GetChild(0)->GetComponent<BoyObjectUnit>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->thisCharacterType, pop->m_Boy);
        EXPECT_EQ(figure->m_CurPoseType(), CommonDefine::eBoyPoseType::Pose_WholeBody);
        // One step deeper than the popup's own panel, so the figure is drawn over the window and
        // not behind it.
        EXPECT_EQ(pop->characterPanel->depth, pop->popupPanel->depth + 1);
        ASSERT_TRUE(TapFront("Window/OkBtn"));
    }
    EXPECT_EQ(boys[0], boys[1]);
    EXPECT_LE(static_cast<int>(boys[0]), static_cast<int>(eCharacterType::boy_6));
}

// Opening pays the first 300. A cancelled video leaves both the gold and the greeting as they
// were, so it can be asked for again; a finished one pays another 300, 600 in all, posts one
// notice and closes the greeting.
TEST_F(DailyAttendance, VideoPaysAgainClosesAndThanksCancelChangesNothing) {
    const int gold = Gold();
    ASSERT_NE(Offer(5), nullptr);
    ASSERT_TRUE(AskVideo("Window/VideoBtn"));
    VideoClosed();
    g->game().RunFrames(2);
    EXPECT_EQ(Gold(), gold + 300);
    ASSERT_NE(Front<DailyAttendancePop>(), nullptr);

    ASSERT_TRUE(AskVideo("Window/VideoBtn"));
    const size_t notices = Notices();
    VideoDone();
    EXPECT_EQ(Gold(), gold + 600);
    ASSERT_EQ(Notices(), notices + 1);
    EXPECT_EQ(LastNotice().message, LocalizeText("AD_ALERT"));
    EXPECT_EQ(LastNotice().title, "COMMON_ALERT");
    g->game().RunFrames(2);
    EXPECT_EQ(Front<DailyAttendancePop>(), nullptr);
    // The greeting has closed by now, so a repeated answer finds nothing left to pay and the total
    // stays at 600.
    VideoDone();  // a late second answer
    EXPECT_EQ(Gold(), gold + 600);
}

// Asks the fixture for content of its own, since the test below rewrites the prize table for each
// case.
class DailyPrizeTable : public DailyAttendance {
protected:
    DailyPrizeTable() : DailyAttendance(true) {}
};

// Gold is given as the string "300" and the others as plain numbers, so both ways of writing Value
// are read. Each case takes a day of its own, as the greeting opens once a day.
TEST_F(DailyPrizeTable, EveryKindAndBothValueFormsPay) {
    struct Case {
        const char* table;
        const char* label;
        const char* countKey;  // the saved count the prize goes to
        const char* expected;  // that count after the payment, from 0
    };
    const std::vector<Case> cases = {
        {R"({ "PrizeType": "Gold", "Value": "300" })", "You received Gold x300.", "CanBuyValue", "300"},
        {R"({ "PrizeType": "GotyaTicket", "Value": 4 })", "You received Gotya Ticket x4.", "CanGotyaValue", "4"},
        {R"({ "PrizeType": "AlbumKey", "Value": 2 })", "You received Album Key x2.", "CanOpenKeyValue", "2"},
        // Boy tickets are set to the amount, not added.
        {R"({ "PrizeType": "BoyTicket", "Value": 1 })", "You received Boy Ticket x1.", "boyTicketCount", "1"},
    };
    // Started at 3 so that setting and adding can be told apart: the ticket case must end at 1,
    // where adding would give 4.
    g->root()->goodsManager->boyTicketValue("3");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].table);
        RGoodsManager& goods = *g->root()->goodsManager;
        // Three counts go back to zero each round, so the saved value equals this payment alone
        // and nothing carries over from an earlier case.
        goods.canBuyValue("0");
        goods.canGotyaValue("0");
        goods.canOpenKeyValue("0");
        ASSERT_TRUE(WriteContent("JsonDatas/EN/DailyRewardData.json", cases[i].table));
        if (i > 0) {
            NextDay();
            ASSERT_TRUE(Visit());
        }
        ASSERT_NE(Offer(5), nullptr);
        EXPECT_EQ(RewardText(), cases[i].label);
        EXPECT_EQ(Saved(cases[i].countKey), cases[i].expected);
        ASSERT_TRUE(TapFront("Window/OkBtn"));
    }
}

}  // namespace
}  // namespace hl::test
