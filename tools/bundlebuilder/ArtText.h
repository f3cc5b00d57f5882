// ArtText: words in the generated pictures, set in real fonts through SDL2_ttf: DejaVu Sans
// for English, WenQuanYi Micro Hei for Japanese and Traditional Chinese. The fonts are pinned
// by path (the Debian font packages), so the same lists and fonts give the same pixels.
//
// Rules: call UseFontFolder (or keep the default) and CheckFonts before drawing; CheckFonts
// says which font is missing. Drawing may run on several threads. Text is wrapped by the labels' own rule
// (engine/text/LineWrap.h: at spaces and between CJK characters, never inside a word) and
// shrunk until it fits its box; words that do not fit at the smallest size stop the build.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

enum class Language { English, Japanese, TraditionalChinese };

// The picture's language from its name: a last "_en", "_jp" or "_tw" part (digits may follow,
// "_en01"), or a folder "EN", "JP", "TW"; none for a picture every language shows.
std::optional<Language> LanguageInName(const std::string& name);
// As LanguageInName, English when none (the words of a shared picture are set as English).
Language LanguageOfName(const std::string& name);
// The localization table's column for the language ("ENG", "JP", "TW").
const char* LocalizationColumn(Language language);

// The folder the pinned fonts lie below; default /usr/share/fonts/truetype.
void UseFontFolder(const std::filesystem::path& folder);
std::filesystem::path FontFile(Language language, bool bold);
// False, with a message naming the file and its package, when a pinned font is missing.
bool CheckFonts(std::string* error);

enum class Align { Left, Centre };

struct TextStyle {
    int maxSize = 32;
    int minSize = 12;
    bool bold = false;
    Align align = Align::Centre;
    double lineSpacing = 1.25;  // of the font's height
    Rgba ink = Hex(0x3e3e3e);
    int outline = 0;  // pixels of a rim around each glyph, in `rim`
    Rgba rim = Hex(0xffffff);
    Rgba headingInk = Hex(0, 0);  // when not clear, the first paragraph's colour
};

struct TextBox {
    int left = 0, top = 0, width = 0, height = 0;
};

struct TextLine {
    std::string text;
    int x = 0, y = 0;  // the top left corner of the line's picture
    int width = 0;
    int paragraph = 0;  // which of the text's paragraphs it belongs to
};

struct TextLayout {
    int size = 0;
    int lineHeight = 0;
    bool fits = false;  // false: even the smallest size overflows the box
    std::vector<TextLine> lines;
};

// The largest size from style.maxSize down to style.minSize at which the text fits the box.
TextLayout LayOutText(const std::string& utf8, Language language, const TextStyle& style, const TextBox& box);
void DrawText(Canvas& canvas, const TextLayout& layout, Language language, const TextStyle& style);

// One line as the font draws it in white: its alpha mask and width. For tests and sheets.
std::vector<uint8_t> RenderLineMask(const std::string& utf8, Language language, int size, bool bold, int outline,
                                    int* width, int* height);

}  // namespace hl::tools
