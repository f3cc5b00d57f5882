// The GIF player: frame timing, looping, auto-play, bad bytes, re-use, and the same frames
// whether decoded on the worker, on the main thread, cached or buffered.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdGifPlayer.h"
#include "tests/support/GifWorkerWait.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"
#include "tools/gifwriter/GifWriter.h"

namespace hl {
namespace {

using KavoSDK::AdGifDecoder;
using KavoSDK::AdGifPlayer;
using KavoSDK::GifPath;
using KavoSDK::GifPlayerState;

struct Mode {
    const char* name;
    bool threaded, cache, bufferAll;
};
const Mode kModes[] = {
    {"main thread", false, false, false},     {"worker", true, false, false},
    {"main thread, cached", false, true, false}, {"worker, cached", true, true, false},
    {"main thread, buffered", false, true, true}, {"worker, buffered", true, true, true},
};

// Solid frames of red, green, blue with the given delays (hundredths).
std::vector<uint8_t> ThreeFrames(std::vector<int> delays, int w = 4, int h = 3) {
    gif::WriterFile f{.width = w, .height = h, .globalTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}}};
    for (size_t i = 0; i < delays.size(); ++i) {
        gif::WriterFrame fr;
        fr.width = w, fr.height = h, fr.delayCs = delays[i];
        fr.indexes.assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(i % 3));
        f.frames.push_back(fr);
    }
    return gif::WriteGif(f);
}

struct PlayerRig {
    test::TestGame game;
    GameObject* obj = nullptr;
    Texture* target = nullptr;
    AdGifPlayer* player = nullptr;

    explicit PlayerRig(Mode mode = kModes[0]) {
        obj = game.engine().CreateObject("GifPicture");
        target = obj->AddComponent<Texture>();
        player = obj->AddComponent<AdGifPlayer>();
        player->UseThreadedDecoder = mode.threaded;
        player->CacheFrames = mode.cache;
        player->BufferAllFrames = mode.bufferAll;
    }
    // As the popups do: Init, target, Load.
    void Start(const std::vector<uint8_t>& bytes) {
        player->Init();
        player->SetTargetComponent(target);
        player->Load(bytes);
    }
    // One engine frame, once the worker had its chance to finish the frame asked for.
    [[nodiscard]] bool Frame(double dt) {
        if (!test::WaitForGifWorker(*player, player->CurrentFrameNumber())) return false;
        game.RunFrames(1, dt);
        return true;
    }
    // The colour of the picture's first byte triple, or -1 without picture.
    int Shown() const {
        auto pic = target->picture();
        if (!pic) return -1;
        const auto& px = pic->image().rgba;
        return px[0] == 255 ? 0 : px[1] == 255 ? 1 : px[2] == 255 ? 2 : 3;
    }
};

// Which frame is on show over time: runs of (frame, seconds).
std::vector<std::pair<int, double>> Timeline(PlayerRig& rig, double seconds, double dt) {
    std::vector<std::pair<int, double>> runs;
    for (double t = 0; t < seconds; t += dt) {
        if (!rig.Frame(dt)) break;
        int s = rig.Shown();
        if (runs.empty() || runs.back().first != s)
            runs.push_back({s, dt});
        else
            runs.back().second += dt;
    }
    return runs;
}

TEST(AdGifPlayer, FramesShowForTheirDelaysAndLoop) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        PlayerRig rig(mode);
        rig.Start(ThreeFrames({10, 20, 30}));
        EXPECT_EQ(rig.player->State, GifPlayerState::Playing);
        auto runs = Timeline(rig, 1.3, 0.01);
        ASSERT_GE(runs.size(), 5u);  // the first engine frame already shows frame 1
        const double want[] = {0.1, 0.2, 0.3};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(runs[i].first, static_cast<int>(i));
            EXPECT_NEAR(runs[i].second, want[i], 0.0101) << "frame " << i;
        }
        EXPECT_EQ(runs[3].first, 0);  // the first frame again
        EXPECT_NEAR(runs[3].second, 0.1, 0.0101);
    }
}

TEST(AdGifPlayer, WithoutLoopStopsOnTheLastFrameAndPlayStartsOver) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        PlayerRig rig(mode);
        rig.player->Loop = false;
        rig.Start(ThreeFrames({10, 20, 30}));
        Timeline(rig, 1.0, 0.01);
        EXPECT_EQ(rig.player->State, GifPlayerState::Stopped);
        EXPECT_EQ(rig.Shown(), 2);
        Timeline(rig, 0.2, 0.01);
        EXPECT_EQ(rig.Shown(), 2);
        rig.player->Play();
        ASSERT_TRUE(rig.Frame(0.01));
        EXPECT_EQ(rig.Shown(), 0);
        EXPECT_EQ(rig.player->State, GifPlayerState::Playing);
    }
}

TEST(AdGifPlayer, AutoPlayOffShowsTheFirstFrameAndWaitsForPlay) {
    PlayerRig rig({"worker", true, false, false});
    rig.player->AutoPlay = false;
    rig.Start(ThreeFrames({10, 20, 30}));
    EXPECT_EQ(rig.player->State, GifPlayerState::Stopped);
    Timeline(rig, 0.5, 0.01);
    EXPECT_EQ(rig.Shown(), 0);
    EXPECT_EQ(rig.player->State, GifPlayerState::Stopped);
    rig.player->Play();
    Timeline(rig, 0.15, 0.01);
    EXPECT_EQ(rig.Shown(), 1);
}

TEST(AdGifPlayer, PlayAndPauseInTheWrongStateOnlyWarn) {
    PlayerRig rig;
    rig.Start(ThreeFrames({10, 20, 30}));  // AutoPlay already played
    rig.player->Play();
    EXPECT_TRUE(rig.game.log().Contains("Can't play GIF playback. State is: Playing"));
    rig.player->Pause();
    rig.player->Pause();
    EXPECT_TRUE(rig.game.log().Contains("Can't pause GIF is not playing. State is: Stopped"));
    for (const auto& [level, line] : rig.game.log().lines()) {
        if (line.starts_with("Can't pause GIF")) {
            EXPECT_EQ(level, LogLevel::Info);  // news, not a fault
        }
    }
    EXPECT_EQ(rig.player->State, GifPlayerState::Stopped);
}

TEST(AdGifPlayer, BadBytesFailOnceAndShowNothing) {
    PlayerRig rig({"worker", true, false, false});
    int errors = 0, ready = 0;
    rig.player->OnLoadError.Subscribe(rig.player, 1, [&] { ++errors; });
    rig.player->OnReady.Subscribe(rig.player, 2, [&] { ++ready; });
    const std::string text = "<html>not a picture</html>";
    rig.Start(std::vector<uint8_t>(text.begin(), text.end()));
    rig.game.RunFrames(5);
    EXPECT_EQ(rig.player->State, GifPlayerState::Error);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(rig.Shown(), -1);
    EXPECT_TRUE(rig.game.log().Contains("Error loading gif"));
}

// A delay under two hundredths (none given, or one) shows its frame for a tenth, as browsers do,
// so a file of zero delays puts a new frame up ten times a second, not at every engine frame.
TEST(AdGifPlayer, DelaysUnderTwoHundredthsShowForATenth) {
    struct Case {
        int delayCs;
        double seconds;
    } cases[] = {{0, 0.1}, {1, 0.1}, {2, 0.02}, {5, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayCs);
        PlayerRig rig;
        rig.Start(ThreeFrames({c.delayCs, c.delayCs, c.delayCs}));
        auto runs = Timeline(rig, 0.5, 0.01);
        ASSERT_GE(runs.size(), 3u);
        EXPECT_EQ(runs[0].first, 0);
        EXPECT_EQ(runs[1].first, 1);
        EXPECT_NEAR(runs[1].second, c.seconds, 0.011);
    }
    // One second of engine frames at 60 a second: ten canvases copied out, not sixty.
    PlayerRig rig;
    rig.Start(ThreeFrames(std::vector<int>(100, 0)));
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(rig.Frame(1.0 / 60));
    EXPECT_LE(rig.player->CurrentFrameNumber(), 11);
}

// However short its delays, a GIF shows no more of its screen a second than its budget: each
// shown frame is a whole canvas decoded onto the last one and copied out, so the frames of a
// large screen stay up longer, in their order, while a small one keeps its delays.
TEST(AdGifPlayer, AScreenShowsAtMostItsBudgetOfPixelsASecondWhateverItsDelays) {
    const double popup = 620.0 * 1102 / AdGifPlayer::kMaxCanvasPixelsPerSecond;
    const double largest = 2048.0 * 2048 / AdGifPlayer::kMaxCanvasPixelsPerSecond;
    struct Case {
        int delayCs, width, height;
        double seconds;
    } cases[] = {
        {2, 4, 3, 0.02},        {0, 4, 3, 0.1},           {50, 4, 3, 0.5},          {2, 620, 1102, popup},
        {5, 620, 1102, 0.05},   {2, 2048, 2048, largest}, {0, 2048, 2048, largest}, {50, 2048, 2048, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delayCs << " cs on " << c.width << " x " << c.height);
        EXPECT_NEAR(AdGifPlayer::ShownDelay(static_cast<float>(c.delayCs) / 100, c.width, c.height), c.seconds, 1e-4);
    }
    EXPECT_NEAR(largest, 0.2, 1e-6);  // the largest screen five times a second

    // Played in a popup: one second of engine frames puts up five frames of the largest screen
    // at two hundredths, in their order, where its delays would ask for fifty.
    PlayerRig rig({"worker", true, false, false});
    rig.target->SetSize(620, 1102);
    rig.Start(ThreeFrames(std::vector<int>(60, 2), 2048, 2048));
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(rig.Frame(1.0 / 60));
        if (shown.empty() || shown.back() != rig.Shown()) shown.push_back(rig.Shown());
    }
    EXPECT_LE(rig.player->CurrentFrameNumber(), 6);
    ASSERT_GE(shown.size(), 5u) << "the frames keep coming";
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(i % 3)) << "frame " << i;
}

// A screen larger than where it is drawn goes up at the drawn size, shrunk beside the frame, so
// each shown frame copies what the popup shows, not a whole canvas; cached frames stay whole.
TEST(AdGifPlayer, AScreenLargerThanItsTargetGoesUpAtTheTargetsSize) {
    struct Case {
        Mode mode;
        int width, height;
    } cases[] = {{kModes[0], 620, 1102}, {kModes[1], 620, 1102}, {kModes[3], 2048, 2048}};
    const auto bytes = ThreeFrames({10, 10, 10}, 2048, 2048);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.name);
        PlayerRig rig(c.mode);
        rig.target->SetSize(620, 1102);
        rig.Start(bytes);
        std::vector<int> shown;
        // Half a second: a frame of this screen stays up a fifth of one whatever its delay.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(rig.Frame(0.01));
            if (shown.empty() || shown.back() != rig.Shown()) shown.push_back(rig.Shown());
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
        ASSERT_TRUE(rig.target->picture());
        EXPECT_EQ(rig.target->picture()->width(), c.width);
        EXPECT_EQ(rig.target->picture()->height(), c.height);
    }
}

TEST(AdGifPlayer, InitAgainPlaysAnotherGifOfAnotherSize) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        PlayerRig rig(mode);
        rig.Start(ThreeFrames({10, 10, 10}, 4, 3));
        Timeline(rig, 0.25, 0.01);
        EXPECT_EQ(rig.Shown(), 2);
        // Green first this time, at another size.
        auto next = ThreeFrames({10, 10, 10, 10}, 6, 5);
        rig.Start(std::vector<uint8_t>(next));
        ASSERT_TRUE(rig.Frame(0.01));
        ASSERT_TRUE(rig.target->picture());
        EXPECT_EQ(rig.target->picture()->width(), 6);
        EXPECT_EQ(rig.target->picture()->height(), 5);
        EXPECT_EQ(rig.Shown(), 0);
        EXPECT_EQ(rig.player->Width(), 6);
        auto runs = Timeline(rig, 0.35, 0.01);  // it animates
        ASSERT_GE(runs.size(), 3u);
        EXPECT_EQ(runs[1].first, 1);
        EXPECT_EQ(runs[2].first, 2);
        EXPECT_EQ(rig.player->State, GifPlayerState::Playing);
    }
}

TEST(AdGifPlayer, AWorkerThatFinishedIsReplacedAndAnimates) {
    PlayerRig rig({"worker, buffered", true, true, true});
    rig.Start(ThreeFrames({10, 10, 10}));
    // The worker ends on its own time: wait for it in real time, not in game frames.
    ASSERT_TRUE(rig.game.AwaitOutside("the GIF worker to end", [&] { return !rig.player->HasDecodeThread(); }));
    rig.Start(ThreeFrames({10, 10, 10}));
    EXPECT_TRUE(rig.player->HasDecodeThread() || rig.player->FrameReady());
    auto runs = Timeline(rig, 0.45, 0.01);
    EXPECT_GE(runs.size(), 4u);
}

// A composited GIF: the frames depend on the ones before.
std::vector<uint8_t> LayeredGif() {
    gif::WriterFile f{.width = 8, .height = 6, .globalTable = {{10, 10, 10}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
    for (int i = 0; i < 5; ++i) {
        gif::WriterFrame fr;
        fr.left = i, fr.top = i % 3, fr.width = 4, fr.height = 3, fr.delayCs = 1;
        fr.disposal = i == 2 ? 2 : 1;
        fr.transparentIndex = 0;
        for (int k = 0; k < 12; ++k) fr.indexes.push_back(static_cast<uint8_t>((k + i) % 4));
        f.frames.push_back(fr);
    }
    return gif::WriteGif(f);
}

TEST(AdGifPlayer, EveryModeShowsTheDecodersFramesInTurn) {
    auto file = LayeredGif();
    // What the decoder alone gives, two passes of five frames.
    std::vector<std::vector<uint8_t>> want;
    {
        AdGifDecoder d;
        ASSERT_EQ(d.Read(file), AdGifDecoder::StatusOk);
        for (int i = 0; i < 5; ++i) {
            d.ReadNextFrame(false);
            want.emplace_back(d.GetCurrentFrame().Image.begin(), d.GetCurrentFrame().Image.end());
        }
    }
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        PlayerRig rig(mode);
        rig.Start(file);
        std::vector<std::vector<uint8_t>> got;
        uint64_t lastId = 0;
        for (int i = 0; i < 200 && got.size() < 10; ++i) {
            ASSERT_TRUE(rig.Frame(0.01));
            auto pic = rig.target->picture();
            if (pic && pic->id() != lastId) {
                lastId = pic->id();
                got.push_back(pic->image().rgba);
            }
        }
        ASSERT_EQ(got.size(), 10u);
        // Later passes are composited onto the last frame when they come from the decoder,
        // so only the first pass is exact in every mode.
        for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(got[i] == want[i]) << "frame " << i;
        if (mode.cache) {
            for (size_t i = 5; i < 10; ++i) EXPECT_TRUE(got[i] == want[i - 5]) << "cached frame " << i;
        }
    }
}

TEST(AdGifPlayer, TargetsDrawTheRowsFlipped) {
    PlayerRig rig;
    rig.Start(ThreeFrames({10}));
    ASSERT_TRUE(rig.Frame(0.01));
    EXPECT_TRUE(rig.target->flipRows);

    test::TestGame game;
    GameObject* obj = game.engine().CreateObject("GifSprite");
    auto* sprite = obj->AddComponent<Sprite>();
    sprite->SetSize(40, 30);
    auto* player = obj->AddComponent<AdGifPlayer>();
    player->UseThreadedDecoder = false;
    player->Init();
    player->Load(ThreeFrames({10, 10}));
    game.RunFrames(1, 0.01);
    EXPECT_EQ(sprite->spriteName(), AdGifPlayer::kSpriteName);
    ASSERT_TRUE(sprite->picture());
    EXPECT_EQ(sprite->picture()->width(), 4);
    EXPECT_EQ(sprite->width(), 40);  // the drawn size stays
    EXPECT_TRUE(sprite->flipRows);
}

TEST(AdGifPlayer, LoadsAFileByNameFromItsFolder) {
    PlayerRig rig;
    auto file = ThreeFrames({10, 10, 10});
    std::ofstream(rig.game.dataDir() / "ad.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    rig.player->FileName = "ad.gif";
    rig.player->Path = GifPath::PersistentDataPath;
    rig.player->Init();
    ASSERT_TRUE(rig.Frame(0.01));
    EXPECT_EQ(rig.player->State, GifPlayerState::Playing);
    EXPECT_EQ(rig.Shown(), 0);

    rig.player->FileName = "missing.gif";
    rig.player->Init();
    EXPECT_EQ(rig.player->State, GifPlayerState::Error);
    EXPECT_TRUE(rig.game.log().Contains("File load error.\n"));
}

TEST(AdGifPlayer, DestroyingAPlayerStopsItsWorker) {
    PlayerRig rig({"worker", true, false, false});
    rig.Start(ThreeFrames({1, 1, 1}));
    ASSERT_TRUE(rig.Frame(0.01));
    EXPECT_TRUE(rig.player->HasDecodeThread());
    Destroy(rig.obj);
    rig.game.RunFrames(2);
    EXPECT_EQ(rig.game.engine().Find("GifPicture"), nullptr);
}

TEST(AdGifPlayer, AFileOfManyTinyFramesOnALargeScreenIsNotCachedWhole) {
    // About a kilobyte: 48 one-pixel frames on a 600x500 screen. Cached whole, each frame is a
    // 1.2 MB canvas (58 MB in all); past the cache's budget the player decodes as it plays.
    gif::WriterFile f{.width = 600, .height = 500, .globalTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}}};
    for (int i = 0; i < 48; ++i) {
        gif::WriterFrame fr;
        fr.left = 0, fr.top = 499, fr.width = 1, fr.height = 1, fr.delayCs = 1;  // the first byte's pixel
        fr.indexes = {static_cast<uint8_t>(i % 3)};
        f.frames.push_back(fr);
    }
    const auto bytes = gif::WriteGif(f);
    ASSERT_LT(bytes.size(), 1400u);
    for (const Mode& mode : kModes) {
        if (!mode.cache) continue;
        SCOPED_TRACE(mode.name);
        test::PeakMemory peak;
        PlayerRig rig(mode);
        rig.Start(bytes);
        std::set<int> shown;
        for (int i = 0; i < 120; ++i) {
            ASSERT_TRUE(rig.Frame(0.01));
            shown.insert(rig.Shown());
        }
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps every freed frame picture in its quarantine, so only the plain
        // build sees the peak; both see the cache dropped. Its least budget and a few canvases
        // come to some 9 MiB on a fresh heap (under 8 only while freed memory of the writer
        // stayed resident); a quarter of the frames cached whole.
        EXPECT_LT(peak.RiseKiB(), 16 * 1024);
#endif
        EXPECT_FALSE(rig.player->Caching());
        EXPECT_EQ(shown, (std::set<int>{0, 1, 2}));  // it still plays every colour
    }
    // A short loop fits its budget and stays cached.
    PlayerRig small(kModes[3]);
    small.Start(ThreeFrames({10, 20, 30}));
    ASSERT_TRUE(small.Frame(0.01));
    EXPECT_TRUE(small.player->Caching());
}

// A small file claiming a large screen, one pixel per frame and no delay: every shown frame is
// a new whole-canvas picture that the painter uploads. Drawn every frame, the player and the
// painter keep a few canvases between them, not one per frame shown; a screen larger than any
// ad can use is refused before a canvas of it is made.
TEST(AdGifPlayer, OnePixelFramesOnAHugeScreenKeepAFewCanvasesWhileDrawn) {
    struct Case {
        int side;
        bool plays;
    } cases[] = {{2048, true}, {4096, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        gif::WriterFile f{.width = c.side, .height = c.side, .globalTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}}};
        for (int i = 0; i < 2000; ++i) {
            gif::WriterFrame fr;
            fr.left = 0, fr.top = c.side - 1, fr.width = 1, fr.height = 1;  // the first byte's pixel
            fr.indexes = {static_cast<uint8_t>(i % 3)};
            f.frames.push_back(fr);
        }
        const auto bytes = gif::WriteGif(f);
        ASSERT_LT(bytes.size(), size_t{64} << 10);
        AdGifDecoder probe;
        ASSERT_EQ(probe.Read(bytes), AdGifDecoder::StatusOk);  // the claim itself is one data could hold

        test::PeakMemory peak;
        PlayerRig rig(kModes[1]);  // the popups' player: on its worker, no cache
        rig.target->SetSize(620, 1102);
        rig.Start(bytes);
        EXPECT_EQ(rig.player->State != GifPlayerState::Error, c.plays);
        auto* ui = rig.game.engine().GetService<UISystem>();
        ASSERT_TRUE(ui);
        std::set<int> shown;
        // Long enough for three frames of the larger screen, each up a fifth of a second.
        for (int i = 0; i < 55; ++i) {
            if (rig.player->State != GifPlayerState::Error)
                ASSERT_TRUE(rig.Frame(0.01));
            else
                rig.game.RunFrames(1, 0.01);  // no worker frame to wait for
            ASSERT_TRUE(ui->RenderScreen());
            shown.insert(rig.Shown());
        }
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps freed pictures in its quarantine: only the plain build sees the peak.
        EXPECT_LT(peak.RiseKiB(), 256 * 1024);
#endif
        if (c.plays) {
            EXPECT_EQ(shown, (std::set<int>{0, 1, 2}));
        }
    }
}

}  // namespace
}  // namespace hl
