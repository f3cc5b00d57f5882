// ArtText: the pinned fonts, wrapping and drawing lines through SDL2_ttf.
#include "tools/bundlebuilder/ArtText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "engine/text/LineWrap.h"
#include "engine/text/Utf8.h"

namespace hl::tools {

namespace {
// The font library is not safe to call from two threads at once; pictures are drawn on several.
std::mutex g_FontLock;
std::filesystem::path g_FontFolder = "/usr/share/fonts/truetype";

struct Pinned {
    const char* file;
    const char* package;
};
constexpr Pinned kLatin{"dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
constexpr Pinned kLatinBold{"dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
constexpr Pinned kCjk{"wqy/wqy-microhei.ttc", "fonts-wqy-microhei"};

// Japanese and Traditional Chinese share one file in both weights, so `bold` picks a file for
// English alone.
const Pinned& PinnedFor(Language language, bool bold) {
    if (language != Language::English) return kCjk;
    return bold ? kLatinBold : kLatin;
}

// Open fonts live until the process ends: the builder draws every picture in one run.
struct OpenFonts {
    // The key is language, bold, size and outline. Style and outline are set on the font itself,
    // so each combination needs a handle of its own.
    std::map<std::tuple<int, bool, int, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};

// Callers hold g_FontLock, which also guards this cache. A font that fails to open is stored as
// null and not tried again, whereas a failed TTF_Init stores nothing, so the next call retries it.
TTF_Font* Open(Language language, bool bold, int size, int outline) {
    static OpenFonts openFonts;
    auto& open = openFonts.fonts;
    auto key = std::make_tuple(static_cast<int>(language), bold, size, outline);
    if (auto it = open.find(key); it != open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* f = TTF_OpenFont(FontFile(language, bold).string().c_str(), size);
    if (f) {
        // The CJK font has no bold face: let the rasteriser embolden it.
        if (bold && language != Language::English) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        TTF_SetFontOutline(f, outline);
    }
    open[key] = f;
    return f;
}

int Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at each newline and keeps empty paragraphs: "a\n\nb" gives "a", "" and "b", and empty
// text gives one empty paragraph.
std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// The lines at one size; false when a single word is wider than the box.
bool Wrap(TTF_Font* f, const std::string& text, int width, std::vector<std::string>& lines, std::vector<int>& paragraphOf) {
    lines.clear();
    paragraphOf.clear();
    int paragraph = 0;
    for (const std::string& para : Paragraphs(text)) {
        std::u32string cps;
        // The text is split into code points so that a line break cannot fall inside a UTF-8
        // sequence. NextCodePoint moves `i` forward itself.
        for (size_t i = 0; i < para.size();) cps.push_back(NextCodePoint(para, i));
        auto utf8 = [&](size_t a, size_t b) {
            std::string s;
            for (size_t k = a; k < b; ++k) AppendUtf8(s, cps[k]);
            return s;
        };
        // Ranges are half-open indexes into `cps`. Each candidate is turned back into UTF-8 and
        // measured as a whole string.
        auto wrapped = WrapParagraph(cps, static_cast<float>(width),
                                     [&](size_t a, size_t b) { return static_cast<float>(Measure(f, utf8(a, b))); });
        // `lines` may already hold earlier paragraphs here, so the caller must not use them after
        // false.
        if (!wrapped.wordsWhole) return false;
        for (auto [a, b] : wrapped.lines) {
            lines.push_back(utf8(a, b));
            paragraphOf.push_back(paragraph);
        }
        ++paragraph;
    }
    return true;
}
}  // namespace

// The part after the last '_' or '/' is tried first, then the folders from left to right.
// "ads/EN/banner_jp2" has the tail "jp2", which loses its digit and gives Japanese before the EN
// folder is looked at. A file extension would spoil the tail: "jp.png" matches nothing.
std::optional<Language> LanguageInName(const std::string& name) {
    auto code = [](std::string s) -> std::optional<Language> {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
        if (s == "en") return Language::English;
        if (s == "jp") return Language::Japanese;
        if (s == "tw") return Language::TraditionalChinese;
        return std::nullopt;
    };
    if (auto cut = name.find_last_of("_/"); cut != std::string::npos)
        if (auto l = code(name.substr(cut + 1))) return *l;
    // A language folder: ".../EN/...", or the house-ad library's ".../ZH-CHT/...".
    for (size_t start = 0, slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1) {
        if (slash - start == 2)
            if (auto l = code(name.substr(start, 2))) return *l;
        if (name.compare(start, slash - start, "ZH-CHT") == 0) return Language::TraditionalChinese;
        // The house-ad library's "KO" folder serves every language but Traditional Chinese, in English.
        if (name.compare(start, slash - start, "KO") == 0) return Language::English;
    }
    return std::nullopt;
}

Language LanguageOfName(const std::string& name) { return LanguageInName(name).value_or(Language::English); }

const char* LocalizationColumn(Language language) {
    switch (language) {
        case Language::Japanese: return "JP";
        case Language::TraditionalChinese: return "TW";
        default: return "ENG";
    }
}

// Call this before any text is laid out. The font cache's key leaves out the folder, so fonts
// already opened stay in use after a change.
void UseFontFolder(const std::filesystem::path& folder) { g_FontFolder = folder; }

std::filesystem::path FontFile(Language language, bool bold) { return g_FontFolder / PinnedFor(language, bold).file; }

// Looks only for the files' presence and reports the first one missing; a damaged font shows up
// later, as null from Open. `error` may be null.
bool CheckFonts(std::string* error) {
    for (const Pinned* p : {&kLatin, &kLatinBold, &kCjk}) {
        auto file = g_FontFolder / p->file;
        if (std::filesystem::is_regular_file(file)) continue;
        if (error) *error = std::string("font missing: ") + file.string() + " (install the Debian package " + p->package + ")";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("the font library could not start: ") + TTF_GetError();
        return false;
    }
    return true;
}

// Tries sizes from the largest down and returns the first whose lines fit the box. If a font
// cannot be opened, or a word is too wide even at the smallest size, the layout comes back without
// lines.
TextLayout LayOutText(const std::string& utf8, Language language, const TextStyle& style, const TextBox& box) {
    std::lock_guard lock(g_FontLock);
    TextLayout out;
    std::vector<std::string> lines;
    std::vector<int> paragraphOf;
    for (int size = style.maxSize; size >= style.minSize; --size) {
        // Measured without the rim; the rim's room is kept off the box instead.
        TTF_Font* f = Open(language, style.bold, size, 0);
        if (!f) return out;
        int lineHeight = static_cast<int>(std::lround(TTF_FontHeight(f) * style.lineSpacing));
        if (!Wrap(f, utf8, box.width - 2 * style.outline, lines, paragraphOf)) continue;
        // The last line needs no extra spacing below it. With a font height of 20 and spacing 1.5,
        // lines are 30 apart and three of them take 90 - 10 = 80.
        int total = lineHeight * static_cast<int>(lines.size()) - (lineHeight - TTF_FontHeight(f));
        // Text still too tall at the smallest size is kept, with `fits` false, rather than
        // dropped.
        if (total > box.height && size > style.minSize) continue;
        out.size = size;
        out.lineHeight = lineHeight;
        out.fits = total <= box.height;
        // Centres the block vertically. Text of 80 in a box of 100 starts 10 below the box's top;
        // in a box of 60 it starts 10 above it.
        int top = box.top + (box.height - total) / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            int w = Measure(f, lines[i]);
            int x = style.align == Align::Centre ? box.left + (box.width - w) / 2 : box.left;
            out.lines.push_back({lines[i], x, top + static_cast<int>(i) * lineHeight, w, paragraphOf[i]});
        }
        return out;
    }
    return out;
}

// Gives one alpha byte per pixel, in rows of *width bytes without padding. Empty text or a failure
// gives an empty mask and zero sizes. It takes g_FontLock, which is not recursive, so a caller
// must not hold it.
std::vector<uint8_t> RenderLineMask(const std::string& utf8, Language language, int size, bool bold, int outline,
                                    int* width, int* height) {
    *width = *height = 0;
    std::lock_guard lock(g_FontLock);
    TTF_Font* f = Open(language, bold, size, outline);
    if (!f || utf8.empty()) return {};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {};
    // RGBA32 fixes the byte order in memory on any platform, so alpha is the fourth byte of each
    // pixel in the loop below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    std::vector<uint8_t> mask(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch because a surface's rows may be padded beyond four bytes a
        // pixel.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) mask[static_cast<size_t>(y) * s->w + x] = row[x * 4 + 3];
    }
    *width = s->w, *height = s->h;
    SDL_FreeSurface(s);
    return mask;
}

// Pass the language and style the layout was made with, since its positions were measured with
// them.
void DrawText(Canvas& canvas, const TextLayout& layout, Language language, const TextStyle& style) {
    for (const TextLine& line : layout.lines) {
        int w = 0, h = 0;
        if (style.outline > 0) {
            // The rim is stamped before the ink so that the ink covers its middle. The outline
            // widens the glyphs on every side, hence the shift: a line at x 50 with outline 2 has
            // its rim stamped at 48.
            auto rim = RenderLineMask(line.text, language, layout.size, style.bold, style.outline, &w, &h);
            canvas.Stamp(rim, w, line.x - style.outline, line.y - style.outline, style.rim);
        }
        auto ink = RenderLineMask(line.text, language, layout.size, style.bold, 0, &w, &h);
        // The heading is the whole first paragraph, including its wrapped lines. A heading ink
        // with alpha 0 means the normal ink is used there too.
        bool heading = line.paragraph == 0 && style.headingInk.a > 0;
        canvas.Stamp(ink, w, line.x, line.y, heading ? style.headingInk : style.ink);
    }
}

}  // namespace hl::tools
