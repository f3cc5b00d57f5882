// TextMarkup: the labels' colour mark-up. "[rrggbb]" starts a colour (six hex digits),
// "[-]" goes back to the colour before it, "[[]" is a literal "[". Any other bracket is plain
// text. A "[-]" with no colour open is dropped, as a mark the writer meant to close with.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hl {

struct MarkupSpan {
    std::string text;
    std::optional<Color> color;  // empty: the label's own colour
    friend bool operator==(const MarkupSpan&, const MarkupSpan&) = default;
};

// Splits marked-up text into spans of one colour (empty spans are left out).
std::vector<MarkupSpan> ParseMarkup(std::string_view text);
// The text without its mark-up, as the player sees it.
std::string StripMarkup(std::string_view text);
// Makes text typed by the player show as typed: no bracket of it can start a mark-up.
std::string EscapeMarkup(std::string_view text);

}  // namespace hl
