// PNG encode and decode: RGBA and RGB round trips and refused bytes.
#include <gtest/gtest.h>

#include "engine/image/Image.h"

namespace hl {
namespace {

Image Pattern() {
    Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 50);
            p[1] = static_cast<uint8_t>(y * 100);
            p[2] = static_cast<uint8_t>(x * y * 17);
            p[3] = static_cast<uint8_t>(255 - x * 40);
        }
    return img;
}

TEST(PngTest, RoundTripsRgbaAndRgb) {
    Image img = Pattern();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    auto back = DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->rgba, img.rgba);

    ASSERT_TRUE(EncodePng(img, bytes, false));
    auto rgb = DecodePng(bytes);
    ASSERT_TRUE(rgb);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(rgb->At(x, 2)[0], img.At(x, 2)[0]);
        EXPECT_EQ(rgb->At(x, 2)[2], img.At(x, 2)[2]);
        EXPECT_EQ(rgb->At(x, 2)[3], 255);  // alpha dropped
    }
}

TEST(PngTest, RefusesWhatIsNoPicture) {
    std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(DecodePng(junk));
    EXPECT_FALSE(DecodePng({}));
    std::vector<uint8_t> out;
    EXPECT_FALSE(EncodePng(Image{}, out));
}

}  // namespace
}  // namespace hl
