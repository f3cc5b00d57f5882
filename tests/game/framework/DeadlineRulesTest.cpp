// The whole-day deadline rules at the edges of a day.
#include "game/framework/clock/DeadlineRules.h"

#include <gtest/gtest.h>

#include "game/framework/vocabulary/DateText.h"

namespace hl {
namespace {

DateTime At(const char* text) { return *ParseDateText(text); }

TEST(DeadlineRulesTest, SavedDeadlines) {
    struct Case {
        const char* now;
        eTimerType type;
        int add;
        bool midnight;
        const char* stored;
    };
    const Case cases[] = {
        {"03/05/2024 23:59:00", eTimerType::Day, 1, true, "03/05/2024 00:00:00"},
        {"03/05/2024 00:00:00", eTimerType::Day, 1, true, "03/05/2024 00:00:00"},
        {"03/05/2024 10:00:00", eTimerType::Day, 16, true, "03/20/2024 00:00:00"},
        {"03/05/2024 10:00:00", eTimerType::Day, 0, true, "03/04/2024 00:00:00"},
        {"03/05/2024 10:00:00", eTimerType::Day, 1, false, "03/05/2024 10:00:00"},
        {"03/05/2024 22:00:00", eTimerType::Hour, 3, false, "03/06/2024 01:00:00"},
        {"03/05/2024 23:59:59", eTimerType::Minutes, 1, false, "03/06/2024 00:00:59"},
        {"03/05/2024 23:59:59", eTimerType::Minutes, 1, true, "03/06/2024 00:00:00"},
        {"03/05/2024 15:30:00", eTimerType::MAXCOUNT, 5, false, "03/05/2024 15:30:00"},
        {"03/05/2024 15:30:00", eTimerType::Undefine, 5, true, "03/05/2024 00:00:00"},
        {"12/31/2024 12:00:00", eTimerType::Day, 2, true, "01/01/2025 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " +" + std::to_string(c.add));
        EXPECT_EQ(FormatDateText(LimitedDayFrom(At(c.now), c.type, c.add, c.midnight)), c.stored);
    }
}

TEST(DeadlineRulesTest, PastFromTheNextMidnight) {
    struct Case {
        const char* limit;
        bool midnight;
        const char* now;
        bool past;
    };
    const Case cases[] = {
        // A one-day deadline saved on day D holds through D and is past from D+1.
        {"03/05/2024 00:00:00", true, "03/05/2024 23:59:59", false},
        {"03/05/2024 00:00:00", true, "03/06/2024 00:00:00", true},
        // A deadline with a time of day is past only from the first midnight after it.
        {"03/05/2024 15:00:00", false, "03/05/2024 16:00:00", false},
        {"03/05/2024 15:00:00", false, "03/05/2024 23:59:59", false},
        {"03/05/2024 15:00:00", false, "03/06/2024 00:00:00", true},
        {"03/06/2024 01:00:00", false, "03/06/2024 23:59:59", false},
        {"03/06/2024 01:00:00", false, "03/07/2024 00:00:00", true},
        {"03/06/2024 01:00:00", true, "03/06/2024 23:59:59", false},
        {"03/06/2024 01:00:00", true, "03/07/2024 00:00:00", true},
        // A limit exactly at a midnight without midnight base behaves the same.
        {"03/06/2024 00:00:00", false, "03/06/2024 00:00:00", false},
        {"03/04/2024 00:00:00", true, "03/05/2024 00:00:00", true},
        {"01/01/0001 00:00:00", true, "03/05/2024 00:00:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " at " + c.now);
        EXPECT_EQ(IsPastLimit(At(c.now), At(c.limit), c.midnight), c.past);
    }
}

TEST(DeadlineRulesTest, StoredValues) {
    DateTime now = At("03/06/2024 00:00:00");
    // Missing: not past for IsPastLimitedDay, past for IsPastLimitedDayCheck; empty: past for both.
    EXPECT_EQ(IsPastStoredLimit(now, std::nullopt, true, false), false);
    EXPECT_EQ(IsPastStoredLimit(now, std::nullopt, true, true), true);
    EXPECT_EQ(IsPastStoredLimit(now, std::string(), true, false), true);
    EXPECT_EQ(IsPastStoredLimit(now, std::string(), false, true), true);
    EXPECT_EQ(IsPastStoredLimit(now, std::string("03/05/2024 00:00:00"), true, false), true);
    EXPECT_EQ(IsPastStoredLimit(now, std::string("03/06/2024 00:00:00"), true, false), false);
    EXPECT_EQ(IsPastStoredLimit(now, std::string("2024-03-05 23:59:59"), false, false), true);
    // The default of a missing key in the key form is the current time's text: never past.
    EXPECT_EQ(IsPastStoredLimit(now, FormatDateText(now), false, false), false);
    EXPECT_EQ(IsPastStoredLimit(now, std::string("garbage"), true, false), std::nullopt);
}

}  // namespace
}  // namespace hl
