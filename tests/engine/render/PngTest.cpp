// PNG encode and decode: RGBA and RGB round trips and refused bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/bundles/Checksum.h"
#include "engine/image/Image.h"
#include "tests/support/PeakMemory.h"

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

// A PNG of a small picture whose header is made to claim w x h.
std::vector<uint8_t> Claiming(uint32_t w, uint32_t h, const Image& picture = Pattern()) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodePng(picture, bytes));
    auto be32 = [&bytes](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    // Signature (8), IHDR length and type (8), then width and height; the chunk's CRC follows its 13 bytes.
    be32(16, w);
    be32(20, h);
    be32(29, Crc32({bytes.data() + 12, 17}));
    return bytes;
}

TEST(PngTest, RefusesSizesItsDataCannotHoldWithoutReservingThem) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"65535 x 65535", Claiming(65535, 65535)},
        {"wider than a texture", Claiming(kMaxPictureSide + 1, 1)},
        {"higher than a texture", Claiming(1, kMaxPictureSide + 1)},
        {"4096 x 4096 from a few bytes", Claiming(kMaxPictureSide, kMaxPictureSide)},
    };
    for (auto& c : cases) {
        test::PeakMemory peak;
        EXPECT_FALSE(DecodePng(c.bytes)) << c.what;
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB) << c.what;
    }
    // The largest side, backed by its data, still decodes.
    Image wide(static_cast<int>(kMaxPictureSide), 2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(wide, bytes));
    auto back = DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, static_cast<int>(kMaxPictureSide));
}

TEST(PngTest, ClaimFitsOnlyWhatTheDataCanHold) {
    EXPECT_TRUE(PictureClaimFits(720, 1280, 1000));
    EXPECT_FALSE(PictureClaimFits(720, 1280, 800));  // 921600 pixels need 894 bytes at the least
    EXPECT_TRUE(PictureClaimFits(kMaxPictureSide, kMaxPictureSide, 20 * 1024));
    EXPECT_FALSE(PictureClaimFits(kMaxPictureSide + 1, 1, 1 << 20));
    EXPECT_FALSE(PictureClaimFits(0, 5, 100));
    EXPECT_FALSE(PictureClaimFits(1ull << 40, 1ull << 40, SIZE_MAX));  // no overflow into a fit
}

}  // namespace
}  // namespace hl
