// ServerTimeAnswer: reads the server-time service's answer: a backslash-escaped JSON text
// whose "Item" array holds the date text "servertime" in its first element.
//
// Rules: pure functions; any missing piece or unreadable text is no time (nothing is logged).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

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

}  // namespace hl
