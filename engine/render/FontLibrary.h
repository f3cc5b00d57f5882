// FontLibrary: the process's fonts through SDL2_ttf, as a fallback chain: a character is drawn
// with the first font of the chain that has it (DejaVu Sans for Latin text, then WenQuanYi
// Micro Hei for Chinese), with the first font when none has it.
//
// Rules: one shared library for the process (fonts are process resources); main thread only.
// Fonts open on first use; a font that cannot be opened writes one error line and is left
// out of the chain. Rendered text runs are cached as white pictures with alpha coverage.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace hl {

class FontLibrary {
public:
    static FontLibrary& Shared();
    // The chain used when no setting names one.
    static std::vector<std::filesystem::path> DefaultChain();

    // Replaces the chain (the setting "ui.fonts", paths separated by ';'); clears the caches.
    void SetChain(std::vector<std::filesystem::path> chain);
    const std::vector<std::filesystem::path>& chain() const { return m_Chain; }

    struct Metrics {
        int ascent = 0;
        int descent = 0;  // negative, below the baseline
        int height = 0;
        int lineSkip = 0;
    };
    // False when no font of the chain opens at all.
    bool Usable(int size);
    // Index into the chain of the font that draws the code point.
    int FontFor(char32_t codePoint, int size);
    Metrics MetricsOf(int font, int size);
    // Width in pixels of a run drawn with one font (kerning included).
    int MeasureWidth(int font, int size, std::string_view utf8);
    // The run as a white picture; empty for empty text or when the font is missing.
    PicturePtr Render(int font, int size, std::string_view utf8);

    ~FontLibrary();

private:
    FontLibrary();
    TTF_Font* Get(int font, int size);
    void CloseAll();

    std::vector<std::filesystem::path> m_Chain;
    std::map<std::pair<int, int>, TTF_Font*> m_Fonts;
    std::vector<bool> m_Broken;
    std::unordered_map<std::string, PicturePtr> m_Runs;
    bool m_Ready = false;
};

}  // namespace hl
