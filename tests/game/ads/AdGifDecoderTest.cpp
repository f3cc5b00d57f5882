// The game's GIF decoder against giflib as the oracle, and hand-built files for its own
// compositing, limits and damaged data.
#include <gtest/gtest.h>

#include "game/ads/AdGifDecoder.h"
#include "tests/support/GifOracle.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"
#include "tools/gifwriter/GifWriter.h"

namespace hl {
namespace {

using KavoSDK::AdGifDecoder;
using gif::Rgb;
using gif::WriterFile;
using gif::WriterFrame;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// The copy is the test's own, so a frame taken here can be compared after later ReadNextFrame
// calls have drawn over the canvas.
std::vector<uint8_t> Bytes(const AdGifDecoder::GifFrame& f) { return {f.Image.begin(), f.Image.end()}; }

// A frame of one palette index, with delay, disposal and transparency left at the writer's
// defaults. Tests change those fields afterwards, or swap `indexes` for a pattern of the same w *
// h length.
WriterFrame Solid(int left, int top, int w, int h, uint8_t index) {
    WriterFrame f;
    f.left = left, f.top = top, f.width = w, f.height = h;
    f.indexes.assign(static_cast<size_t>(w) * h, index);
    return f;
}

// RGBA of the canvas pixel (x, y from the top) in a bottom-up frame.
std::array<uint8_t, 4> Pixel(const AdGifDecoder& d, int x, int y) {
    const auto& img = d.GetCurrentFrame().Image;
    // Frames store the bottom row first, so y is flipped before the offset is taken, at 4 bytes a
    // pixel. On a 2x2 canvas the top left pixel (0, 0) lies in stored row 1, at (1 * 2 + 0) * 4 =
    // 8.
    size_t at = (static_cast<size_t>(d.GetFrameHeight() - 1 - y) * d.GetFrameWidth() + x) * 4;
    return {img[at], img[at + 1], img[at + 2], img[at + 3]};
}
using Px = std::array<uint8_t, 4>;
// The clear pixel has alpha 0 as well as black, which tells an undrawn canvas pixel from one
// painted black.
const Px kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kGreenPx{0, 255, 0, 255}, kClearPx{0, 0, 0, 0};

// Decodes every frame of one pass; the frames' bytes and delays.
struct Decoded {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<float> delays;
};
// Plays one pass without looping, so the trailer ends it. The end is seen only by a call that
// brings no frame, hence the check before the copy: otherwise the last frame would be stored
// twice.
Decoded DecodeAll(AdGifDecoder& d) {
    Decoded out;
    for (;;) {
        int before = d.GetFrameCount();
        d.ReadNextFrame(false);
        // The unchanged count is a third way out, so a decoder that neither fails, finishes nor
        // moves on cannot hang the test.
        if (d.Error() || d.AllFramesRead() || d.GetFrameCount() == before) break;
        out.frames.push_back(Bytes(d.GetCurrentFrame()));
        out.delays.push_back(d.GetDelayCurrentFrame());
    }
    return out;
}

// Decodes the same bytes with giflib and with the game's decoder, then compares size, frame count,
// pixels and delays. The result tells the caller whether the steps passed, so a table of cases can
// stop at the first file that differs.
[[nodiscard]] bool ExpectLikeGiflib(const std::vector<uint8_t>& file) {
    // The ASSERT macros return from the function they stand in and need it to return void, so the
    // steps sit in a lambda while the helper itself answers a bool.
    return test::PassedSteps([&] {
        test::GifMemReader reader{file};
        auto oracle = test::SlurpGif(reader);
        ASSERT_TRUE(oracle) << "giflib refused the file";
        // giflib gives each frame's own rectangle of indexes, not the finished picture. The
        // expected canvases are therefore composed from them separately, by the game's rules.
        auto want = test::ComposeByGameRules(oracle.get());
        auto delays = test::GifDelays(oracle.get());

        AdGifDecoder d;
        ASSERT_EQ(d.Read(file), AdGifDecoder::StatusOk);
        EXPECT_EQ(d.GetFrameWidth(), oracle->SWidth);
        EXPECT_EQ(d.GetFrameHeight(), oracle->SHeight);
        Decoded got = DecodeAll(d);
        EXPECT_FALSE(d.Error());
        EXPECT_TRUE(d.AllFramesRead());
        // The total is known only once the trailer has been reached, so this has to follow
        // DecodeAll.
        EXPECT_EQ(d.NumberOfFrames(), oracle->ImageCount);
        // Stops here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(got.frames.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(got.frames[i] == want[i]) << "frame " << i;
            // GIF delays count hundredths of a second and the decoder answers seconds: a stored 7
            // becomes 0.07.
            EXPECT_FLOAT_EQ(got.delays[i], static_cast<float>(delays[i]) / 100.0f) << "frame " << i;
        }
    });
}

// A picture of many colours and runs, so the code table fills and is cleared.
std::vector<uint8_t> Noise(int w, int h, int colours, unsigned seed) {
    // `colours` runs from 1 to 256: zero would divide by zero, and a larger value would give
    // indexes that do not fit in a byte.
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    unsigned s = seed;
    for (auto& v : out) {
        // A linear congruential step whose unsigned overflow wraps by definition, so a seed gives
        // the same picture on every platform. The index comes from the bits above the sixteenth
        // because the low bits of such a generator repeat after short periods.
        s = s * 1103515245u + 12345u;
        v = static_cast<uint8_t>((s >> 16) % static_cast<unsigned>(colours));
    }
    return out;
}

std::vector<Rgb> Palette(int n) {
    std::vector<Rgb> p;
    // Green falls by one per entry, so up to 256 entries stay distinct even where red and blue
    // wrap, and a wrong index shows as a wrong colour. Entry 10 is (370 - 256, 245, 110) = (114,
    // 245, 110).
    for (int i = 0; i < n; ++i) p.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 11)});
    return p;
}

// Each block builds a file around one group of features. Patterned indexes rather than flat ones
// make a shifted row or a misplaced rectangle visible in the comparison.
TEST(AdGifDecoderOracle, WriterFilesMatchGiflibFrameByFrame) {
    struct Case {
        const char* name;
        WriterFile file;
    };
    std::vector<Case> cases;
    {
        WriterFile f{.width = 40, .height = 30, .globalTable = Palette(256)};
        WriterFrame a = Solid(0, 0, 40, 30, 0);
        a.indexes = Noise(40, 30, 256, 1);
        a.delayCs = 7;
        WriterFrame b = Solid(5, 4, 20, 10, 3);
        b.indexes = Noise(20, 10, 256, 2);
        b.delayCs = 12;
        // Disposal 2 takes effect when the following frame is decoded, so it is the canvas under
        // `c` that shows whether this rectangle was handled.
        b.disposal = 2;
        WriterFrame c = Solid(30, 20, 20, 20, 9);  // runs off the canvas
        c.transparentIndex = 9;
        // Indexes 0 to 15 include the transparent 9, so the frame mixes drawn pixels with holes.
        // Placed at (30, 20) on a 40x30 canvas, only its top left 10x10 part is visible.
        c.indexes = Noise(20, 20, 16, 3);
        f.frames = {a, b, c};
        cases.push_back({"rectangles, disposal, transparency, clipping", f});
    }
    {
        WriterFile f{.width = 33, .height = 19, .globalTable = Palette(4)};
        WriterFrame a = Solid(0, 0, 33, 19, 0);
        a.indexes = Noise(33, 19, 4, 4);
        a.interlace = true;
        WriterFrame b = Solid(2, 3, 7, 5, 0);  // fewer rows than a pass
        b.indexes = Noise(7, 5, 4, 5);
        // Interlaced rows come in passes starting at rows 0, 4, 2 and 1 with steps of 8, 8, 4 and
        // 2. Five rows therefore arrive as 0, 4, 2, 1, 3, and the first three passes hold a single
        // row each.
        b.interlace = true;
        b.localTable = Palette(8);
        b.delayCs = 3;
        f.frames = {a, b};
        cases.push_back({"interlace and a local table", f});
    }
    {
        WriterFile f{.width = 64, .height = 64, .globalTable = Palette(256), .clearWhenFull = false};
        WriterFrame a = Solid(0, 0, 64, 64, 0);
        a.indexes = Noise(64, 64, 200, 6);
        f.frames = {a};
        cases.push_back({"a full code table without clear", f});
    }
    {
        WriterFile f{.width = 20, .height = 20, .globalTable = Palette(2), .backgroundIndex = 1, .version = "87a"};
        WriterFrame a = Solid(0, 0, 20, 20, 0);
        // With no control block in the file, delay, disposal and transparency must come from the
        // decoder's own defaults.
        a.graphicControl = false;
        f.frames = {a};
        cases.push_back({"87a without graphic control", f});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ExpectLikeGiflib(gif::WriteGif(c.file)));
    }
}

// The files come from giflib's encoder here, so the decoder is also held to a stream laid out by
// something other than the project's own writer.
TEST(AdGifDecoderOracle, GiflibEncodedFilesMatch) {
    std::vector<GifColorType> pal;
    for (int i = 0; i < 256; ++i) pal.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i)});
    std::vector<test::GifFrameSpec> frames;
    frames.push_back({0, 0, 50, 40, Noise(50, 40, 256, 7), 10, 1});
    // A 30x30 rectangle inside the 50x40 canvas: what surrounds it has to survive from the first
    // frame.
    frames.push_back({10, 5, 30, 30, Noise(30, 30, 256, 8), 20, 2, 5});
    frames.push_back({0, 0, 50, 40, Noise(50, 40, 3, 9), 30, 1, NO_TRANSPARENT_COLOR, true});
    ASSERT_TRUE(ExpectLikeGiflib(test::EncodeWithGiflib(50, 40, pal, frames)));
}

TEST(AdGifDecoder, OnePixelRedAndItsTransparentForm) {
    WriterFile f{.width = 1, .height = 1, .globalTable = {kWhite, kRed}};
    f.frames = {Solid(0, 0, 1, 1, 1)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    EXPECT_EQ(Bytes(d.GetCurrentFrame()), (std::vector<uint8_t>{0xFF, 0, 0, 0xFF}));

    f.frames[0].transparentIndex = 1;
    // The same decoder is given a second file. The clear pixel expected below also shows that Read
    // starts from an empty canvas, since the transparent frame draws nothing and the earlier red
    // would otherwise still be there.
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    EXPECT_EQ(Bytes(d.GetCurrentFrame()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(AdGifDecoder, RowsAreBottomUp) {
    WriterFile f{.width = 2, .height = 2, .globalTable = {kRed, kBlue}};
    WriterFrame a = Solid(0, 0, 2, 2, 0);
    // The top row is red and the bottom row blue. At 8 bytes a row, the output must begin with
    // blue and have red from byte 8.
    a.indexes = {0, 0, 1, 1};
    f.frames = {a};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    auto b = Bytes(d.GetCurrentFrame());
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 8, b.begin() + 12), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(AdGifDecoder, TrailerWithAndWithoutLoop) {
    WriterFile f{.width = 2, .height = 1, .globalTable = {kRed, kBlue}};
    f.frames = {Solid(0, 0, 2, 1, 0), Solid(0, 0, 2, 1, 1)};
    f.frames[0].delayCs = 10;
    f.frames[1].delayCs = 25;
    // Both passes of the loop below read the same bytes, so the differences come from the `loop`
    // argument alone.
    auto file = gif::WriteGif(f);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "no loop");
        AdGifDecoder d;
        ASSERT_EQ(d.Read(file), AdGifDecoder::StatusOk);
        // Read stops after the screen and the global table. Frames are counted as they are
        // decoded, so the total is still 0.
        EXPECT_EQ(d.NumberOfFrames(), 0);
        d.ReadNextFrame(loop);
        EXPECT_EQ(Pixel(d, 0, 0), kRedPx);
        EXPECT_FLOAT_EQ(d.GetDelayCurrentFrame(), 0.1f);
        d.ReadNextFrame(loop);
        EXPECT_EQ(Pixel(d, 0, 0), kBluePx);
        EXPECT_FLOAT_EQ(d.GetDelayCurrentFrame(), 0.25f);
        EXPECT_EQ(d.GetFrameCount(), 2);
        // The third call meets the trailer, which fixes the total at 2. With looping it goes back
        // and decodes frame 1 within the same call, so the count is 1 and the pixel red; without,
        // the count and the picture stay as the second call left them.
        d.ReadNextFrame(loop);
        EXPECT_EQ(d.NumberOfFrames(), 2);
        EXPECT_FALSE(d.Error());
        if (loop) {
            EXPECT_FALSE(d.AllFramesRead());
            EXPECT_EQ(d.GetFrameCount(), 1);
            EXPECT_EQ(Pixel(d, 0, 0), kRedPx);
        } else {
            EXPECT_TRUE(d.AllFramesRead());
            EXPECT_EQ(d.GetFrameCount(), 2);
            EXPECT_EQ(Pixel(d, 0, 0), kBluePx);  // no new frame
        }
    }
}

TEST(AdGifDecoder, LoopingAFileWithoutFramesEnds) {
    WriterFile f{.width = 2, .height = 2, .globalTable = {kRed, kBlue}, .loopCount = 0};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    // Returning to the start at the trailer would find the trailer again without end, so a pass
    // that produced no frame has to finish even though looping was asked for.
    d.ReadNextFrame(true);
    EXPECT_TRUE(d.AllFramesRead());
    EXPECT_EQ(d.NumberOfFrames(), 0);
    EXPECT_FALSE(d.HasCurrentFrame());
}

TEST(AdGifDecoder, LoopCountFromTheApplicationBlock) {
    WriterFile f{.width = 1, .height = 1, .globalTable = {kRed, kBlue}, .loopCount = 5};
    f.frames = {Solid(0, 0, 1, 1, 0)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    // The count stands at 1 until the application block is met. That block lies after the part
    // Read takes in, so the file's 5 appears only with the first frame.
    EXPECT_EQ(d.GetLoopCount(), 1);
    d.ReadNextFrame(false);
    EXPECT_EQ(d.GetLoopCount(), 5);
}

TEST(AdGifDecoder, MissingTrailerDecodesWhatCameThenFails) {
    WriterFile f{.width = 1, .height = 1, .globalTable = {kRed, kBlue}, .trailer = false};
    f.frames = {Solid(0, 0, 1, 1, 0), Solid(0, 0, 1, 1, 1)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(true);
    d.ReadNextFrame(true);
    EXPECT_FALSE(d.Error());
    EXPECT_EQ(Pixel(d, 0, 0), kBluePx);
    // It is the trailer that sends a looping decoder back to the start. Data that simply ends is a
    // format error instead, even with looping on, and the frames before it have already been
    // delivered.
    d.ReadNextFrame(true);
    EXPECT_EQ(d.status(), AdGifDecoder::StatusFormatError);
}

TEST(AdGifDecoder, TruncatedFilesFailWithoutAFrame) {
    WriterFile f{.width = 16, .height = 16, .globalTable = Palette(256)};
    WriterFrame a = Solid(0, 0, 16, 16, 0);
    a.indexes = Noise(16, 16, 256, 11);
    f.frames = {a};
    auto file = gif::WriteGif(f);
    // Cut inside the header, the global table, the descriptor and the image data.
    for (size_t keep : {size_t{4}, size_t{20}, size_t{13 + 768 + 8 + 5}, file.size() - 10}) {
        // The signature and screen take 13 bytes and the table 256 * 3 = 768. So 4 ends within the
        // signature, 20 is 7 bytes into the table, and the third length adds an 8-byte control
        // block and half of the 10-byte image descriptor.
        SCOPED_TRACE(keep);
        AdGifDecoder d;
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
        // The early cuts may be refused by Read itself and the later ones only when the frame is
        // decoded. Both paths must end in the same status.
        if (d.Read(cut) == AdGifDecoder::StatusOk) d.ReadNextFrame(true);
        EXPECT_EQ(d.status(), AdGifDecoder::StatusFormatError);
        EXPECT_EQ(d.GetFrameCount(), 0);
    }
}

TEST(AdGifDecoder, ReadRefusals) {
    AdGifDecoder d;
    EXPECT_EQ(d.Read(AdGifDecoder::Stream{}), AdGifDecoder::StatusOpenError);
    // Padded to 13 bytes, the length of a GIF signature and screen, so it is refused for its
    // signature and not for being short.
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 0};
    EXPECT_EQ(d.Read(png), AdGifDecoder::StatusFormatError);
    // A screen beyond 4096 on either side is refused before anything is allocated.
    for (auto [w, h] : {std::pair{4097, 1}, std::pair{1, 4097}, std::pair{65535, 65535}}) {
        WriterFile f{.width = w, .height = h, .globalTable = {kRed, kBlue}};
        const auto bytes = gif::WriteGif(f);
        // Measuring begins once the file is built, so the rise covers the decoder's memory and not
        // the writer's.
        test::PeakMemory peak;
        EXPECT_EQ(d.Read(bytes), AdGifDecoder::StatusFormatError) << w << "x" << h;
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB) << w << "x" << h;
    }
    WriterFile ok{.width = 4, .height = 4, .globalTable = {kRed, kBlue}};
    ok.frames = {Solid(0, 0, 4, 4, 0)};
    ok.frames[0].width = 5000;  // the frame's own size is checked too
    // The index list is made to match the new width, so the file is well formed and only the size
    // of the frame is at issue. Read accepts it because the 4x4 screen is all it has seen by then.
    ok.frames[0].indexes.assign(5000 * 4, 0);
    ASSERT_EQ(d.Read(gif::WriteGif(ok)), AdGifDecoder::StatusOk);
    test::PeakMemory peak;
    d.ReadNextFrame(false);
    EXPECT_EQ(d.status(), AdGifDecoder::StatusFormatError);
    EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
}

TEST(AdGifDecoder, FrameWithoutAnyColourTableFails) {
    WriterFile f{.width = 2, .height = 2};
    f.frames = {Solid(0, 0, 2, 2, 0)};
    AdGifDecoder d;
    // A missing global table is no error yet, since each frame may bring a local one. The failure
    // comes with the frame that has neither.
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    EXPECT_EQ(d.status(), AdGifDecoder::StatusFormatError);
}

TEST(AdGifDecoder, FrameOffTheCanvasDrawsNothing) {
    WriterFile f{.width = 8, .height = 4, .globalTable = {kRed, kBlue}};
    // The second frame starts at column 10 of 8 and the third at row 6 of 4, so clipping leaves
    // nothing of either. Both use blue, which would show against the red first frame.
    f.frames = {Solid(0, 0, 8, 4, 0), Solid(10, 0, 4, 4, 1), Solid(0, 6, 8, 4, 1)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    auto first = Bytes(d.GetCurrentFrame());
    d.ReadNextFrame(false);
    EXPECT_EQ(Bytes(d.GetCurrentFrame()), first);
    d.ReadNextFrame(false);
    EXPECT_EQ(Bytes(d.GetCurrentFrame()), first);
}

TEST(AdGifDecoder, IndexBeyondAShortLocalTableLeavesThePixel) {
    WriterFile f{.width = 2, .height = 1, .globalTable = {kRed, kBlue}};
    WriterFrame b = Solid(0, 0, 2, 1, 0);
    b.localTable = {kGreen, kGreen, kGreen, kGreen};
    b.minCodeSize = 3;  // room for index 7 in the data
    // Index 7 has no entry in the four-colour table, so that pixel keeps the red of the frame
    // before. Index 1 is valid and turns its pixel green.
    b.indexes = {7, 1};
    f.frames = {Solid(0, 0, 2, 1, 0), b};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    d.ReadNextFrame(false);
    EXPECT_EQ(Pixel(d, 0, 0), kRedPx);
    EXPECT_EQ(Pixel(d, 1, 0), kGreenPx);
}

TEST(AdGifDecoder, DisposalToBackgroundOrToClear) {
    // Frame 1 covers the left half with disposal 2; frame 2 draws only the right half.
    for (bool secondTransparent : {false, true}) {
        SCOPED_TRACE(secondTransparent ? "next frame transparent" : "next frame opaque");
        // The background index differs from the control blocks' transparent index (0 when off).
        WriterFile f{.width = 4, .height = 1, .globalTable = {kWhite, kRed, kBlue, kGreen}, .backgroundIndex = 3};
        WriterFrame a = Solid(0, 0, 2, 1, 1);
        a.disposal = 2;
        WriterFrame b = Solid(2, 0, 2, 1, 2);
        // The frame draws with index 2, so its own pixels are blue in both runs. Declaring index 0
        // transparent changes only how the area left by the first frame is filled.
        if (secondTransparent) b.transparentIndex = 0;
        f.frames = {a, b};
        AdGifDecoder d;
        ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
        d.ReadNextFrame(false);
        EXPECT_EQ(Pixel(d, 0, 0), kRedPx);
        d.ReadNextFrame(false);
        // Disposal is carried out while the next frame is decoded and depends on that frame: the
        // old rectangle becomes clear if it has a transparent index, and the background colour,
        // entry 3 or green, if not.
        EXPECT_EQ(Pixel(d, 0, 0), secondTransparent ? kClearPx : kGreenPx);
        EXPECT_EQ(Pixel(d, 2, 0), kBluePx);
    }
}

TEST(AdGifDecoder, DisposalOfARectangleOffTheCanvasIsClipped) {
    WriterFile f{.width = 4, .height = 4, .globalTable = {kWhite, kRed, kBlue, kGreen}, .backgroundIndex = 3};
    // Only columns and rows 2 and 3 of this 200x200 rectangle lie on the canvas. Its disposal must
    // fill those four pixels and no memory past them.
    WriterFrame a = Solid(2, 2, 200, 200, 1);
    a.disposal = 2;
    // The last frame covers just (0, 0), leaving the disposed corner and the blue around it open
    // to the checks.
    f.frames = {Solid(0, 0, 4, 4, 2), a, Solid(0, 0, 1, 1, 2)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    for (int i = 0; i < 3; ++i) d.ReadNextFrame(false);
    ASSERT_FALSE(d.Error());
    EXPECT_EQ(Pixel(d, 3, 3), kGreenPx);
    EXPECT_EQ(Pixel(d, 1, 1), kBluePx);
}

TEST(AdGifDecoder, CanvasIsKeptAcrossLoops) {
    // Frame 1 draws the left pixel, frame 2 the right one; a second pass keeps the right.
    WriterFile f{.width = 2, .height = 1, .globalTable = {kRed, kBlue}};
    WriterFrame a = Solid(0, 0, 1, 1, 0), b = Solid(1, 0, 1, 1, 1);
    f.frames = {a, b};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(true);
    EXPECT_EQ(Pixel(d, 1, 0), kClearPx);
    d.ReadNextFrame(true);
    // This third call wraps round to frame 1, which draws only the left pixel. The right one stays
    // blue because starting a new pass does not clear the canvas.
    d.ReadNextFrame(true);
    EXPECT_EQ(Pixel(d, 1, 0), kBluePx);
}

// A frame's LZW data by hand: the code size byte, then codes of `bits` bits each.
std::vector<uint8_t> RawFrame(int minCodeSize, const std::vector<std::pair<int, int>>& codes, int w, int h) {
    // An image descriptor: the 0x2C separator, left and top at 0, width and height in 16 bits with
    // the low byte first, and flags of 0 for no local table and no interlace. Only the low size
    // bytes are filled, so w and h must be below 256; SetSizes writes larger ones.
    std::vector<uint8_t> out{0x2C, 0, 0, 0, 0, static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0, 0,
                             static_cast<uint8_t>(minCodeSize)};
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int n = 0;
    for (auto [code, bits] : codes) {
        // Codes are packed from the lowest bit up, as GIF wants. Codes 4, 1, 5 of 3 bits make 4 +
        // (1 << 3) + (5 << 6) = 332, which leaves as the bytes 0x4C and 0x01.
        acc |= static_cast<uint32_t>(code) << n;
        n += bits;
        while (n >= 8) {
            data.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            n -= 8;
        }
    }
    // The bits left over become a last byte padded with zeros; without it the final code would be
    // cut off.
    if (n) data.push_back(static_cast<uint8_t>(acc));
    // Image data travels in sub-blocks of at most 255 bytes, each behind its length, and a zero
    // length closes the list.
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t k = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<uint8_t>(k));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i), data.begin() + static_cast<std::ptrdiff_t>(i + k));
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> FileAround(const std::vector<uint8_t>& frame, int w, int h) {
    // Writing no frames and no trailer leaves just the signature, screen and two-colour table, 19
    // bytes. The handmade frame and the trailer byte 0x3B can then simply be appended.
    WriterFile f{.width = w, .height = h, .globalTable = {kRed, kBlue}, .trailer = false};
    auto out = gif::WriteGif(f);
    out.insert(out.end(), frame.begin(), frame.end());
    out.push_back(0x3B);
    return out;
}

TEST(AdGifDecoder, BadCodesEndTheFrameWithIndexZero) {
    struct Case {
        const char* name;
        int minCodeSize;
        std::vector<std::pair<int, int>> codes;
        std::vector<Px> want;  // 4 pixels
    };
    // Codes are 3 bits wide at code size 2. In the fourth case 1 gives one blue pixel, then 6, the
    // next free code, gives the previous string plus its own first index, two more blues, and 0
    // gives the red one. In the others, pixels the data never reached are index 0, red.
    const std::vector<Case> cases = {
        // clear 4, end 5; first free 6
        {"end code early", 2, {{4, 3}, {1, 3}, {5, 3}}, {kBluePx, kRedPx, kRedPx, kRedPx}},
        {"code beyond the next free one", 2, {{4, 3}, {1, 3}, {7, 3}, {1, 3}}, {kBluePx, kRedPx, kRedPx, kRedPx}},
        {"data ends first", 2, {{4, 3}, {1, 3}}, {kBluePx, kRedPx, kRedPx, kRedPx}},
        {"the next free code repeats the previous string", 2, {{4, 3}, {1, 3}, {6, 3}, {0, 3}},
         {kBluePx, kBluePx, kBluePx, kRedPx}},
        {"code size above 11", 12, {{1, 13}, {1, 13}}, {kRedPx, kRedPx, kRedPx, kRedPx}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdGifDecoder d;
        ASSERT_EQ(d.Read(FileAround(RawFrame(c.minCodeSize, c.codes, 4, 1), 4, 1)), AdGifDecoder::StatusOk);
        d.ReadNextFrame(false);
        ASSERT_FALSE(d.Error());
        ASSERT_EQ(d.GetFrameCount(), 1);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(d, x, 0), c.want[static_cast<size_t>(x)]) << x;
        // Had the unread sub-blocks been left in place, this call would take image data for the
        // start of a new block instead of finding the trailer.
        d.ReadNextFrame(false);  // the rest of the frame's blocks were skipped
        EXPECT_TRUE(d.AllFramesRead());
    }
}

// The screen's and the frame's sizes of a FileAround file, 16 bits each.
void SetSizes(std::vector<uint8_t>& file, int sw, int sh, int fw, int fh) {
    auto put = [&](size_t at, int v) {
        file[at] = static_cast<uint8_t>(v);
        file[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    // The screen's width and height follow the 6-byte signature. In the descriptor, one separator
    // byte and two 16-bit offsets come before the size, which puts width at 5 and height at 7. The
    // offsets hold only for a file with a two-colour global table and nothing between it and the
    // frame.
    put(6, sw), put(8, sh);
    const size_t frame = 13 + 6;  // header, screen and a 2-colour table
    put(frame + 5, fw), put(frame + 7, fh);
}

TEST(AdGifDecoder, ClaimsBeyondWhatTheDataCouldHoldAreRefused) {
    struct Case {
        const char* name;
        int sw, sh, fw, fh;
        bool refusedByRead;
    };
    const std::vector<Case> cases = {
        {"screen and frame 4096x4096", 4096, 4096, 4096, 4096, true},
        {"frame 4096x4096 on a small screen", 8, 8, 4096, 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two codes of data; the rest of the frame would be index 0.
        auto file = FileAround(RawFrame(2, {{4, 3}, {1, 3}, {5, 3}}, 1, 1), 1, 1);
        SetSizes(file, c.sw, c.sh, c.fw, c.fh);
        ASSERT_LT(file.size(), 1024u);
        AdGifDecoder d;
        test::PeakMemory peak;
        const auto read = d.Read(file);
        if (read == AdGifDecoder::StatusOk) d.ReadNextFrame(true);
        // A screen is judged against the size of the whole file, which Read can do at once. A
        // frame's claim can only be judged when its own data is reached, so the second case passes
        // Read and fails in ReadNextFrame.
        EXPECT_EQ(read == AdGifDecoder::StatusFormatError, c.refusedByRead);
        EXPECT_EQ(d.status(), AdGifDecoder::StatusFormatError);
        EXPECT_EQ(d.GetFrameCount(), 0);
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
    }
}

// The longest strings LZW can give: a first index 1, then each code the next free one, so the
// k-th code gives k pixels. Codes as long as they fit in `bytes`.
std::vector<std::pair<int, int>> LongestChain(int minCodeSize, size_t bytes, size_t* pixels) {
    // There is no leading clear code, so every bit goes to pixels. With code size 2 and one byte,
    // code 1 gives 1 pixel and code 6 gives 2; a third code would need 9 bits, so the answer is 3
    // pixels.
    std::vector<std::pair<int, int>> codes{{1, minCodeSize + 1}};
    int next = (1 << minCodeSize) + 2, width = minCodeSize + 1;
    size_t bits = static_cast<size_t>(width);
    *pixels = 1;
    while (next < AdGifDecoder::MaxStackSize && bits + static_cast<size_t>(width) <= bytes * 8) {
        codes.push_back({next, width});
        bits += static_cast<size_t>(width);
        *pixels += codes.size();
        // The width grows when the next code no longer fits: at code size 2, codes 6 and 7 take 3
        // bits and 8 is the first to take 4.
        if (++next == 1 << width && next < AdGifDecoder::MaxStackSize) ++width;
    }
    return codes;
}

TEST(AdGifDecoder, ClaimsJustWithinWhatTheDataCouldGiveAreRead) {
    struct Case {
        const char* name;
        int minCodeSize;
        size_t dataBytes;
        bool screen;  // the screen's claim, else the frame's
    };
    const std::vector<Case> cases = {
        {"frame, one byte at code size 2", 2, 1, false},
        {"frame, 40 bytes at code size 2", 2, 40, false},
        {"frame, 40 bytes at code size 8", 8, 40, false},
        {"frame, code size above 11: as at any size", 12, 40, false},
        {"screen over a file of 4 data bytes", 2, 4, true},
    };
    for (const Case& c : cases) {
        // Each case runs twice, with a claim exactly at the bound and with one pixel more, so a
        // bound that is off by one in either direction fails.
        for (size_t over : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (over ? ", one pixel over" : ", at the bound"));
            // Whole zero bytes give exactly `dataBytes` of image data. They decode to fewer pixels
            // than claimed in most cases, which is allowed: the limit is what data of that length
            // could give, not what it does give.
            std::vector<std::pair<int, int>> zeros(c.dataBytes, {0, 8});
            auto file = FileAround(RawFrame(c.minCodeSize, zeros, 1, 1), 1, 1);
            if (!c.screen) {
                // A comment after the frame: the frame is held to its own sub-blocks, not to the file.
                std::vector<uint8_t> comment{0x21, 0xFE, 255};
                comment.resize(3 + 255, 'x');
                comment.push_back(0);
                // The comment goes in before the trailer byte. Its 255 bytes would raise the
                // allowance if the frame were measured against the rest of the file, and the claim
                // one pixel over would then pass.
                file.insert(file.end() - 1, comment.begin(), comment.end());
            }
            const size_t bound = c.screen ? AdGifDecoder::MaxPixels(file.size() - 13, AdGifDecoder::kAnyCodeSize)
                                          : AdGifDecoder::MaxPixels(c.dataBytes, c.minCodeSize);
            // The claim is used as the width of a single row, so it must stay below the side
            // limit; otherwise a refusal could come from that check instead.
            ASSERT_LT(bound + over, size_t{AdGifDecoder::kMaxSide});
            const int claim = static_cast<int>(bound + over);
            // The side not being tested is held at 1x1, so only one of the two bounds can decide
            // the outcome.
            SetSizes(file, c.screen ? claim : 1, 1, c.screen ? 1 : claim, 1);
            AdGifDecoder d;
            const auto read = d.Read(file);
            if (read == AdGifDecoder::StatusOk) d.ReadNextFrame(false);
            EXPECT_EQ(read == AdGifDecoder::StatusFormatError, c.screen && over);
            EXPECT_EQ(d.Error(), over == 1);
            EXPECT_EQ(d.GetFrameCount(), over ? 0 : 1);
        }
    }
}

TEST(AdGifDecoder, AFileUnderAKilobyteClaimsOnlyAFewMegabytes) {
    // The largest claims a file of under 1 KiB can make: a frame that really gives its pixels
    // (every one blue), on the largest screen the file could fill; one row more is refused.
    size_t pixels = 0, bits = 0;
    // 960 bytes hold 866 codes of 3 to 10 bits, 7679 bits in all, and so give 866 * 867 / 2 =
    // 375411 pixels.
    const auto chain = LongestChain(2, 960, &pixels);
    for (auto [code, width] : chain) bits += static_cast<size_t>(width);
    const size_t frameBound = AdGifDecoder::MaxPixels((bits + 7) / 8, 2);
    // `fh` is the number of full 4096-pixel rows the data really fills, 375411 / 4096 = 91 rounded
    // down. `fhOver` is the first row count whose pixels exceed the frame's bound.
    const int fh = static_cast<int>(pixels / 4096), fhOver = static_cast<int>(frameBound / 4096) + 1;
    auto file = FileAround(RawFrame(2, chain, 1, 1), 1, 1);
    ASSERT_LT(file.size(), 1024u);
    const size_t screenBound = AdGifDecoder::MaxPixels(file.size() - 13, AdGifDecoder::kAnyCodeSize);
    const int sh = static_cast<int>(screenBound / 4096);
    // The frame has to fit on the screen, or its last row would be clipped and could not be
    // checked below.
    ASSERT_GE(sh, fh);
    // Tight: the bound is at most a little above what the data really gives.
    EXPECT_LE(frameBound, pixels + pixels / 50);
    struct Case {
        const char* name;
        int sh, fh;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"both at their bounds", sh, fh, false},
        {"the screen a row over its bound", sh + 1, fh, true},
        {"the frame a row over its bound", sh, fhOver, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the size fields change between cases; the compressed data is the same throughout,
        // so the claim alone decides whether the file is refused.
        SetSizes(file, 4096, c.sh, 4096, c.fh);
        AdGifDecoder d;
        test::PeakMemory peak;
        if (d.Read(file) == AdGifDecoder::StatusOk) d.ReadNextFrame(false);
        EXPECT_EQ(d.Error(), c.refused);
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
        if (c.refused) continue;
        // The last pixel of the last row is blue only if the chain was decoded to its end, as
        // pixels without data would be red.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{4095, fh - 1}}) EXPECT_EQ(Pixel(d, x, y), kBluePx) << x << "," << y;
        EXPECT_EQ(Pixel(d, 0, fh), kClearPx);
    }
}

TEST(AdGifDecoder, FullTableWithoutClearDecodesCompletely) {
    // 8-bit codes add entries until 4096; then 12-bit codes go on with the table frozen.
    const int w = 256, h = 40;
    WriterFile f{.width = w, .height = h, .globalTable = Palette(256), .clearWhenFull = false};
    WriterFrame a = Solid(0, 0, w, h, 0);
    // The 10240 noisy pixels give far more codes than the table has room for, so a good part of
    // the picture is decoded after it has filled.
    a.indexes = Noise(w, h, 256, 12);
    f.frames = {a};
    auto file = gif::WriteGif(f);
    AdGifDecoder d;
    ASSERT_EQ(d.Read(file), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    ASSERT_FALSE(d.Error());
    auto pal = Palette(256);
    // The bottom row matters most: one code misread after the table froze would shift what
    // follows. The source indexes run from the top down, as Pixel's y does.
    for (int y : {0, h / 2, h - 1})
        for (int x : {0, 17, w - 1}) {
            Rgb c = pal[a.indexes[static_cast<size_t>(y) * w + x]];
            EXPECT_EQ(Pixel(d, x, y), (Px{c[0], c[1], c[2], 255})) << x << "," << y;
        }
}

TEST(AdGifDecoder, ResetStartsAgainFromTheFirstFrame) {
    WriterFile f{.width = 1, .height = 1, .globalTable = {kRed, kBlue}};
    f.frames = {Solid(0, 0, 1, 1, 0), Solid(0, 0, 1, 1, 1)};
    AdGifDecoder d;
    ASSERT_EQ(d.Read(gif::WriteGif(f)), AdGifDecoder::StatusOk);
    d.ReadNextFrame(false);
    d.ReadNextFrame(false);
    // Reset needs no second Read: the decoder still has the file's data and goes back to its first
    // frame, so the next pixel is red again and not blue.
    d.Reset();
    EXPECT_EQ(d.GetFrameCount(), 0);
    d.ReadNextFrame(false);
    EXPECT_EQ(Pixel(d, 0, 0), kRedPx);
}

}  // namespace
}  // namespace hl
