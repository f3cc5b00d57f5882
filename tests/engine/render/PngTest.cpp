// PNG encode and decode: RGBA and RGB round trips and refused bytes.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/bundles/Checksum.h"
#include "engine/image/RowReducer.h"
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

// A one-colour PNG of w x h at a bit depth the game never writes itself (grey or palette),
// its rows inflated from one zlib stream at the best compression, as a careful encoder would.
std::vector<uint8_t> OneColour(uint32_t w, uint32_t h, uint8_t depth, uint8_t colourType) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
        auto be32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
        };
        be32(static_cast<uint32_t>(data.size()));
        const size_t at = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        be32(Crc32({out.data() + at, data.size() + 4}));
    };
    std::vector<uint8_t> header{static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16),
                                static_cast<uint8_t>(w >> 8),  static_cast<uint8_t>(w),
                                static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                                static_cast<uint8_t>(h >> 8),  static_cast<uint8_t>(h),
                                depth, colourType, 0, 0, 0};
    chunk("IHDR", header);
    if (colourType == 3) chunk("PLTE", {200, 40, 90});
    // Each row: filter byte 0, then the row's packed samples, all zero (the first colour).
    std::vector<uint8_t> rows(static_cast<size_t>(h) * ((w * depth + 7) / 8 + 1), 0);
    uLongf packed = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> idat(packed);
    EXPECT_EQ(compress2(idat.data(), &packed, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    idat.resize(packed);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return out;
}

TEST(PngTest, DecodesHonestPicturesOfFewBitsAPixel) {
    struct Case {
        uint32_t w, h;
        uint8_t depth, colourType;
    } cases[] = {
        {kMaxPictureSide, kMaxPictureSide, 1, 0},  // a few KB for 16 million pixels
        {1024, 1024, 1, 0},                        // a couple of hundred bytes
        {2048, 2048, 2, 0},
        {2048, 2048, 4, 3},
        {1024, 1024, 1, 3},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = OneColour(c.w, c.h, c.depth, c.colourType);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " depth " + std::to_string(c.depth) + ", " +
                     std::to_string(bytes.size()) + " bytes");
        auto image = DecodePng(bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, static_cast<int>(c.w));
        EXPECT_EQ(image->height, static_cast<int>(c.h));
        const uint8_t* last = image->At(static_cast<int>(c.w) - 1, static_cast<int>(c.h) - 1);
        EXPECT_EQ(last[3], 255);
        if (c.colourType == 3) {
            EXPECT_EQ(last[0], 200);
        }
    }
    // More bits a pixel hold fewer pixels a byte: the same claim from the same few bytes is
    // refused as RGBA.
    EXPECT_TRUE(PictureClaimFits(kMaxPictureSide, kMaxPictureSide, 3000, 1));
    EXPECT_FALSE(PictureClaimFits(kMaxPictureSide, kMaxPictureSide, 3000, 8));
    EXPECT_FALSE(PictureClaimFits(kMaxPictureSide, kMaxPictureSide, 20 * 1024, 32));
    EXPECT_FALSE(PictureClaimFits(16, 16, 1 << 20, 0));
}

TEST(PngTest, ClaimFitsOnlyWhatTheDataCanHold) {
    EXPECT_TRUE(PictureClaimFits(720, 1280, 1000));
    EXPECT_FALSE(PictureClaimFits(720, 1280, 800));  // 921600 pixels need 894 bytes at the least
    EXPECT_TRUE(PictureClaimFits(kMaxPictureSide, kMaxPictureSide, 20 * 1024));
    EXPECT_FALSE(PictureClaimFits(kMaxPictureSide + 1, 1, 1 << 20));
    EXPECT_FALSE(PictureClaimFits(0, 5, 100));
    EXPECT_FALSE(PictureClaimFits(1ull << 40, 1ull << 40, SIZE_MAX));  // no overflow into a fit
}

// The picture as an interlaced PNG, whose rows come in seven passes over the whole picture.
std::vector<uint8_t> InterlacedPng(const Image& img) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < img.height; ++y) rows.push_back(const_cast<png_bytep>(img.At(0, y)));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngTest, SizesFitInsideTheirBoundWithTheirShapeKept) {
    struct Case {
        int w, h, maxW, maxH, keptW, keptH;
    } cases[] = {
        {100, 50, 720, 1280, 100, 50},     // fits: its own size
        {4096, 4096, 80, 80, 80, 80},
        {4096, 1024, 620, 1102, 620, 155},  // the width binds
        {1024, 4096, 620, 620, 155, 620},   // the height binds
        {4096, 1, 80, 80, 80, 1},          // never under a pixel
        {4096, 4096, 0, 0, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInside(c.w, c.h, c.maxW, c.maxH), std::make_pair(c.keptW, c.keptH)) << c.w << "x" << c.h;
}

// What a decode holds, told from the header alone: the kept size, but an interlaced picture
// whole (its passes are read before it shrinks), and nothing for one no decode takes.
TEST(PngTest, ADecodesHoldIsToldFromItsHeader) {
    struct Case {
        uint32_t w, h;
        bool interlaced;
        std::optional<size_t> bytes;
    } cases[] = {
        {100, 100, false, 100u * 100 * 4},
        {4096, 4096, false, 1280u * 1280 * 4},
        {4096, 1024, false, 1280u * 320 * 4},
        {2048, 2048, true, 2048u * 2048 * 4},
        {4097, 16, false, std::nullopt},
        {0, 16, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PngDecodeBytes(PngHeader{c.w, c.h, 32, c.interlaced}, kMaxKeptSide, kMaxKeptSide), c.bytes)
            << c.w << "x" << c.h << (c.interlaced ? " interlaced" : "");
}

// A picture shrunk while it inflates: each kept pixel is the mean of those over it, weighed by
// alpha, so a clear pixel adds no colour; a picture that fits is read as it is.
TEST(PngTest, LargerPicturesShrinkAsTheyInflate) {
    Image img(4, 2);
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255}, clear[4] = {0, 255, 0, 0};
    for (int x = 0; x < 4; ++x) {
        std::memcpy(img.At(x, 0), x < 2 ? red : blue, 4);
        std::memcpy(img.At(x, 1), x < 2 ? red : clear, 4);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    auto shrunk = DecodePng(bytes, 2, 2);
    ASSERT_TRUE(shrunk);
    ASSERT_EQ(shrunk->width, 2);
    ASSERT_EQ(shrunk->height, 1);
    EXPECT_EQ(std::vector<uint8_t>(shrunk->rgba.begin(), shrunk->rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(shrunk->rgba.begin() + 4, shrunk->rgba.end()), (std::vector<uint8_t>{0, 0, 255, 128}));
    auto whole = DecodePng(bytes, 4, 2);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rgba, img.rgba);

    // Interlaced, the same picture is read whole first and shrunk alike.
    const auto interlaced = InterlacedPng(img);
    ASSERT_EQ(interlaced[28], 1);
    auto shrunkInterlaced = DecodePng(interlaced, 2, 2);
    ASSERT_TRUE(shrunkInterlaced);
    EXPECT_EQ(shrunkInterlaced->rgba, shrunk->rgba);
}

}  // namespace
}  // namespace hl
