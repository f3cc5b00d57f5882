// LineWrap: break opportunities and greedy wrapping of one paragraph.
#include "engine/text/LineWrap.h"

namespace hl {

namespace {
bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// k is the last character before the break. The end of the text counts as a break, so the scan in
// WrapParagraph always closes its final piece.
bool MayBreakAfter(std::u32string_view t, size_t k) {
    if (k + 1 >= t.size()) return true;
    char32_t c = t[k], n = t[k + 1];
    // A run of spaces stays with the word before it; the break comes after its last space.
    if (n == ' ') return false;
    if (c == ' ') return true;
    // One CJK neighbour is enough, so a Latin word may part from a kanji beside it.
    return (IsCjk(c) || IsCjk(n)) && !NoBreakBefore(n) && !NoBreakAfter(c);
}
}  // namespace

bool IsCjk(char32_t c) {
    // Hangul syllables count too, so Korean may break inside a word.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool NoBreakBefore(char32_t c) { return OneOf(c, U"，。、！？；：）」』】〉》〕．…ー・〜,.!?;:)]}%"); }
bool NoBreakAfter(char32_t c) { return OneOf(c, U"（「『【〈《〔([{"); }

// With one unit per character and width 4, "ab cd" first accepts [0, 3), measured as 2; [0, 5) is
// too wide, so [0, 2) goes out and "cd" is measured again from 3.
WrappedLines WrapParagraph(std::u32string_view t, float width, const std::function<float(size_t, size_t)>& measure) {
    WrappedLines out;
    const size_t e = t.size();
    auto emit = [&](size_t a, size_t b) {
        while (b > a && t[b - 1] == ' ') --b;
        out.lines.emplace_back(a, b);
    };
    size_t lineStart = 0, lineEnd = 0, a = 0;
    while (a < e) {
        size_t b = a + 1;
        while (b < e && !MayBreakAfter(t, b - 1)) ++b;
        size_t bt = b;
        while (bt > lineStart && t[bt - 1] == ' ') --bt;
        if (measure(lineStart, bt) <= width) {
            lineEnd = a = b;
        } else if (lineEnd == lineStart) {
            // One word wider than the line: broken between characters rather than run past it.
            out.wordsWhole = false;
            // Starting one past lineStart guarantees progress even when no character fits.
            size_t k = lineStart + 1;
            while (k < bt && measure(lineStart, k + 1) <= width) ++k;
            emit(lineStart, k);
            lineStart = lineEnd = a = k;
        } else {
            emit(lineStart, lineEnd);
            lineStart = lineEnd;
            while (lineStart < e && t[lineStart] == ' ') ++lineStart;
            lineEnd = a = lineStart;
        }
    }
    // An empty paragraph still yields one line, [0, 0).
    if (lineEnd > lineStart || out.lines.empty()) emit(lineStart, lineEnd);
    return out;
}

// fits is never asked about the smallest size.
int FittingSize(int largest, int smallest, const std::function<bool(int)>& fits) {
    for (int size = largest; size > smallest; --size)
        if (fits(size)) return size;
    return smallest < largest ? smallest : largest;
}

}  // namespace hl
