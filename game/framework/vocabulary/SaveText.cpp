// SaveText: save-text conversions shared by the player models.
#include "game/framework/vocabulary/SaveText.h"

#include <cctype>
#include <charconv>

namespace hl::SaveText {

namespace {
// Converts between save texts and values without throwing. Numbers go through from_chars and
// to_chars, which ignore the locale, and a reading counts only if it uses up the whole trimmed
// text. Both Format overloads share one template, and SplitList undoes JoinList as long as no item
// contains a comma.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}
}  // namespace

namespace {
template <class Args>
std::string FormatWith(std::string_view pattern, const Args& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // A placeholder needs at least one character between its braces, so "{}" stays literal
            // text.
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                auto [p, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The index must fill the braces and have an argument; otherwise the brace is
                // copied and "{2}" with two arguments stays "{2}". Inserted text is not scanned
                // again, so braces inside an argument are kept.
                if (ec == std::errc() && p == pattern.data() + close && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}
}  // namespace

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return FormatWith(pattern, args);
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) { return FormatWith(pattern, args); }

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> out;
    // Without this the loop would return one empty element for an empty text.
    if (text.empty()) return out;
    size_t pos = 0;
    while (true) {
        size_t comma = text.find(',', pos);
        out.emplace_back(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
        // The piece after the last comma is stored before leaving, so "a,,b" gives three elements
        // and "a," gives "a" and an empty one.
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return out;
}

std::string JoinList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out;
}

std::optional<int> TryInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters and overflow both give nothing: "12x" is refused rather than read as 12.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

int ToInt(std::string_view text) { return TryInt(text).value_or(0); }

float ToFloat(std::string_view text) {
    text = Trim(text);
    float value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && p == text.data() + text.size()) ? value : 0.0f;
}

std::string FloatText(float value) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

bool ToBool(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The word must stay lower case, since only the characters of the text are lowered.
    constexpr std::string_view kTrue = "true";
    return text.size() == kTrue.size() && std::equal(text.begin(), text.end(), kTrue.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace hl::SaveText
