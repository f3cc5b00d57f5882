// ServerTimeAnswer: reads the server-time service's answer: a backslash-escaped JSON text
// whose "Item" array holds the date text "servertime" in its first element.
//
// Rules: pure functions; any missing piece or unreadable text is no time (nothing is logged).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

// Every backslash escape replaced by the character it stands for: \uXXXX (as UTF-8, with
// surrogate pairs joined), \n a line feed, \t a tab, a backslash before any other character
// that character. A backslash at the very end stays.
std::string UnescapeServerText(std::string_view text);

// How deep an answer may nest: it needs three (the object, its "Item" array, the element); a
// server adding members gets some room, a pile of brackets none.
constexpr size_t kMaxServerTimeNesting = 16;

// The server's time in an answer body, or nothing when the answer holds none (or nests deeper
// than kMaxServerTimeNesting).
std::optional<DateTime> ParseServerTimeAnswer(std::string_view body);

// How far a server's time may lie from every time the game already knows before it cannot be
// right: a wrong device clock or a long break is a matter of months, not of years.
inline constexpr TimeSpan kMaxServerTimeJump = std::chrono::hours(24 * 365 * 5);

// Whether a server's time can be right: the game can run on from it for kMaxServerTimeJump
// and still write it as a date text, and it lies within kMaxServerTimeJump of one of the
// known times (the device's clock, earlier server times).
bool ServerTimeCanBeRight(DateTime serverTime, const std::vector<DateTime>& known);

}  // namespace hl
