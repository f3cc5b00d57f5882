// Date texts: a small hand-written reader and writer, so no locale can change a saved date.
#include "game/framework/vocabulary/DateText.h"

#include <date/date.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace hl {

namespace {

// Starts with Sunday because the index is compared with, and looked up by,
// date::weekday::c_encoding, where Sunday is 0.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// The index is the month number less one; the reader adds 1 and the writer subtracts it.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A full name or its first three letters, in any letter case; -1 when it is none of them.
template <size_t N>
int NameIndex(std::string_view word, const std::array<const char*, N>& names) {
    // Only the whole name or exactly three letters match: "Sep" gives 8, "Sept" gives -1. An empty
    // word matches nothing, as its length differs.
    for (size_t i = 0; i < N; ++i) {
        std::string_view full = names[i];
        if (EqualsNoCase(word, full) || EqualsNoCase(word, full.substr(0, 3))) return static_cast<int>(i);
    }
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads the text from left to right; every Read* leaves the cursor unchanged on failure.
struct Cursor {
    std::string_view s;
    size_t pos = 0;

    bool AtEnd() const { return pos >= s.size(); }
    // The '\0' at the end lets Take and the separator checks fail there without a bounds test of
    // their own.
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(s[pos])) ++pos;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Up to maxDigits digits as a number; digits counts them (0: none there).
    bool ReadNumber(int maxDigits, int& value, int& digits) {
        size_t start = pos;
        // The value is overwritten even when the read fails, so callers may use it only after a
        // true result. The digit limit, at most 4 in the calls here, also keeps the sum from
        // overflowing.
        value = 0;
        while (!AtEnd() && IsDigit(s[pos]) && static_cast<int>(pos - start) < maxDigits) value = value * 10 + (s[pos++] - '0');
        digits = static_cast<int>(pos - start);
        // More digits than allowed is no date field.
        if (digits == 0 || (!AtEnd() && IsDigit(s[pos]))) {
            pos = start;
            return false;
        }
        return true;
    }
    // Returns an empty view, with the cursor unmoved, when no letter comes next. The view points
    // into the text being read.
    std::string_view ReadWord() {
        size_t start = pos;
        while (!AtEnd() && IsAlpha(s[pos])) ++pos;
        return s.substr(start, pos - start);
    }
};

struct Fields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int64_t micros = 0;
};

// The length of the first number decides the order: "2024-03-05" is year first, "03/05/2024" month
// first. Both separators must be the same, so "03/05-2024" is refused. A failure may leave the
// cursor partway; ParseDateText puts it back.
bool ReadNumericDate(Cursor& c, Fields& f) {
    int a, b, y, da, db, dy;
    if (!c.ReadNumber(4, a, da)) return false;
    char sep = c.Peek();
    if (sep != '/' && sep != '-' && sep != '.') return false;
    c.Take(sep);
    if (!c.ReadNumber(2, b, db) || !c.Take(sep) || !c.ReadNumber(4, y, dy)) return false;
    if (da == 4) {  // year first
        if (dy > 2) return false;
        f.year = a, f.month = b, f.day = y;
        return true;
    }
    if (da > 2) return false;
    // "29" becomes 2029 and "30" becomes 1930. A year of one or three digits is refused.
    if (dy == 2) y += (y <= 29) ? 2000 : 1900;
    else if (dy != 4) return false;
    f.month = a, f.day = b, f.year = y;
    return true;
}

// "05 March 2024", "March 05, 2024" or "March 5 2024".
bool ReadTextDate(Cursor& c, Fields& f) {
    int n, digits;
    // A failed ReadNumber has not moved the cursor, so the month-first form below can start from
    // the same place.
    if (c.ReadNumber(2, n, digits)) {
        c.SkipSpaces();
        int m = NameIndex(c.ReadWord(), kMonths);
        if (m < 0) return false;
        c.SkipSpaces();
        f.day = n, f.month = m + 1;
        return c.ReadNumber(4, f.year, digits) && digits == 4;
    }
    int m = NameIndex(c.ReadWord(), kMonths);
    if (m < 0) return false;
    c.SkipSpaces();
    if (!c.ReadNumber(2, f.day, digits)) return false;
    c.SkipSpaces();
    // The comma and the spaces are optional, but "March 52024" still fails: ReadNumber refuses a
    // day with further digits behind it.
    c.Take(',');
    c.SkipSpaces();
    f.month = m + 1;
    return c.ReadNumber(4, f.year, digits) && digits == 4;
}

bool ReadTime(Cursor& c, Fields& f) {
    int digits;
    // The hour may have one digit, the minutes must have two: "9:05" is read, "9:5" is not. The
    // last test sees the digit count of the minutes, the latest read.
    if (!c.ReadNumber(2, f.hour, digits) || !c.Take(':') || !c.ReadNumber(2, f.minute, digits) || digits != 2) return false;
    if (c.Take(':')) {
        if (!c.ReadNumber(2, f.second, digits) || digits != 2) return false;
        if (c.Take('.')) {
            // Each digit is worth a tenth of the one before: ".5" adds 5 * 100000 = 500000
            // microseconds. At the seventh digit the scale has reached 0, so ".1234567" gives
            // 123456.
            int64_t scale = 1'000'000;
            size_t start = c.pos;
            while (!c.AtEnd() && IsDigit(c.Peek())) {
                int d = c.s[c.pos++] - '0';
                scale /= 10;
                f.micros += d * scale;  // digits past the microsecond add nothing
            }
            if (c.pos == start || c.pos - start > 7) return false;
        }
    }
    // Spaces are skipped only to look for AM or PM; without a mark the cursor goes back. Any other
    // word, such as "Z", makes the time invalid.
    size_t before = c.pos;
    c.SkipSpaces();
    std::string_view mark = c.ReadWord();
    if (mark.empty()) {
        c.pos = before;
    } else {
        bool am = EqualsNoCase(mark, "AM"), pm = EqualsNoCase(mark, "PM");
        if ((!am && !pm) || f.hour < 1 || f.hour > 12) return false;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 1
        // PM is 13.
        f.hour = (f.hour % 12) + (pm ? 12 : 0);
    }
    return f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

std::string Format(DateTime t, bool longForm) {
    // A text the reader refuses would turn a saved date into no date at the next read.
    t = std::clamp(t, MinDateTime(), MaxDateTime());
    // Rounds down, not towards zero, so times before 1970 keep the right day: one hour before 1970
    // is December 31, 23:00, and the time of day is never negative.
    auto dayPoint = date::floor<date::days>(t);
    date::year_month_day ymd{dayPoint};
    date::hh_mm_ss<std::chrono::seconds> tod{std::chrono::floor<std::chrono::seconds>(t - dayPoint)};
    char buf[96];
    int y = static_cast<int>(ymd.year());
    unsigned mo = static_cast<unsigned>(ymd.month()), d = static_cast<unsigned>(ymd.day());
    auto h = static_cast<int>(tod.hours().count()), mi = static_cast<int>(tod.minutes().count());
    auto se = static_cast<int>(tod.seconds().count());
    if (longForm) {
        unsigned wd = date::weekday{dayPoint}.c_encoding();
        std::snprintf(buf, sizeof buf, "%s, %02u %s %04d %02d:%02d:%02d", kWeekdays[wd], d, kMonths[mo - 1], y, h, mi, se);
    } else {
        // The year is padded to four digits because the reader takes a two-digit year as 1930 to
        // 2029 and refuses one digit; year 1 is written "0001".
        std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", mo, d, y, h, mi, se);
    }
    return buf;
}

}  // namespace

DateTime MinDateTime() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        date::sys_days{date::year{1} / date::January / 1});
}

DateTime MaxDateTime() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
               date::sys_days{date::year{9999} / date::December / 31}) +
           std::chrono::hours{23} + std::chrono::minutes{59} + std::chrono::seconds{59};
}

// Reads an optional weekday, then the date, then an optional time, and must reach the end of the
// text; anything left over gives no date. Without a time the result is midnight.
std::optional<DateTime> ParseDateText(std::string_view text) {
    Cursor c{text};
    c.SkipSpaces();
    int weekday = -1;
    {
        size_t start = c.pos;
        int wd = NameIndex(c.ReadWord(), kWeekdays);
        if (wd >= 0) {
            weekday = wd;
            c.SkipSpaces();
            c.Take(',');
            c.SkipSpaces();
        } else {
            // The word may be a month, as in "March 5 2024", so it is given back for ReadTextDate
            // to read.
            c.pos = start;
        }
    }
    Fields f;
    size_t dateStart = c.pos;
    if (!ReadNumericDate(c, f)) {
        // For "05 March 2024" the numeric attempt has already consumed "05" before it fails, so
        // the text form must start again from the beginning of the date.
        c.pos = dateStart;
        f = {};
        if (!ReadTextDate(c, f)) return std::nullopt;
    }
    if (f.year < 1 || f.year > 9999) return std::nullopt;
    date::year_month_day ymd{date::year{f.year}, date::month{static_cast<unsigned>(f.month)},
                             date::day{static_cast<unsigned>(f.day)}};
    // Refuses days and months that don't exist, such as 02/30 or month 13, before the conversion
    // to a day count, which needs a valid date.
    if (!ymd.ok()) return std::nullopt;
    date::sys_days days{ymd};
    // "Monday, 05 March 2024" is refused because that day was a Tuesday.
    if (weekday >= 0 && date::weekday{days}.c_encoding() != static_cast<unsigned>(weekday)) return std::nullopt;

    size_t beforeTime = c.pos;
    c.SkipSpaces();
    if (!c.AtEnd()) {
        if (c.pos == beforeTime && !c.Take('T')) return std::nullopt;  // a time needs a space or "T" first
        if (!ReadTime(c, f)) return std::nullopt;
        c.SkipSpaces();
        if (!c.AtEnd()) return std::nullopt;
    }
    using namespace std::chrono;
    return time_point_cast<microseconds>(days) + hours{f.hour} + minutes{f.minute} + seconds{f.second} +
           microseconds{f.micros};
}

std::string FormatDateText(DateTime t) { return Format(t, false); }
std::string FormatLongDateText(DateTime t) { return Format(t, true); }

// A day is always 24 hours here, as DateTime knows no zone or clock change.
DateTime AddDays(DateTime t, int days) { return t + date::days{days}; }
DateTime AddHours(DateTime t, int hours) { return t + std::chrono::hours{hours}; }
DateTime AddMinutes(DateTime t, int minutes) { return t + std::chrono::minutes{minutes}; }

DateTime DateOf(DateTime t) {
    // Rounding down also gives the start of the same day for times before 1970, where truncation
    // would give the next midnight.
    return std::chrono::time_point_cast<std::chrono::microseconds>(date::floor<date::days>(t));
}

DateTime TruncateToSeconds(DateTime t) {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::floor<std::chrono::seconds>(t));
}

}  // namespace hl
