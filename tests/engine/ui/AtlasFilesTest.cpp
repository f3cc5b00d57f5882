// Pictures an atlas names by their file are read when first shown, held while something shows
// them or while they are among the last read within the budget, and read again after that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/ui/AtlasRegistry.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ProcessWait.h"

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

// One picture of its own red at a file of the folder.
std::filesystem::path RedFile(const TempDir& dir, const std::string& name, uint8_t red) {
    Image image(8, 8);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = red, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    const auto file = dir.path() / (name + ".png");
    EXPECT_TRUE(WritePng(image, file));
    return file;
}

// Pictures read ahead are found without a read on the main thread; one still waiting for a
// worker is read when looked up, once; a read that fails, or of a file since replaced, leaves
// the picture to its lookup.
TEST(AtlasFilesTest, PicturesReadAheadAreFoundWithoutAReadOnTheMainThread) {
    TempDir dir;
    AtlasRegistry atlases;
    Workers workers(1);
    for (int i = 0; i < 3; ++i) atlases.AddFile("Room", "p" + std::to_string(i), RedFile(dir, "p" + std::to_string(i), 10 * i));
    atlases.AddFile("Room", "missing", dir.path() / "missing.png");
    atlases.AddFile("Room", "replaced", RedFile(dir, "old", 200));

    // The one worker held, so that the reads wait behind it.
    std::atomic<bool> open{false};
    WorkerTask<int> hold = workers.Run([&](const JobStop&) {
        while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    });
    atlases.ReadAhead(workers, "Room", {"p0", "p1", "missing", "replaced", "unknown"});
    EXPECT_EQ(atlases.readingAhead(), 4u);
    atlases.ReadAhead(workers, "Room", {"p0", "p1"});
    EXPECT_EQ(atlases.readingAhead(), 4u) << "a read on its way is not asked for again";

    // Still waiting: read now, on the main thread, and not again by its worker.
    PicturePtr p0 = atlases.Find("Room", "p0");
    ASSERT_TRUE(p0);
    EXPECT_EQ(p0->image().At(1, 1)[0], 0);
    EXPECT_EQ(atlases.filesReadWhenAsked(), 1u);
    atlases.AddFile("Room", "replaced", RedFile(dir, "new", 100));

    open = true;
    ASSERT_TRUE(test::AwaitProgram(getpid(), "the reads ahead", [&] { return atlases.readingAhead() == 0; }));

    PicturePtr p1 = atlases.Find("Room", "p1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->image().At(1, 1)[0], 10);
    EXPECT_EQ(atlases.filesReadWhenAsked(), 1u) << "read ahead, found without a read";
    EXPECT_EQ(atlases.filesRead(), 2u);
    EXPECT_EQ(atlases.Find("Room", "p0"), p0);

    EXPECT_FALSE(atlases.Find("Room", "missing"));
    EXPECT_EQ(atlases.filesReadWhenAsked(), 2u) << "a failed read is tried again when looked up";
    PicturePtr replaced = atlases.Find("Room", "replaced");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->image().At(1, 1)[0], 100) << "the file it names now";

    // Read already: nothing to read ahead.
    atlases.ReadAhead(workers, "Room", {"p0", "p1", "replaced"});
    EXPECT_EQ(atlases.readingAhead(), 0u);
    EXPECT_EQ(workers.jobsRun(), 4u) << "the hold and three reads";
    EXPECT_EQ(workers.jobsDropped(), 1u) << "the replaced file's read";
}

}  // namespace
}  // namespace hl::test
