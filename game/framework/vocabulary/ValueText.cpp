// Culture-free value readings: from_chars for the digits, our own checks for the syntax.
#include "game/framework/vocabulary/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/Utf8.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

namespace {

// Reads table texts into typed values, one ParseValue overload per type. Each overload returns
// false with a reason in why and leaves the output untouched on failure, so a record keeps its
// earlier value. Numbers are trimmed and checked for syntax before from_chars converts them, which
// keeps the accepted notation independent of the locale. Integers share one template, floating
// types another, and a vector is read as three floats.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Reads the sign separately and the digits as an unsigned 64-bit magnitude, so one range check
// serves all widths. Only one sign is taken, and it must touch the digits: "+ 5" is refused.
template <class I>
bool ParseInteger(std::string_view text, I& out, std::string& why, const char* kind) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        why = std::string("not an ") + kind;
        return false;
    }
    for (char c : s)
        if (!IsDigit(c)) {
            why = std::string("not an ") + kind;
            return false;
        }
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    (void)end;
    using L = std::numeric_limits<I>;
    uint64_t limit = static_cast<uint64_t>(L::max());
    // The negative side of a signed type reaches one further: int8 allows 127 but -128. For an
    // unsigned type the limit becomes 0, so "-1" is out of range.
    if (negative) limit = L::is_signed ? limit + 1 : 0;  // "-0" is still zero
    // ec must be tested too, because from_chars leaves magnitude at 0 when the digits exceed 64
    // bits.
    if (ec != std::errc{} || magnitude > limit) {
        why = std::string("out of range for ") + kind;
        return false;
    }
    if constexpr (L::is_signed) {
        out = !negative ? static_cast<I>(magnitude)
              : magnitude == limit ? L::min()
                                   : static_cast<I>(-static_cast<int64_t>(magnitude));
    } else {
        out = static_cast<I>(magnitude);
    }
    return true;
}

// Decimal notation: [sign] digits [. digits] or [sign] . digits, then [e [sign] digits].
// Returns the estimated power of ten of the number, for telling overflow from underflow.
std::optional<long> CheckFloatSyntax(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    size_t intDigits = i - intStart;
    size_t fracDigits = 0, fracLeadingZeros = 0;
    bool seenNonZeroFrac = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (s[i] != '0') seenNonZeroFrac = true;
            // Counts the zeros between the point and the first other digit; they lower the
            // estimate when the integer part is zero.
            if (!seenNonZeroFrac) ++fracLeadingZeros;
            ++i, ++fracDigits;
        }
    }
    // Refuses a lone sign or point, and also words such as "inf" and "nan", which from_chars would
    // accept.
    if (intDigits == 0 && fracDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
        size_t expStart = i;
        while (i < s.size() && IsDigit(s[i])) {
            // Stops growing at six digits, so a very long exponent cannot overflow the long, yet
            // stays far beyond the range of a double.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        // "1e" is refused here; from_chars would read the 1 and stop before the e.
        if (i == expStart) return std::nullopt;
        if (negExp) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;
    size_t leadingIntZeros = 0;
    while (leadingIntZeros < intDigits && s[intStart + leadingIntZeros] == '0') ++leadingIntZeros;
    // "12.5e3" has two integer digits and exponent 3, giving 5. "0.00012" has none after its
    // leading zero, so its three fraction zeros give -3.
    long magnitude = static_cast<long>(intDigits - leadingIntZeros);
    if (magnitude == 0) magnitude = -static_cast<long>(fracLeadingZeros);
    return magnitude + exponent;
}

template <class F>
bool ParseFloating(std::string_view text, F& out, std::string& why, const char* kind) {
    std::string_view s = Trim(text);
    auto power = CheckFloatSyntax(s);
    if (!power) {
        why = std::string("not a ") + kind;
        return false;
    }
    bool negative = !s.empty() && s.front() == '-';
    // from_chars does not accept a leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    F value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, so the estimate decides:
        // for a float, "1e40" gives 41 and fails, while "1e-50" gives -49 and becomes zero with
        // its sign kept.
        if (*power > 0) {
            why = std::string("out of range for ") + kind;
            return false;
        }
        value = negative ? -F(0) : F(0);  // too small to hold: zero, as the tables expect
    } else if (ec != std::errc{} || end != s.data() + s.size()) {
        why = std::string("not a ") + kind;
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// int8_t and uint8_t are read as numbers, whereas the char overload takes the character itself:
// "7" gives 7 here and '7' there.
bool ParseValue(std::string_view t, int8_t& o, std::string& w) { return ParseInteger(t, o, w, "int8"); }
bool ParseValue(std::string_view t, uint8_t& o, std::string& w) { return ParseInteger(t, o, w, "uint8"); }
bool ParseValue(std::string_view t, int16_t& o, std::string& w) { return ParseInteger(t, o, w, "int16"); }
bool ParseValue(std::string_view t, uint16_t& o, std::string& w) { return ParseInteger(t, o, w, "uint16"); }
bool ParseValue(std::string_view t, int32_t& o, std::string& w) { return ParseInteger(t, o, w, "int32"); }
bool ParseValue(std::string_view t, uint32_t& o, std::string& w) { return ParseInteger(t, o, w, "uint32"); }
bool ParseValue(std::string_view t, int64_t& o, std::string& w) { return ParseInteger(t, o, w, "int64"); }
bool ParseValue(std::string_view t, uint64_t& o, std::string& w) { return ParseInteger(t, o, w, "uint64"); }
bool ParseValue(std::string_view t, float& o, std::string& w) { return ParseFloating(t, o, w, "float"); }
bool ParseValue(std::string_view t, double& o, std::string& w) { return ParseFloating(t, o, w, "double"); }

bool ParseValue(std::string_view text, bool& out, std::string& why) {
    std::string_view s = Trim(text);
    auto is = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) out = true;
    else if (is("false")) out = false;
    else {
        why = "not a bool (True or False)";
        return false;
    }
    return true;
}

// Not trimmed, since a single blank is a valid character. Bytes from 0x80 up are refused because
// in UTF-8 they are only parts of a longer character.
bool ParseValue(std::string_view text, char& out, std::string& why) {
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) {
        why = "not exactly one character";
        return false;
    }
    out = text[0];
    return true;
}

bool ParseValue(std::string_view text, char32_t& out, std::string& why) {
    size_t end = 0;
    char32_t cp = text.empty() ? 0 : NextCodePoint(text, end);
    // 0xFFFD marks a failed decoding unless the bytes consumed spell that very character, which is
    // a legal value.
    bool broken = cp == 0xFFFD && text.substr(0, end) != "\xEF\xBF\xBD";
    if (text.empty() || end != text.size() || broken) {
        why = "not exactly one character";
        return false;
    }
    out = cp;
    return true;
}

bool ParseValue(std::string_view text, DateTime& out, std::string& why) {
    auto t = ParseDateText(text);
    if (!t) {
        why = "not a date";
        return false;
    }
    out = *t;
    return true;
}

bool ParseValue(std::string_view text, Vector3& out, std::string& why) {
    // Collected locally so that a bad third component does not leave the vector half written.
    float v[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos && i < 2) {
            why = "not three comma-separated floats";
            return false;
        }
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Each piece is trimmed by the float reader, so "1, 2.5, 3" is accepted, and a bad piece
        // passes on the float reader's reason.
        if (!ParseValue(piece, v[i], why)) return false;
        start = comma + 1;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

std::string ReplaceEscapedNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", from)) {
        out.append(text, from, at - from);
        out += '\n';
        // Skips both characters of the pair, so the next search and copy start after it.
        from = at + 2;
    }
    // Adds the tail after the last pair, or the whole text when there was none.
    out.append(text, from);
    return out;
}

}  // namespace hl
