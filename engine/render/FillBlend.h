// Translucent fills and tinted pictures blended on ARGB8888 or RGB888 pixels as SDL's
// software blitters blend them, several times faster (a fade's every frame is one of each
// over the whole screen).
//
// Channel by channel in 16 bits: a product of two bytes fits, and (x + 1 + (x >> 8)) >> 8 is
// x / 255 for every one; no sum passes 255.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hl {

// The channels' order in memory below is that of a little-endian word.
static_assert(std::endian::native == std::endian::little);

namespace blend {

inline uint16_t Div255(unsigned v) { return static_cast<uint16_t>((v + 1 + (v >> 8)) >> 8); }

inline uint32_t Word(const uint8_t b[4]) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

#if defined(__SSE2__)
// Products of 16-bit lanes divided by 255.
inline __m128i Div255(__m128i a, __m128i b) {
    const __m128i v = _mm_mullo_epi16(a, b);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
#endif

}  // namespace blend

// A fill: the colour premultiplied by its alpha, then each channel inva * d / 255 + c.
struct FillBlend {
    uint16_t inva = 0;
    uint8_t add[4] = {};   // the premultiplied colour, in memory order: blue, green, red, alpha
    uint8_t keep[4] = {};  // 0 clears the channel: the unused byte of RGB888

    // rgba: the fill's colour; alpha: the target keeps an alpha channel (ARGB8888).
    static FillBlend Of(const uint8_t rgba[4], bool alpha) {
        FillBlend f;
        const unsigned a = rgba[3];
        f.inva = static_cast<uint16_t>(255 - a);
        f.add[0] = static_cast<uint8_t>(rgba[2] * a / 255);
        f.add[1] = static_cast<uint8_t>(rgba[1] * a / 255);
        f.add[2] = static_cast<uint8_t>(rgba[0] * a / 255);
        f.add[3] = static_cast<uint8_t>(alpha ? a : 0);
        f.keep[0] = f.keep[1] = f.keep[2] = 255;
        f.keep[3] = alpha ? 255 : 0;
        return f;
    }

    // n pixels from row: four at a time in SSE2's eight 16-bit lanes a register (every x86-64
    // has them; the compiler's own widening of the loop spilled its registers), the rest one
    // at a time.
    void Row(uint32_t* row, size_t n) const {
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i by = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i plus = _mm_set1_epi32(static_cast<int>(blend::Word(add)));
        const __m128i kept = _mm_set1_epi32(static_cast<int>(blend::Word(keep)));
        for (; i + 4 <= n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i both = _mm_packus_epi16(blend::Div255(_mm_unpacklo_epi8(p, zero), by),
                                                  blend::Div255(_mm_unpackhi_epi8(p, zero), by));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(_mm_and_si128(both, kept), plus));
        }
#endif
        auto* const end = reinterpret_cast<uint8_t*>(row + n);
        for (auto* b = reinterpret_cast<uint8_t*>(row + i); b != end; b += 4)
            for (size_t c = 0; c < 4; ++c)
                b[c] = static_cast<uint8_t>((blend::Div255(b[c] * inva) & keep[c]) + add[c]);
    }
};

// A tinted picture (ARGB8888) over the pixels, as SDL's blitter draws a blended texture with a
// colour or alpha modulation: each channel of the picture times the tint / 255, its colour then
// times its alpha sa / 255, and each channel of the target d = s + (255 - sa) * d / 255. On
// RGB888 the unused byte is cleared.
struct TintBlend {
    uint8_t tint[4] = {};  // in memory order: blue, green, red, alpha
    uint8_t keep[4] = {};

    // rgba: the tint; alpha: the target keeps an alpha channel (ARGB8888).
    static TintBlend Of(const uint8_t rgba[4], bool alpha) {
        TintBlend t;
        t.tint[0] = rgba[2], t.tint[1] = rgba[1], t.tint[2] = rgba[0], t.tint[3] = rgba[3];
        t.keep[0] = t.keep[1] = t.keep[2] = 255;
        t.keep[3] = alpha ? 255 : 0;
        return t;
    }

    // n pixels of the picture from `from` over n of the target from `row`.
    void Row(uint32_t* row, const uint32_t* from, size_t n) const {
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i by = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(blend::Word(tint))), zero);
        const __m128i full = _mm_set1_epi16(255);
        // The alpha lane of each pixel: premultiplying leaves the alpha itself as it is.
        const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i kept = _mm_set1_epi32(static_cast<int>(blend::Word(keep)));
        // Two pixels in eight lanes.
        auto two = [&](__m128i s, __m128i d) {
            s = blend::Div255(s, by);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
            s = blend::Div255(s, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full)));
            return _mm_add_epi16(s, blend::Div255(d, _mm_sub_epi16(full, a)));
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i both = _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                                  two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_and_si128(both, kept));
        }
#endif
        for (; i < n; ++i) {
            uint8_t s[4], d[4];
            std::memcpy(s, from + i, 4);
            std::memcpy(d, row + i, 4);
            for (size_t c = 0; c < 4; ++c) s[c] = static_cast<uint8_t>(blend::Div255(s[c] * tint[c]));
            const unsigned a = s[3];
            for (size_t c = 0; c < 3; ++c) s[c] = static_cast<uint8_t>(blend::Div255(s[c] * a));
            for (size_t c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((s[c] + blend::Div255(d[c] * (255 - a))) & keep[c]);
            std::memcpy(row + i, d, 4);
        }
    }
};

}  // namespace hl
