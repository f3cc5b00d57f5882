// Pictures of a bundle larger than the screen are kept at the screen's size, and what
// they cost while read is a row, not the whole picture.
#include <gtest/gtest.h>

#include "engine/bundles/Bundle.h"
#include "tests/engine/bundles/BundleFixtures.h"
#include "tests/support/PeakMemory.h"

namespace hl::test {
namespace {

TEST(BundlePictureSize, PicturesLargerThanTheScreenAreKeptAtItsSize) {
    const std::string bytes = BundleBytes({{"huge.png", PngOf(4096, 4096, 30, 60, 200)},
                                           {"wide.png", PngOf(4096, 1024, 30, 60, 200)},
                                           {"screen.png", PngOf(720, 1280, 30, 60, 200)}});
    auto bundle = Bundle::OpenMemory({bytes.begin(), bytes.end()});
    ASSERT_TRUE(bundle);
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"huge.png", 1280, 1280}, {"wide.png", 1280, 320}, {"screen.png", 720, 1280}};
    for (const auto& c : cases) {
        PeakMemory peak;
        auto pic = bundle->Picture(c.name);
        ASSERT_TRUE(pic) << c.name;
        EXPECT_EQ(pic->width, c.width) << c.name;
        EXPECT_EQ(pic->height, c.height) << c.name;
        EXPECT_EQ(pic->At(c.width / 2, c.height / 2)[2], 200) << c.name;
        // The kept picture and the file's bytes; never the 64 MiB of the whole.
        EXPECT_LT(peak.RiseKiB(), 16 * 1024) << c.name;
    }
}

}  // namespace
}  // namespace hl::test
