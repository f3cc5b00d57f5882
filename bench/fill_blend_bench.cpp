// A translucent fill over a full screen of pixels, per pixel ("time_per_pixel"): the blend the
// painter uses, beside the four tables a pixel it once looked up (built at every fill, as they
// were). And a tinted full-screen picture blended over a screen (a background fading in): the
// painter's blend beside SDL's blit of it, on the window surface's RGB888.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/FillBlend.h"

namespace fill_blend {

constexpr int kWidth = 720, kHeight = 1280;
// Red, green, blue, alpha: a dark colour at 128 / 255, about half cover.
const uint8_t kDimmer[4] = {20, 10, 40, 128};

// Noise from a fixed seed, the multiplication wrapping at 32 bits: each call gives the same
// pixels, so the rival blends start from equal screens.
std::vector<uint32_t> ScreenOfPixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    uint32_t v = 12345;
    for (uint32_t& p : pixels) p = v = v * 1664525u + 1013904223u;
    return pixels;
}

// Each channel becomes colour * a / 255 + old * (255 - a) / 255, both parts rounded down. With
// kDimmer, a red of 200 gives 20 * 128 / 255 = 10 plus 127 * 200 / 255 = 99, so 109. The parts are
// at most a and 255 - a, so a sum never passes 255 and the shifted channels can be joined with OR
// without spilling into each other.
void TablesOfTheOldFill(uint32_t* pixels, const uint8_t rgba[4], bool alpha) {
    const unsigned a = rgba[3], inva = 255 - a;
    const unsigned add[4] = {a, rgba[0] * a / 255, rgba[1] * a / 255, rgba[2] * a / 255};
    uint32_t table[4][256];
    for (unsigned v = 0; v < 256; ++v) {
        const unsigned kept = inva * v / 255;
        // The alpha channel adds a itself, so an opaque pixel stays opaque: 127 + 128 = 255.
        // Without alpha the top byte is written as 0.
        table[0][v] = alpha ? (kept + add[0]) << 24 : 0;
        table[1][v] = (kept + add[1]) << 16;
        table[2][v] = (kept + add[2]) << 8;
        table[3][v] = kept + add[3];
    }
    for (int y = 0; y < kHeight; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = row[x];
            row[x] = table[0][p >> 24] | table[1][(p >> 16) & 255] | table[2][(p >> 8) & 255] | table[3][p & 255];
        }
    }
}

void TheFill(uint32_t* pixels, const uint8_t rgba[4], bool alpha) {
    const hl::FillBlend blend = hl::FillBlend::Of(rgba, alpha);
    for (int y = 0; y < kHeight; ++y) blend.Row(pixels + static_cast<size_t>(y) * kWidth, kWidth);
}

// Runs either fill on the same start pixels. The screen is not reset between rounds, so each fill
// lands on the last one's result and the colours soon settle; the table lookups do the same work
// whatever the values.
void BM_Fill(benchmark::State& state, void (*fill)(uint32_t*, const uint8_t*, bool)) {
    std::vector<uint32_t> pixels = ScreenOfPixels();
    for (auto _ : state) {
        fill(pixels.data(), kDimmer, true);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    // The pixels of one round times the rounds, over the elapsed time, then inverted: seconds per
    // pixel. A fill of 1 ms over 921,600 pixels shows about 1.09 ns.
    state.counters["time_per_pixel"] = benchmark::Counter(
        static_cast<double>(pixels.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_Fill, Tables, TablesOfTheOldFill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Fill, Blend, TheFill)->Unit(benchmark::kMicrosecond);

void BM_TintedPicture(benchmark::State& state, bool painters) {
    std::vector<uint32_t> picture = ScreenOfPixels();
    for (uint32_t& p : picture) p |= 0xff000000u;  // an opaque background
    std::vector<uint32_t> screen = ScreenOfPixels();
    // Both surfaces wrap the vectors' memory without a copy, at 720 * 4 = 2880 bytes a row. The
    // vectors must therefore outlive them, and both branches below write into the same screen.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kWidth, kHeight, 32, kWidth * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), kWidth, kHeight, 32, kWidth * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    uint8_t tint[4] = {255, 255, 255, 0};
    for (auto _ : state) {
        // Runs 1, 2, ... 254 and then back to 1, since 254 % 254 + 1 = 1. It never reaches 0 or
        // 255, where a blend could skip its work.
        tint[3] = static_cast<uint8_t>(tint[3] % 254 + 1);  // a fade: a new alpha every frame
        if (painters) {
            const hl::TintBlend blend = hl::TintBlend::Of(tint, false);
            for (int y = 0; y < kHeight; ++y)
                blend.Row(screen.data() + static_cast<size_t>(y) * kWidth, picture.data() + static_cast<size_t>(y) * kWidth,
                          kWidth);
        } else {
            // SDL multiplies this into each pixel's alpha, which is 255 here, so the picture
            // blends at tint[3].
            SDL_SetSurfaceAlphaMod(from, tint[3]);
            SDL_BlitSurface(from, nullptr, to, nullptr);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.counters["time_per_pixel"] = benchmark::Counter(
        static_cast<double>(screen.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Frees only the surface headers; the pixels belong to the vectors.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

BENCHMARK_CAPTURE(BM_TintedPicture, SdlBlit, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TintedPicture, Blend, true)->Unit(benchmark::kMicrosecond);

}  // namespace fill_blend
