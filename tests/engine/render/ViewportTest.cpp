// Letterboxing: reference units to target pixels and back, for tall, wide and exact targets.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

namespace hl {
namespace {

TEST(ViewportTest, FitsTheReferenceScreenWithBarsAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},
        {360, 640, 0.5f, 0, 0},
        {1000, 1280, 1, 140, 0},   // wide window: bars left and right
        {720, 1600, 1, 0, 160},    // tall window: bars above and below
        {1440, 1280, 1, 360, 0},
    };
    for (const auto& c : cases) {
        Viewport v = Viewport::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
        // The screen's centre is the origin, its top-left corner (-360, 640).
        EXPECT_EQ(v.ToReference(c.w / 2.f, c.h / 2.f), (Vec2{0, 0}));
        EXPECT_EQ(v.ToReference(c.offsetX, c.offsetY), (Vec2{-360, 640}));
        EXPECT_FLOAT_EQ(v.PixelX(360), c.w - c.offsetX);
        EXPECT_FLOAT_EQ(v.PixelY(-640), c.h - c.offsetY);
    }
}

}  // namespace
}  // namespace hl
