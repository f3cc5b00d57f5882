// The fill's blend must be SDL's, inva * d / 255 + c * a / 255 per channel, for every alpha and
// every byte, on both target formats (RGB888's unused byte cleared), in rows of any length; and
// a tinted picture's must be what SDL's own blit of it gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/FillBlend.h"

namespace hl {
namespace {

uint32_t Channel(uint32_t p, int shift) { return p >> shift & 255; }

TEST(FillBlendTest, EveryAlphaOverEveryByteIsSdlsBlend) {
    const uint8_t colour[3] = {250, 7, 131};
    for (bool alpha : {true, false})
        for (unsigned a = 0; a < 256; ++a) {
            // Each channel of the 256 pixels runs through every byte, in differing orders, blended
            // in two rows of lengths that leave pixels past any multiple of four; the pixel past
            // the rows is left alone.
            std::vector<uint32_t> row(257);
            for (uint32_t v = 0; v < 256; ++v)
                row[v] = (v * 7 & 255) << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5a);
            row[256] = 0x12345678;
            const std::vector<uint32_t> before = row;
            const uint8_t rgba[4] = {colour[0], colour[1], colour[2], static_cast<uint8_t>(a)};
            const FillBlend blend = FillBlend::Of(rgba, alpha);
            blend.Row(row.data(), 3);
            blend.Row(row.data() + 3, 253);
            const unsigned inva = 255 - a;
            for (size_t i = 0; i < 256; ++i) {
                const uint32_t d = before[i];
                const uint32_t expected = (alpha ? (inva * Channel(d, 24) / 255 + a) << 24 : 0) |
                                          (inva * Channel(d, 16) / 255 + colour[0] * a / 255) << 16 |
                                          (inva * Channel(d, 8) / 255 + colour[1] * a / 255) << 8 |
                                          (inva * Channel(d, 0) / 255 + colour[2] * a / 255);
                ASSERT_EQ(row[i], expected) << "alpha " << a << ", pixel " << i << (alpha ? "" : ", RGB888");
            }
            ASSERT_EQ(row[256], before[256]);
        }
}

// Every alpha of the tint, white and coloured, over a picture whose pixels run through every
// alpha and byte, on both target formats: the pixels SDL_BlitSurface makes of the same picture
// with the same colour and alpha modulation.
TEST(FillBlendTest, ATintedPictureBlendsAsSdlBlitsIt) {
    constexpr int kN = 256;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kN, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture);
    auto* from = static_cast<uint32_t*>(picture->pixels);
    for (uint32_t v = 0; v < kN; ++v) from[v] = v << 24 | (v * 11 & 255) << 16 | (255 - v) << 8 | ((v * 7 + 3) & 255);
    from[1] = 0xff000000u, from[2] = 0x00ffffffu, from[3] = 0xffffffffu;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    const uint8_t colours[][3] = {{255, 255, 255}, {250, 7, 131}, {0, 128, 255}};
    for (uint32_t format : {static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888)}) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kN, 1, 32, format);
        ASSERT_TRUE(target);
        auto* row = static_cast<uint32_t*>(target->pixels);
        const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
        std::vector<uint32_t> under(kN);
        for (uint32_t v = 0; v < kN; ++v) under[v] = (alpha ? (v * 5 & 255) << 24 : 0) | (v ^ 0x5a) << 16 | v << 8 | (v * 13 & 255);
        for (const auto& colour : colours)
            for (unsigned a = 0; a < 256; ++a) {
                const uint8_t tint[4] = {colour[0], colour[1], colour[2], static_cast<uint8_t>(a)};
                if (a == 255 && colour[0] == 255 && colour[1] == 255 && colour[2] == 255) continue;  // no tint
                std::copy(under.begin(), under.end(), row);
                SDL_SetSurfaceColorMod(picture, tint[0], tint[1], tint[2]);
                SDL_SetSurfaceAlphaMod(picture, tint[3]);
                ASSERT_EQ(SDL_BlitSurface(picture, nullptr, target, nullptr), 0) << SDL_GetError();
                std::vector<uint32_t> mine = under;
                const TintBlend blend = TintBlend::Of(tint, alpha);
                blend.Row(mine.data(), from, 3);
                blend.Row(mine.data() + 3, from + 3, kN - 3);
                for (int i = 0; i < kN; ++i)
                    ASSERT_EQ(mine[i], row[i]) << SDL_GetPixelFormatName(format) << ", tint " << int(tint[0]) << ","
                                               << int(tint[1]) << "," << int(tint[2]) << "," << a << ", pixel " << i;
            }
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace hl
