// The special attendance day by day on the manual clock: the count, the cells opened, the
// prize paid once and again after a video, the prize popup doubled, the end of the table, the
// order of the start popups, the same-day and no-server-time rules, cancelled videos, and a
// table shorter than the prize days.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/SpecialAttendance.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

class SpecialAttendance : public AttendanceFixture {
protected:
    explicit SpecialAttendance(bool ownContent = false) : AttendanceFixture(ownContent) {}

    // The hub's three attendance slots (3, 4, 8) offered as the scene starts.
    [[nodiscard]] bool OfferAttendance() {
        return PassedSteps([&] {
            calendar = Template<SpecialAttendancePop>(SpecialAttendancePop::kTemplatePath);
            prize = Template<SpecialAttendPrizePop>(SpecialAttendPrizePop::kTemplatePath);
            daily = Template<DailyAttendancePop>(DailyAttendancePop::kTemplatePath);
            ASSERT_TRUE(calendar && prize && daily);
            OfferStartPopups({nullptr, nullptr, nullptr, calendar, prize, nullptr, nullptr, nullptr, daily});
        });
    }
    // The calendar's cells as "opened/today" flags, one character per day: 'T' today, 'o'
    // opened before, '.' not yet.
    std::string Cells() {
        auto* pop = Front<SpecialAttendancePop>();
        if (!pop) return "no calendar";
        std::string out;
        for (size_t i = 0; i < pop->unitRoot->childCount(); ++i) {
            auto* cell = pop->unitRoot->GetChild(i)->GetComponent<SpecialAttendanceUnit>();
            const bool opened = cell->getPrizeCompleteObj->activeSelf();
            out += cell->todayTween->enabled() ? 'T' : opened ? 'o' : '.';
        }
        return out;
    }
    std::string PrizeText() {
        auto* pop = Front<SpecialAttendPrizePop>();
        return pop ? pop->prizeValueLabel->text() : "no prize popup";
    }

    SpecialAttendancePop* calendar = nullptr;
    SpecialAttendPrizePop* prize = nullptr;
    DailyAttendancePop* daily = nullptr;
};

TEST_F(SpecialAttendance, FirstVisitOpensDayOneAndPaysItThenShowsItsPrize) {
    const int gold = Gold();
    ASSERT_TRUE(OfferAttendance());
    ASSERT_NE(Front<SpecialAttendancePop>(), nullptr);
    EXPECT_EQ(SpecialCount(), 0);
    EXPECT_EQ(Saved("specialAttendIndex"), "0");
    EXPECT_EQ(Saved("specailAttendDay"), FormatDateText(DateOf(Now())));
    EXPECT_EQ(Cells(), "T......");
    EXPECT_EQ(Gold(), gold + 100);
    auto* cell = Front<SpecialAttendancePop>()->unitRoot->GetChild(0)->GetComponent<SpecialAttendanceUnit>();
    EXPECT_EQ(cell->dayLabel->text(), "Day 1");
    EXPECT_EQ(cell->prizeValue->text(), "X100");
    EXPECT_EQ(cell->prizeIcon->spriteName(), "Gold");
    EXPECT_EQ(cell->characterSprite->spriteName(), "SD_boy_1");
    EXPECT_EQ(cell->BGSprite->spriteName(), SpecialAttendanceUnit::ACTIVE_BG);
    auto* later = Front<SpecialAttendancePop>()->unitRoot->GetChild(1)->GetComponent<SpecialAttendanceUnit>();
    EXPECT_EQ(later->BGSprite->spriteName(), SpecialAttendanceUnit::DEACTIVE_BG);
    EXPECT_EQ(later->dayLabel->color, later->UIColor[2]);
    // A day to come fades its figure toward the light cell: no channel of the picture is
    // multiplied down, so no skin turns into a darker one.
    const Color future = later->characterSprite->color;
    EXPECT_EQ(future, later->UIColor[0]);
    EXPECT_EQ((std::array{future.r, future.g, future.b}), (std::array{1.f, 1.f, 1.f}));
    EXPECT_LT(future.a, 0.6f);
    EXPECT_EQ(cell->characterSprite->color, Color::FromRgb24(0xffffff));
    EXPECT_EQ(Shown(), 1);  // the prize popup waits behind the calendar

    ASSERT_TRUE(TapFront("Window/OkBtn"));
    ASSERT_NE(Front<SpecialAttendPrizePop>(), nullptr);
    EXPECT_EQ(PrizeText(), "X100");
    EXPECT_EQ(Front<SpecialAttendPrizePop>()->SDCharacter->spriteName(), "SD_boy_1");
    EXPECT_EQ(Saved("specailPrizeDay"), FormatDateText(DateOf(Now())));
    EXPECT_EQ(Gold(), gold + 100);  // the prize popup only shows
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SpecialAttendance, EachNewDayOpensOneMoreRowAndTheSameDayNothing) {
    // Day: cells, gold, tickets, album keys and boy tickets once the calendar is open (from the
    // seventh day on with the 300 gold of the day before's greeting).
    struct Day {
        const char* cells;
        int gold, tickets, keys, boyTickets;
    };
    const std::vector<Day> days = {{"T......", 100, 0, 0, 0}, {"oT.....", 100, 2, 0, 0}, {"ooT....", 300, 2, 0, 0},
                                   {"oooT...", 300, 2, 1, 0}, {"ooooT..", 600, 2, 1, 0}, {"oooooT.", 600, 5, 1, 0},
                                   {"ooooooT", 900, 5, 1, 1}};
    const int gold = Gold(), tickets = Tickets(), keys = Keys();
    for (size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(d + 1);
        if (d > 0) {
            NextDay(d % 2 ? 23 : 0);  // any hour of the next day
            ASSERT_TRUE(Visit());
        }
        ASSERT_TRUE(OfferAttendance());
        EXPECT_EQ(Cells(), days[d].cells);
        EXPECT_EQ(SpecialCount(), static_cast<int>(d));
        EXPECT_EQ(Gold() - gold, days[d].gold);
        EXPECT_EQ(Tickets() - tickets, days[d].tickets);
        EXPECT_EQ(Keys() - keys, days[d].keys);
        EXPECT_EQ(g->root()->goodsManager->boyTicketValue(), std::to_string(days[d].boyTickets));
        ASSERT_TRUE(TapFront("Window/OkBtn"));
        // The prize popup for indexes 0 to 5; the sixth day on also the daily greeting.
        EXPECT_EQ(Front<SpecialAttendPrizePop>() != nullptr, d < 6);
        if (d < 6) { ASSERT_TRUE(TapFront("Window/OkBtn")); }
        EXPECT_EQ(Front<DailyAttendancePop>() != nullptr, d >= 5);
        if (d >= 5) { ASSERT_TRUE(TapFront("Window/OkBtn")); }
        EXPECT_EQ(Shown(), 0);

        // A second visit the same day shows nothing and counts nothing.
        ASSERT_TRUE(Visit());
        ASSERT_TRUE(OfferAttendance());
        EXPECT_EQ(Shown(), 0);
        EXPECT_EQ(SpecialCount(), static_cast<int>(d));
    }

    // Past the table: the day is counted, the calendar closes at once and pays nothing; only
    // the daily greeting shows, with its own gold.
    const int before = Gold();
    NextDay();
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(OfferAttendance());
    EXPECT_EQ(SpecialCount(), 7);
    EXPECT_EQ(Shown(), 1);
    EXPECT_NE(Front<DailyAttendancePop>(), nullptr);
    EXPECT_EQ(Gold(), before + 300);
}

TEST_F(SpecialAttendance, TheStartPopupsComeInSlotOrderOneAfterTheOther) {
    Save("SpecialAttendDayCheck", "4");
    Save("specialAttendIndex", "4");
    ASSERT_TRUE(OfferAttendance());
    std::vector<std::string> order;
    for (int i = 0; i < 4 && Shown() > 0; ++i) {
        order.push_back(Popups().CurPopup()->gameObject()->name);
        EXPECT_EQ(Shown(), 1);
        ASSERT_TRUE(TapFront("Window/OkBtn"));
    }
    // The calendar raised the count to 5 before the greeting's test ran.
    EXPECT_EQ(order, (std::vector<std::string>{"SpecialAttendPop", "SepecialAttendPrizePop", "DailyAttendancePop"}));
    EXPECT_EQ(Saved("specialAttendIndex"), "5");
}

TEST_F(SpecialAttendance, VideoPaysTheDayAgainAndThePrizeShowsDoubled) {
    const int gold = Gold();
    ASSERT_TRUE(OfferAttendance());
    ASSERT_TRUE(AskVideo("Window/VideoBtn"));
    VideoDone();
    EXPECT_EQ(Gold(), gold + 100);  // the second payment comes a frame later
    const size_t notices = Notices();
    g->game().RunFrames(2);
    EXPECT_EQ(Gold(), gold + 200);
    ASSERT_EQ(Notices(), notices + 1);
    EXPECT_EQ(LastNotice().message, LocalizeText("DAILY_REWARD_TWICE_GET"));
    EXPECT_EQ(LastNotice().cancelCaption, "");
    EXPECT_EQ(Front<SpecialAttendancePop>(), nullptr);  // the calendar closed
    // The prize popup comes behind the notice, doubled.
    ASSERT_TRUE(CloseNotice());
    EXPECT_EQ(PrizeText(), "X200");
    // A late answer of the same video pays nothing more.
    VideoDone();
    g->game().RunFrames(2);
    EXPECT_EQ(Gold(), gold + 200);

    // The flag belongs to the visit: the next day's prize shows single.
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    NextDay();
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(OfferAttendance());
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(PrizeText(), "X2");
}

TEST_F(SpecialAttendance, CancelledOrUnshownVideosChangeNothingAndTheButtonWorksAgain) {
    const int gold = Gold();
    ASSERT_TRUE(OfferAttendance());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(AskVideo("Window/VideoBtn"));
        if (round == 0)
            VideoClosed();
        else
            VideoNotShown();
        g->game().RunFrames(2);
        // A late completion of that video finds no handler.
        VideoDone();
        g->game().RunFrames(2);
        EXPECT_EQ(Gold(), gold + 100);
        ASSERT_NE(Front<SpecialAttendancePop>(), nullptr);
    }
    ASSERT_TRUE(AskVideo("Window/VideoBtn"));
    VideoDone();
    g->game().RunFrames(2);
    EXPECT_EQ(Gold(), gold + 200);
}

TEST_F(SpecialAttendance, NothingOpensOrIsSavedBeforeTheServerTimeIsKnown) {
    LoseServerTime();
    ASSERT_TRUE(OfferAttendance());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(SpecialCount(), -1);
    EXPECT_EQ(Saved("specailAttendDay"), "<absent>");
    // Opened by hand meanwhile, the calendar closes without counting.
    OpenNow<SpecialAttendancePop>(SpecialAttendancePop::kTemplatePath);
    g->game().RunFrames(2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(SpecialCount(), -1);
    Clock().mIsSuccess = true;
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(OfferAttendance());
    EXPECT_NE(Front<SpecialAttendancePop>(), nullptr);
}

class ShortAttendanceTable : public SpecialAttendance {
protected:
    ShortAttendanceTable() : SpecialAttendance(true) {}
};

TEST_F(ShortAttendanceTable, ThePrizePopupStaysShutWhereTheTableHasNoRow) {
    ASSERT_TRUE(WriteContent("Datas/EN/SpecialAttendanceData.xml", R"(<SpecialAttendanceData>
  <AttendanceUnit SDCharacterType="boy_1" PrizeType="Gold" PrizeValue="10" />
  <AttendanceUnit SDCharacterType="boy_2" PrizeType="Gold" PrizeValue="20" />
</SpecialAttendanceData>)"));
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        if (day > 0) {
            NextDay();
            ASSERT_TRUE(Visit());
        }
        ASSERT_TRUE(OfferAttendance());
        EXPECT_EQ(SpecialCount(), day);
        if (day < 2) {
            ASSERT_TRUE(TapFront("Window/OkBtn"));
            EXPECT_EQ(PrizeText(), day == 0 ? "X10" : "X20");
            ASSERT_TRUE(TapFront("Window/OkBtn"));
        }
        EXPECT_EQ(Shown(), 0) << (Shown() ? Popups().CurPopup()->gameObject()->name : "");
    }
    EXPECT_EQ(Saved("specialAttendIndex"), "2");
    // Opened by hand past the table, it closes itself.
    SpecialAttendPrizePop* pop = OpenNow<SpecialAttendPrizePop>(SpecialAttendPrizePop::kTemplatePath);
    EXPECT_TRUE(pop == nullptr || pop->gameObject()->IsPendingDestroy());
    g->game().RunFrames(2);
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
}  // namespace hl::test
