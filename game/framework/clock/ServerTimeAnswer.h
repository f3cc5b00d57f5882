// ServerTimeAnswer: reads the server-time service's answer: a backslash-escaped JSON text
// whose "Item" array holds the date text "servertime" in its first element.
//
// Rules: pure functions; any missing piece or unreadable text is no time (nothing is logged).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace hl {

// Every backslash escape replaced by the character it stands for: \uXXXX (as UTF-8, with
// surrogate pairs joined), \n a line feed, \t a tab, a backslash before any other character
// that character. A backslash at the very end stays.
std::string UnescapeServerText(std::string_view text);

// The server's time in an answer body, or nothing when the answer holds none.
std::optional<DateTime> ParseServerTimeAnswer(std::string_view body);

}  // namespace hl
