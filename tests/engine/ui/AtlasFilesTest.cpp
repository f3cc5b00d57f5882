// Pictures an atlas names by their file are read when first shown, held while something shows
// them or while they are among the last read within the budget, and read again after that.
#include <gtest/gtest.h>

#include "engine/ui/AtlasRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

TEST(AtlasFilesTest, APictureIsReadWhenShownAndReadAgainOnceLetGo) {
    TempDir dir;
    AtlasRegistry atlases;
    // Pictures of a quarter of the budget each, of their own red; no row or column repeats the
    // one before, so each keeps all its pixels.
    const int side = 1024;
    ASSERT_EQ(static_cast<size_t>(side) * (side / 2) * 4 * 4, AtlasRegistry::kKeptBytes);
    for (int i = 0; i < 8; ++i) {
        const auto file = dir.path() / ("p" + std::to_string(i) + ".png");
        Image image(side, side / 2);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = static_cast<uint8_t>(10 * i), p[1] = static_cast<uint8_t>(x), p[2] = static_cast<uint8_t>(y), p[3] = 255;
            }
        ASSERT_TRUE(WritePng(image, file));
        atlases.AddFile("Room", "p" + std::to_string(i), file);
    }
    atlases.AddFile("Room", "missing", dir.path() / "missing.png");

    // Naming is not reading.
    EXPECT_TRUE(atlases.Has("Room", "p0"));
    EXPECT_TRUE(atlases.Has("Room", "missing"));
    EXPECT_FALSE(atlases.Has("Room", "p9"));
    EXPECT_EQ(atlases.filesRead(), 0u);

    PicturePtr shown = atlases.Find("Room", "p0");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), side);
    EXPECT_EQ(shown->image().At(0, 0)[0], 0);
    PicturePtr other = atlases.Find("Room", "p1");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->image().At(5, 5)[0], 10);
    EXPECT_EQ(atlases.Find("Room", "p0"), shown) << "held while shown";
    EXPECT_EQ(atlases.filesRead(), 2u);
    EXPECT_FALSE(atlases.Find("Room", "missing"));

    // Let go, p1 stays among the last read until others push it past the budget; p0 is shown
    // all along and never read again.
    const PicturePtr::element_type* was = other.get();
    other.reset();
    EXPECT_EQ(atlases.Find("Room", "p1").get(), was) << "kept for a return";
    for (int i = 2; i < 8; ++i) ASSERT_TRUE(atlases.Find("Room", "p" + std::to_string(i)));
    const size_t read = atlases.filesRead();
    PicturePtr again = atlases.Find("Room", "p1");
    ASSERT_TRUE(again);
    EXPECT_EQ(atlases.filesRead(), read + 1) << "let go past the budget, read again";
    EXPECT_EQ(again->image().At(5, 5)[0], 10);
    EXPECT_EQ(atlases.Find("Room", "p0"), shown);
    EXPECT_EQ(atlases.filesRead(), read + 1);
}

}  // namespace
}  // namespace hl::test
