// ValueText: the culture-free readings of table values: integers, booleans, floats, single
// characters, dates and three-float vectors.
//
// Rules: every reader returns false and leaves the value alone when the text is a bad value,
// and then says why in `why` (a short phrase such as "not an int32"). White space around
// numbers and booleans is allowed; "." is the only decimal point and there are no group
// separators; booleans are "True"/"False" in any letter case, never digits.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace hl {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

bool ParseValue(std::string_view text, int8_t& out, std::string& why);
bool ParseValue(std::string_view text, uint8_t& out, std::string& why);
bool ParseValue(std::string_view text, int16_t& out, std::string& why);
bool ParseValue(std::string_view text, uint16_t& out, std::string& why);
bool ParseValue(std::string_view text, int32_t& out, std::string& why);
bool ParseValue(std::string_view text, uint32_t& out, std::string& why);
bool ParseValue(std::string_view text, int64_t& out, std::string& why);
bool ParseValue(std::string_view text, uint64_t& out, std::string& why);
bool ParseValue(std::string_view text, bool& out, std::string& why);
bool ParseValue(std::string_view text, float& out, std::string& why);
bool ParseValue(std::string_view text, double& out, std::string& why);
// Exactly one character: one ASCII byte for char, one UTF-8 code point for char32_t.
bool ParseValue(std::string_view text, char& out, std::string& why);
bool ParseValue(std::string_view text, char32_t& out, std::string& why);
// A date text as ParseDateText reads it.
bool ParseValue(std::string_view text, DateTime& out, std::string& why);
// Split at every comma; the first three pieces are floats, later pieces are ignored.
bool ParseValue(std::string_view text, Vector3& out, std::string& why);

// Every two-character sequence backslash, "n" becomes one line feed.
std::string ReplaceEscapedNewlines(std::string_view text);

}  // namespace hl
