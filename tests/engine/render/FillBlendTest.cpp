// The fill's blend must be SDL's, inva * d / 255 + c * a / 255 per channel, for every alpha and
// every byte, on both target formats (RGB888's unused byte cleared), in rows of any length.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hl
