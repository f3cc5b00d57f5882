// DateText: the game's date texts and whole-day arithmetic, independent of the C locale.
//
// Rules:
// - Times are DateTime (the device's wall-clock fields, microsecond resolution); nothing here
//   knows about zones, so a text with "Z" or an offset is not a date text.
// - The saved form is "MM/dd/yyyy HH:mm:ss" (24-hour, four-digit year); the long form is
//   "dddd, dd MMMM yyyy HH:mm:ss" with English names. Both read back with ParseDateText: a
//   time outside the years it reads is written as the nearest one it reads.
// - ParseDateText accepts what the saves, the tables and the server write: month/day/year and
//   year-month-day dates (separators "/", "-" or "."), "dd MMMM yyyy" and "MMMM dd, yyyy",
//   an optional leading weekday that must match the date, and an optional time "H:mm",
//   "H:mm:ss" or "H:mm:ss.fffffff" after a space or "T", with "AM"/"PM" allowed.
//   Years are 1..9999; a two-digit year in month/day/year means 1930..2029.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace hl {

using TimeSpan = std::chrono::microseconds;

// Year 1, January 1, 00:00:00: what an absent date reads as.
DateTime MinDateTime();
// Year 9999, December 31, 23:59:59: the latest time a date text names.
DateTime MaxDateTime();
// The form an absent saved date reads as: "01/01/0001 00:00:00".
inline constexpr const char* kMinDateText = "01/01/0001 00:00:00";

// The date and time a text names, or nothing when it is no date text.
std::optional<DateTime> ParseDateText(std::string_view text);
// "MM/dd/yyyy HH:mm:ss"; fractions of a second are dropped.
std::string FormatDateText(DateTime t);
// "dddd, dd MMMM yyyy HH:mm:ss", e.g. "Tuesday, 05 March 2024 13:00:00".
std::string FormatLongDateText(DateTime t);

DateTime AddDays(DateTime t, int days);
DateTime AddHours(DateTime t, int hours);
DateTime AddMinutes(DateTime t, int minutes);
// 00:00:00 of the same calendar day.
DateTime DateOf(DateTime t);
// The same time without its fraction of a second.
DateTime TruncateToSeconds(DateTime t);

inline constexpr TimeSpan kOneDay = std::chrono::hours(24);

}  // namespace hl
