// Fonts through SDL2_ttf: the fallback chain, metrics, measuring and rendering runs.
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace hl {

// Opens fonts on demand and keeps both the open fonts and the text runs rendered with them. A font
// is named by its index in the chain: a caller picks one with FontFor, then measures or renders
// with that index and the same size. Get is the one way to an open font, and its null result
// becomes zero metrics, zero width or no picture. Changing the chain empties both caches, because
// their keys hold indexes and not paths.
FontLibrary& FontLibrary::Shared() {
    // Never destroyed: fonts may be asked for while other statics go away at exit.
    static FontLibrary* lib = new FontLibrary();
    return *lib;
}

std::vector<std::filesystem::path> FontLibrary::DefaultChain() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

// m_Broken takes its size from m_Chain, so m_Chain must stay declared before it in the class.
FontLibrary::FontLibrary() : m_Chain(DefaultChain()), m_Broken(m_Chain.size(), false) {}

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
    for (auto& [key, f] : m_Fonts) TTF_CloseFont(f);
    m_Fonts.clear();
    m_Runs.clear();
}

void FontLibrary::SetChain(std::vector<std::filesystem::path> chain) {
    // The same chain again keeps the caches and the broken marks; a different one gives every font
    // a new try.
    if (chain == m_Chain) return;
    CloseAll();
    m_Chain = std::move(chain);
    m_Broken.assign(m_Chain.size(), false);
}

// A failed start of SDL_ttf leaves m_Ready false, so the next call tries again. A font that fails
// to open is marked by index alone: it is then refused at every size, with no second error line.
TTF_Font* FontLibrary::Get(int font, int size) {
    if (font < 0 || font >= static_cast<int>(m_Chain.size()) || m_Broken[font] || size <= 0) return nullptr;
    if (!m_Ready) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("The font system could not start: ") + TTF_GetError());
            return nullptr;
        }
        m_Ready = true;
    }
    auto key = std::make_pair(font, size);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_Chain[font].string().c_str(), size);
    if (!f) {
        Log::Error("The font " + m_Chain[font].string() + " could not be opened: " + TTF_GetError());
        m_Broken[font] = true;
        return nullptr;
    }
    m_Fonts[key] = f;
    return f;
}

bool FontLibrary::Usable(int size) {
    for (int i = 0; i < static_cast<int>(m_Chain.size()); ++i)
        if (Get(i, size)) return true;
    return false;
}

// If only font 1 has the character, the result is 1; if neither has it, 0, or 1 when font 0 does
// not open. With no font open at all it is still 0, which Get then refuses.
int FontLibrary::FontFor(char32_t cp, int size) {
    int first = -1;
    for (int i = 0; i < static_cast<int>(m_Chain.size()); ++i) {
        TTF_Font* f = Get(i, size);
        if (!f) continue;
        if (first < 0) first = i;
        if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return i;
    }
    return first < 0 ? 0 : first;
}

FontLibrary::Metrics FontLibrary::MetricsOf(int font, int size) {
    Metrics m;
    if (TTF_Font* f = Get(font, size)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

int FontLibrary::MeasureWidth(int font, int size, std::string_view utf8) {
    TTF_Font* f = Get(font, size);
    if (!f || utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf's C strings require, so the text is
    // copied.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

PicturePtr FontLibrary::Render(int font, int size, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    // The bars keep font 1 at size 12 apart from font 11 at size 2; the text comes last, so a bar
    // inside it does no harm.
    std::string key = std::to_string(font) + '|' + std::to_string(size) + '|';
    key.append(utf8);
    if (auto it = m_Runs.find(key); it != m_Runs.end()) return it->second;
    TTF_Font* f = Get(font, size);
    if (!f) return nullptr;
    std::string s(utf8);
    // White times a tint is the tint, so one cached run can be drawn in any colour.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion does not leak it.
    SDL_FreeSurface(raw);
    if (!conv) return nullptr;
    Image img = ImageFromSurface(conv);
    SDL_FreeSurface(conv);
    // A long session types and shows many texts; start over rather than grow without end.
    if (m_Runs.size() > 512) m_Runs.clear();
    auto pic = Picture::Make(std::move(img));
    // Stored after the clearing above, so the newest run is always kept and the cache never passes
    // 513. Failures return earlier and are not cached.
    m_Runs[key] = pic;
    return pic;
}

}  // namespace hl
