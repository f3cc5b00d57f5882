// Date texts: the forms the saves, tables and server write, and whole-day arithmetic.
#include "game/framework/vocabulary/DateText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace hl {
namespace {

// Checks that date texts in several forms parse to one time, that written texts read back as the
// same second, and that day steps land on the right dates. Most cases go through ParseDateText or
// FormatDateText, so the expected values can be read as plain text. The locale case changes
// settings of the whole process and has to put them back before it ends.
TEST(DateTextTest, ParsesTheAcceptedForms) {
    struct Case {
        const char* text;
        const char* saved;  // FormatDateText of the result; nullptr: no date
    };
    // Numeric dates with slashes are month first unless the year leads. Two-digit years split
    // between 29 and 30 at the latest: 24 gives 2024 but 30 gives 1930. Fractions of a second are
    // dropped. Hour 24, minute 60, time zone marks, a month without a day and a weekday that does
    // not fit the date are all refused.
    const Case cases[] = {
        {"03/05/2024 13:00:00", "03/05/2024 13:00:00"},
        {"3/5/2024 1:02:03 PM", "03/05/2024 13:02:03"},
        {"12/31/2024 12:00:00 AM", "12/31/2024 00:00:00"},
        {"01/01/0001 00:00:00", "01/01/0001 00:00:00"},
        {"2024-03-05 13:00:00", "03/05/2024 13:00:00"},
        {"2024-03-05T13:00:00.1234567", "03/05/2024 13:00:00"},
        {"2024/3/5 9:30", "03/05/2024 09:30:00"},
        {"2024.03.05", "03/05/2024 00:00:00"},
        {"  2024-03-05 13:00:00  ", "03/05/2024 13:00:00"},
        {"3/5/24", "03/05/2024 00:00:00"},
        {"3/5/30", "03/05/1930 00:00:00"},
        {"Tuesday, 05 March 2024 13:00:00", "03/05/2024 13:00:00"},
        {"tue, 5 mar 2024", "03/05/2024 00:00:00"},
        {"March 5, 2024 08:00:00", "03/05/2024 08:00:00"},
        {"02/29/2024 00:00:00", "02/29/2024 00:00:00"},
        {"Monday, 05 March 2024 13:00:00", nullptr},  // wrong weekday
        {"02/29/2023 00:00:00", nullptr},
        {"13/01/2024", nullptr},
        {"2024-03-05 24:00:00", nullptr},
        {"2024-03-05 13:60", nullptr},
        {"2024-03-05 13:00:00Z", nullptr},
        {"2024-03-05 13:00:00 +09:00", nullptr},
        {"2024-03-0513:00", nullptr},
        {"13:00 PM 2024-03-05", nullptr},
        {"0000-01-01", nullptr},
        {"2024-03", nullptr},
        {"", nullptr},
        {"now", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = ParseDateText(c.text);
        if (!c.saved) {
            EXPECT_FALSE(t.has_value());
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_EQ(FormatDateText(*t), c.saved);
        }
    }
}

TEST(DateTextTest, FormsReadBackAndIgnoreTheLocale) {
    // A program-wide locale with another decimal point or names must not change a date text.
    std::locale previous = std::locale::global(std::locale::classic());
    const char* cLocale = std::setlocale(LC_ALL, nullptr);
    // The text is copied because the next setlocale call may overwrite the buffer that the pointer
    // refers to.
    std::string savedCLocale = cLocale ? cLocale : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may be missing; then this is the plain case
    // The part of a second is as large as microseconds allow, so rounding instead of cutting would
    // show 13:00:08.
    DateTime t = MakeDateTime(2024, 3, 5, 13, 0, 7) + std::chrono::microseconds(999'999);
    EXPECT_EQ(FormatDateText(t), "03/05/2024 13:00:07");
    EXPECT_EQ(FormatLongDateText(t), "Tuesday, 05 March 2024 13:00:07");
    EXPECT_EQ(ParseDateText(FormatLongDateText(t)), TruncateToSeconds(t));
    EXPECT_EQ(ParseDateText(FormatDateText(t)), TruncateToSeconds(t));
    EXPECT_EQ(FormatDateText(MinDateTime()), kMinDateText);
    EXPECT_EQ(FormatLongDateText(MinDateTime()), "Monday, 01 January 0001 00:00:00");
    std::setlocale(LC_ALL, savedCLocale.c_str());
    // This comes last because setting a named C++ locale also sets the C locale.
    std::locale::global(previous);
}

// A time past either end of the years a date text names is written as that end, so what is
// saved always reads back.
TEST(DateTextTest, TimesOutsideTheReadableYearsAreWrittenAsTheNearestEnd) {
    using namespace std::chrono_literals;
    // Each end is passed once by a second and once by 400 days, so both a near miss and a
    // different year are held at the limit.
    const std::pair<DateTime, const char*> cases[] = {
        {MaxDateTime() + 1s, "12/31/9999 23:59:59"},
        {MaxDateTime() + 24h * 400, "12/31/9999 23:59:59"},
        {MinDateTime() - 1s, "01/01/0001 00:00:00"},
        {MinDateTime() - 24h * 400, "01/01/0001 00:00:00"},
    };
    for (const auto& [t, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatDateText(t), text);
        EXPECT_TRUE(ParseDateText(FormatDateText(t)));
        EXPECT_TRUE(ParseDateText(FormatLongDateText(t))) << FormatLongDateText(t);
    }
    // The upper end survives the round trip exactly, so it carries no fraction of a second.
    EXPECT_EQ(ParseDateText(FormatDateText(MaxDateTime())), MaxDateTime());
}

TEST(DateTextTest, DayArithmetic) {
    DateTime t = MakeDateTime(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(FormatDateText(AddDays(t, 1)), "01/01/2025 23:59:59");
    // 2024 is a leap year, so 366 days back from its last day is the last day of 2023. The time of
    // day is kept.
    EXPECT_EQ(FormatDateText(AddDays(t, -366)), "12/31/2023 23:59:59");
    EXPECT_EQ(FormatDateText(AddHours(MakeDateTime(2024, 3, 5, 22), 3)), "03/06/2024 01:00:00");
    EXPECT_EQ(FormatDateText(AddMinutes(t, 1)), "01/01/2025 00:00:59");
    EXPECT_EQ(FormatDateText(DateOf(t)), "12/31/2024 00:00:00");
    EXPECT_EQ(DateOf(MakeDateTime(2024, 3, 5)), MakeDateTime(2024, 3, 5));
    // Before 1970 the day still starts at its own midnight.
    EXPECT_EQ(FormatDateText(DateOf(*ParseDateText("06/15/1900 18:30:00"))), "06/15/1900 00:00:00");
    // Cutting to the day inside the very first day must give the lowest date and not step below
    // it.
    EXPECT_EQ(FormatDateText(DateOf(MinDateTime() + std::chrono::hours(5))), kMinDateText);
}

}  // namespace
}  // namespace hl
