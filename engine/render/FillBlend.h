// A translucent fill blended on ARGB8888 or RGB888 pixels as SDL blends it: the colour
// premultiplied by its alpha, then each channel inva * d / 255 + c.
//
// Channel by channel in 16 bits: a product of two bytes fits, and (x + 1 + (x >> 8)) >> 8 is
// x / 255 for every one; no sum passes 255.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hl {

// The channels' order in memory below is that of a little-endian word.
static_assert(std::endian::native == std::endian::little);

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
        const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
        const __m128i by = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i plus = _mm_set1_epi32(static_cast<int>(Word(add)));
        const __m128i kept = _mm_set1_epi32(static_cast<int>(Word(keep)));
        auto blend = [&](__m128i channels) {
            const __m128i v = _mm_mullo_epi16(channels, by);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, ones), _mm_srli_epi16(v, 8)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i both = _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(_mm_and_si128(both, kept), plus));
        }
#endif
        auto* const end = reinterpret_cast<uint8_t*>(row + n);
        for (auto* b = reinterpret_cast<uint8_t*>(row + i); b != end; b += 4)
            for (size_t c = 0; c < 4; ++c) {
                const auto v = static_cast<uint16_t>(b[c] * inva);
                b[c] = static_cast<uint8_t>((((v + 1 + (v >> 8)) >> 8) & keep[c]) + add[c]);
            }
    }

private:
    static uint32_t Word(const uint8_t b[4]) {
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
               static_cast<uint32_t>(b[3]) << 24;
    }
};

}  // namespace hl
