// Parsing and escaping the colour mark-up of labels.
#include "engine/text/TextMarkup.h"

namespace hl {

namespace {
// Returns -1 for a character that is no hex digit, which is how ParseColorTag tells a colour from
// plain bracketed text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColorTag(std::string_view tag) {  // tag: "rrggbb"
    if (tag.size() != 6) return std::nullopt;
    uint32_t rgb = 0;
    for (char c : tag) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits, so "0000ff" ends as 255.
        rgb = (rgb << 4) | static_cast<uint32_t>(d);
    }
    return Color::FromRgb24(rgb);
}
}  // namespace

// Collects plain text in `cur` while `stack` holds the open colours, the innermost last. A span
// takes the colour on top at the moment it is flushed, so flush has to run before each push or
// pop.
std::vector<MarkupSpan> ParseMarkup(std::string_view text) {
    std::vector<MarkupSpan> out;
    std::vector<Color> stack;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        std::optional<Color> c;
        if (!stack.empty()) c = stack.back();
        // Joins neighbours of equal colour: "a[-]b" with no colour open gives the single span
        // "ab".
        if (!out.empty() && out.back().color == c) out.back().text += cur;
        else out.push_back({cur, c});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            if (text.compare(i, 3, "[[]") == 0) {
                cur += '[';
                i += 3;
                continue;
            }
            if (text.compare(i, 3, "[-]") == 0) {
                flush();
                if (!stack.empty()) stack.pop_back();
                i += 3;
                continue;
            }
            // A colour tag is eight characters, its closing bracket at i + 7. When the digits do
            // not parse, the bracket falls through and is added as plain text.
            if (i + 7 < text.size() && text[i + 7] == ']') {
                if (auto c = ParseColorTag(text.substr(i + 1, 6))) {
                    flush();
                    stack.push_back(*c);
                    i += 8;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    flush();
    return out;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (auto& span : ParseMarkup(text)) out += span.text;
    return out;
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // "[-]" becomes "[[]-]", which ParseMarkup turns back into the three characters typed.
        if (c == '[') out += "[[]";
        else out += c;
    }
    return out;
}

}  // namespace hl
