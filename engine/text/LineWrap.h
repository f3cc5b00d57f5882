// LineWrap: the one rule for where text may break into lines, shared by the labels and the
// words drawn into the generated pictures. Lines break at spaces, and between Chinese or
// Japanese characters except before closing or after opening punctuation; never inside a
// Latin word. A caller that cannot fit a word shrinks its text (FittingSize); only a word
// too wide at the smallest size is broken between its characters. Such a break ignores the
// punctuation rule, and a line holds at least one character, so a character wider than the
// width alone still runs past it.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

bool IsCjk(char32_t c);
// Characters side by side never break before closing nor after opening punctuation; a space
// next to it still breaks, and a word broken for its width is cut anywhere, so there a line
// may start with closing punctuation or end with opening punctuation.
bool NoBreakBefore(char32_t c);
bool NoBreakAfter(char32_t c);

struct WrappedLines {
    // [first, end) of each line, in code points of the paragraph, without the spaces at the break.
    std::vector<std::pair<size_t, size_t>> lines;
    // False when a word wider than the width had to be broken between its characters.
    bool wordsWhole = true;
};

// Wraps one paragraph (no line feeds) at `width`; measure(a, b) is the width of [a, b).
WrappedLines WrapParagraph(std::u32string_view text, float width, const std::function<float(size_t, size_t)>& measure);

// The largest size from `largest` down to `smallest` for which fits(size) holds; `smallest`
// when none does.
int FittingSize(int largest, int smallest, const std::function<bool(int)>& fits);

}  // namespace hl
