// Utf8: one code point at a time in and out of UTF-8 texts.
#pragma once
#include <string>
#include <string_view>

namespace hl {

// Decodes one code point from UTF-8 at i (moved past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace hl
