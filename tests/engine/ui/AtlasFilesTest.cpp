// Pictures an atlas names by their file are read when first shown, held while something shows
// them or while they are among the last read within the budget, and read again after that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/image/RowReducer.h"
#include "engine/ui/AtlasRegistry.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/PeakMemory.h"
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
    // A file with no picture's header is not read ahead.
    atlases.ReadAhead(workers, "Room", {"p0", "p1", "missing", "replaced", "unknown"});
    EXPECT_EQ(atlases.readingAhead(), 3u);
    atlases.ReadAhead(workers, "Room", {"p0", "p1"});
    EXPECT_EQ(atlases.readingAhead(), 3u) << "a read on its way is not asked for again";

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
    EXPECT_EQ(workers.jobsRun(), 3u) << "the hold and two reads";
    EXPECT_EQ(atlases.readingAheadBytes(), 0u);
    EXPECT_EQ(workers.jobsDropped(), 1u) << "the replaced file's read";
}

// Pictures of huge dimensions in small files (the wardrobe's icons made 4096 x 4096): each read
// ahead is counted from its header at the size it is kept, the screen's long side, and the
// reads on their way stay within the kept budget; the rest are read when looked up, shrunk the
// same way, so neither a read ahead nor a lookup ever holds a picture whole.
TEST(AtlasFilesTest, HugePicturesAreReadAheadWithinTheBudgetAndKeptAtTheScreensSize) {
    TempDir dir;
    {
        Image huge(4096, 4096);
        for (int y = 0; y < huge.height; ++y) huge.At(0, y)[3] = 255;
        ASSERT_TRUE(WritePng(huge, dir.path() / "huge.png"));
    }
    ASSERT_LT(std::filesystem::file_size(dir.path() / "huge.png"), 200u * 1024) << "a small file";
    AtlasRegistry atlases;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "h" + std::to_string(i);
        std::filesystem::copy_file(dir.path() / "huge.png", dir.path() / (name + ".png"));
        atlases.AddFile("Cabinet", name, dir.path() / (name + ".png"));
    }
    atlases.AddFile("Cabinet", "tab", RedFile(dir, "tab", 40));
    const size_t kept = static_cast<size_t>(kMaxKeptSide) * kMaxKeptSide * 4;
    ASSERT_LT(kept, AtlasRegistry::kKeptBytes);
    ASSERT_GT(2 * kept, AtlasRegistry::kKeptBytes);

    Workers workers(2);
    PeakMemory peak;
    atlases.ReadAhead(workers, "Cabinet", {"h0", "h1", "tab", "h2", "h3", "h4", "h5"});
    EXPECT_EQ(atlases.readingAheadBytes(), kept + 8 * 8 * 4) << "the first huge one, and the small one that still fits";
    ASSERT_TRUE(AwaitProgram(getpid(), "the reads ahead", [&] { return workers.jobsRun() == 2; }));
    PicturePtr first = atlases.Find("Cabinet", "h0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), kMaxKeptSide);
    EXPECT_EQ(first->height(), kMaxKeptSide);
    EXPECT_EQ(atlases.filesReadWhenAsked(), 0u);
    EXPECT_EQ(atlases.readingAheadBytes(), 0u) << "landed: its room given back";
    EXPECT_LT(peak.RiseKiB(), PeakMemory::kFewMiB + static_cast<long>(AtlasRegistry::kKeptBytes / 1024));

    PicturePtr other = atlases.Find("Cabinet", "h3");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->width(), kMaxKeptSide);
    EXPECT_EQ(atlases.filesReadWhenAsked(), 1u);
    EXPECT_EQ(workers.jobsRun(), 2u) << "nothing past the budget was read ahead";
}

// A read ahead is finished on the workers it was queued on, whichever workers read ahead last:
// finished through others, it ran there as well as here.
TEST(AtlasFilesTest, AReadAheadIsFinishedOnTheWorkersThatHoldIt) {
    TempDir dir;
    AtlasRegistry atlases;
    for (int i = 0; i < 2; ++i) atlases.AddFile("Room", "p" + std::to_string(i), RedFile(dir, "p" + std::to_string(i), 10 * i));
    Workers own(1), later(1);
    std::atomic<bool> open{false};
    WorkerTask<int> hold = own.Run([&](const JobStop&) {
        while (!open) std::this_thread::sleep_for(std::chrono::microseconds(200));
        return 0;
    });
    atlases.ReadAhead(own, "Room", {"p0"});
    atlases.ReadAhead(later, "Room", {"p1"});
    ASSERT_TRUE(AwaitProgram(getpid(), "the later read", [&] { return later.jobsRun() == 1; }));
    PicturePtr p0 = atlases.Find("Room", "p0");
    ASSERT_TRUE(p0);
    EXPECT_EQ(p0->image().At(1, 1)[0], 0);
    open = true;
    ASSERT_TRUE(AwaitProgram(getpid(), "the hold", [&] { return hold.IsDone(); }));
    auto behind = own.Run([](const JobStop&) { return 0; });
    ASSERT_TRUE(AwaitProgram(getpid(), "a job behind", [&] { return behind.IsDone(); }));
    EXPECT_EQ(later.jobsRun(), 1u) << "its own read only";
    EXPECT_EQ(own.jobsRun(), 3u) << "the hold, the read finished here, the job behind";
}

}  // namespace
}  // namespace hl::test
