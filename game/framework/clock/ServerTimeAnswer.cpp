// The server-time answer: unescape, JSON, then the date text.
#include "game/framework/clock/ServerTimeAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/JsonNesting.h"
#include "engine/text/Utf8.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

namespace {

// Turns the raw body of a server-time answer into a date and judges whether such a date is
// believable. The body is unescaped first, then its nesting is checked, then it is parsed as JSON
// and searched for the date text; a failure at one stage ends the reading with no value. The
// plausibility check is separate and compares a time with those the caller supplies. Nothing here
// keeps state between calls.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at s[i..i+4), or -1.
long Hex4(std::string_view s, size_t i) {
    if (i + 4 > s.size()) return -1;
    long v = 0;
    for (size_t k = 0; k < 4; ++k) {
        int h = HexValue(s[i + k]);
        if (h < 0) return -1;
        // Each digit shifts the earlier ones up by four bits: "00e9" gives 233.
        v = v * 16 + h;
    }
    return v;
}

}  // namespace

std::string UnescapeServerText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash in last place has nothing to escape, so it is copied like a plain character.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char e = s[++i];
        if (e == 'n') out += '\n';
        else if (e == 't') out += '\t';
        else if (e == 'u' && Hex4(s, i + 1) >= 0) {
            auto cp = static_cast<char32_t>(Hex4(s, i + 1));
            // i stands on the u; four steps bring it to the last digit, and the loop's own step
            // goes past it.
            i += 4;
            // A high surrogate followed by an escaped low one is one character.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 < s.size() && s.substr(i + 1, 2) == "\\u") {
                long low = Hex4(s, i + 3);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                    i += 6;
                }
            }
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate is no character
            AppendUtf8(out, cp);
        } else {
            // Also takes a u without four hex digits after it: the u is kept and the following
            // characters are read as plain text.
            out += e;
        }
    }
    return out;
}

std::optional<DateTime> ParseServerTimeAnswer(std::string_view body) {
    const std::string unescaped = UnescapeServerText(body);
    // A deep pile of brackets is refused before the parser builds it.
    if (!JsonNestingWithin(unescaped, kMaxServerTimeNesting)) return std::nullopt;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    auto json = nlohmann::json::parse(unescaped, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto item = json.find("Item");
    if (item == json.end() || !item->is_array() || item->empty()) return std::nullopt;
    const auto& first = (*item)[0];
    if (!first.is_object()) return std::nullopt;
    auto text = first.find("servertime");
    if (text == first.end() || !text->is_string()) return std::nullopt;
    return ParseDateText(text->get_ref<const std::string&>());
}

bool ServerTimeCanBeRight(DateTime serverTime, const std::vector<DateTime>& known) {
    // The upper bound leaves five years of room below the last date.
    if (serverTime < MinDateTime() || serverTime > MaxDateTime() - kMaxServerTimeJump) return false;
    // One near time is enough, with exactly five years still accepted; an empty list refuses every
    // time.
    return std::any_of(known.begin(), known.end(), [serverTime](DateTime t) {
        return serverTime - t <= kMaxServerTimeJump && t - serverTime <= kMaxServerTimeJump;
    });
}

}  // namespace hl
