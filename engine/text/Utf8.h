// Utf8: code points in and out of UTF-8 texts, and what a player sees of them: which
// characters show at all, and characters as a player counts them (a letter with the marks
// on it is one).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace hl {

// Decodes one code point from UTF-8 at i (moved past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

// A mark drawn on the character before it: a combining accent, a vowel or tone sign.
bool IsCombiningMark(char32_t cp);
// Draws nothing of its own: spaces, controls, zero-width spaces and joiners, direction
// marks, the byte-order mark, variation selectors, tags, the Hangul fillers, the blank
// braille cell.
bool IsInvisible(char32_t cp);
// Whether the text shows any character: one that is neither invisible nor a mark (which
// needs a character to sit on).
bool HasVisibleCharacter(std::string_view utf8);

// The text cut to its first `characters` characters as a player counts them (graphemes: a
// character with the marks, joiners, selectors and emoji modifiers joined to it; a pair of
// flag letters), each keeping at most `marks` of what is joined to it. `cut`, when given,
// says whether anything was left out. Broken UTF-8 comes out as U+FFFD.
std::string CutGraphemes(std::string_view utf8, size_t characters, size_t marks, bool* cut = nullptr);

}  // namespace hl
