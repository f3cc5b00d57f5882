// BitmapFont: a built-in 5x7 capital-letter font, so placeholder art looks the same on every
// machine (no font files, no rasteriser versions). Lower case is drawn in capitals; a
// character it lacks is drawn as a box.
#pragma once
#include <string_view>

namespace hl::tools {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;  // one column of space after each glyph
inline constexpr int kLineAdvance = 9;

// Whether the pixel (x, y) of character c's glyph is set.
bool GlyphPixel(char c, int x, int y);

}  // namespace hl::tools
