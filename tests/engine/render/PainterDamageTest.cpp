// The painter draws again only what changed since the last frame, and takes what it worked out
// for a command from the last frame's like command. Frame by frame, on the game's own size and
// in a letterboxed target, its pixels must be those of a painter that never drew (but for the
// rounding of see-through pixels its scaled copies tint, up to 3), and to the bit those of the same
// painter drawing the frame whole (told to forget the target's pixels, so both keep the same
// scaled copies); and a screen that takes only the rectangles it says it drew must show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/OffscreenTarget.h"
#include "tests/engine/render/PainterPictures.h"
#include "tests/engine/render/SdlRefusal.h"

namespace hl {
namespace {

using test::Pattern;
using test::Put;
using test::Uniform;

const Rect kScreen{-360, -640, 720, 1280};

struct Scene {
    PicturePtr room = Pattern(96, 96, true);
    PicturePtr sprite = Pattern(96, 96, false);
    PicturePtr glyph = Pattern(12, 16, false);
    PicturePtr black = Uniform(4, 4, 0, 0, 0);
    PicturePtr window = Pattern(64, 80, true);
    PicturePtr sheet = Pattern(640, 1120, true);
    // A rounded box: patterned corners 9x7, sides and middle one pixel, stretched.
    PicturePtr box = [] {
        PictureSlices slices{{0, 9, 51, 60}, {0, 7, 33, 40}, {}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                slices.pieces.push_back(Pattern(column == 1 ? 1 : 9, row == 1 ? 1 : 7, false));
        return Picture::MakeSliced(60, 40, std::move(slices));
    }();

    // The room behind everything: an opaque background and a few pictures on it.
    void Room(DrawList& l) const {
        l.commands.push_back(Put(room, kScreen));
        l.commands.push_back(Put(sprite, {-300, 200, 96, 96}));
        l.commands.push_back(Put(sprite, {100, -500, 200, 150}, {1, 0.8f, 0.8f, 1}));
    }
    // A popup over a half-black dimmer, its window size given.
    void Popup(DrawList& l, float w, float h) const {
        l.commands.push_back(Put(black, kScreen, {0, 0, 0, 0.5f}));
        l.commands.push_back(Put(window, {-w / 2, -h / 2, w, h}));
        l.commands.push_back(Put(sprite, {-w / 4, -h / 4, w / 2, h / 2}, {0.9f, 0.9f, 1, 0.9f}));
    }
    // The title's strip: opaque panels scrolling under a dimmer and a popup whose picture, a part
    // of a larger one, hides most of them; a small picture whose part runs past its edge (SDL
    // stretches what is left of it) lies over a panel too.
    static constexpr Rect kPopupPicture{-310, -550, 620, 1100};
    void StripUnderPopup(DrawList& l, int t) const {
        Room(l);
        for (int i = 0; i < 4; ++i) l.commands.push_back(Put(window, {-350.f + 240 * i - 9 * t, -150, 220, 340}));
        l.commands.push_back(Put(black, kScreen, {0, 0, 0, 0.5f}));
        DrawCommand part = Put(sheet, kPopupPicture);
        part.source = {10, 10, 620, 1100};
        l.commands.push_back(part);
        DrawCommand past = Put(room, {320, -120, 64, 48});
        past.source = {60, 60, 64, 48};
        l.commands.push_back(past);
    }
};

struct Case {
    const char* name;
    int frames;
    std::function<DrawList(const Scene&, int)> frame;
    bool partly = true;  // most frames draw only a part again
};

std::vector<Case> Cases() {
    std::vector<Case> out;
    out.push_back({"a widget moving behind a popup", 24, [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       l.commands.push_back(Put(s.sprite, {-330.f + 7 * t, -100, 96, 96}));
                       s.Popup(l, 500, 600);
                       return l;
                   }});
    out.push_back({"petals drifting in far corners, one of them scaled as it grows, behind a popup", 24,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       l.commands.push_back(Put(s.glyph, {-350.f + 2 * t, 600.f - 5 * t, 12, 16}));
                       l.commands.push_back(Put(s.glyph, {330, -620.f + 4 * t, 18.f + t, 24.f + t}));
                       l.commands.push_back(Put(s.sprite, {200, 500.f - 3 * t, 96, 96}, {1, 1, 1, 0.7f}));
                       s.Popup(l, 500, 600);
                       return l;
                   }});
    out.push_back({"a sprite passing over still pictures SDL scales as it draws: cut by a clip, upside down", 24,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       DrawCommand cut = Put(s.sprite, {-300, -200, 500, 430});
                       cut.clipped = true;
                       cut.clip = {-250, -150, 400, 330};  // never scaled once: the clip cuts it
                       l.commands.push_back(cut);
                       DrawCommand flipped = Put(s.sprite, {-200, 300, 250, 200}, {1, 0.9f, 0.9f, 1});
                       flipped.flipY = true;
                       l.commands.push_back(flipped);
                       l.commands.push_back(Put(s.glyph, {-320.f + 25 * t, 20.f + 12 * t, 24, 32}));
                       return l;
                   }});
    out.push_back({"a popup opening, holding still and closing", 40,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       float size = t < 5 ? 0 : t < 15 ? 60.f + 44 * (t - 5) : t < 30 ? 500 : t < 35 ? 500.f - 90 * (t - 29) : 0;
                       if (size > 0) s.Popup(l, size, size * 1.2f);
                       return l;
                   },
                   false});
    out.push_back({"tweens: alpha, position, size within a clip, and a picture upside down", 30,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       l.commands.push_back(Put(s.sprite, {-200, 300, 150, 150}, {1, 1, 1, 0.03f * t}));
                       l.commands.push_back(Put(s.sprite, {-350.f + 11 * t, -300, 130, 110}));
                       DrawCommand grow = Put(s.window, {0, 0, 80.f + 6 * t, 90.f + 5 * t});
                       grow.clipped = true;
                       grow.clip = {20, 20, 150, 150};  // cuts the picture once it grows
                       l.commands.push_back(grow);
                       DrawCommand flipped = Put(s.sprite, {-100, -600.f + 9 * t, 96, 96});
                       flipped.flipY = true;
                       l.commands.push_back(flipped);
                       return l;
                   },
                   false});
    out.push_back({"a label typing in a clipped panel behind a popup, then a frame like the last", 26,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       for (int i = 0; i < std::min(t, 24); ++i) {
                           DrawCommand g = Put(s.glyph, {-320.f + 13 * (i % 12), 420.f - 18 * (i / 12), 12, 16});
                           g.clipped = true;
                           g.clip = {-330, 390, 140, 50};
                           l.commands.push_back(g);
                       }
                       s.Popup(l, 400, 300);
                       return l;
                   }});
    out.push_back({"rounded boxes: still ones, one sliding, one growing, one coming and going, in a scroll view's clip", 24,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.Room(l);
                       for (int i = 0; i < 5; ++i) l.commands.push_back(Put(s.box, {-340, 500.f - 90 * i, 300, 70}));
                       l.commands.push_back(Put(s.box, {-300.f + 9 * t, 0, 200, 120}, {1, 1, 1, 0.8f}));
                       if (t % 6 < 3) l.commands.push_back(Put(s.box, {100, 300, 180, 90}));
                       DrawCommand grow = Put(s.box, {0, -400, 100.f + 7 * t, 60.f + 3 * t});
                       grow.clipped = true;
                       grow.clip = {-20, -420, 260, 150};
                       l.commands.push_back(grow);
                       l.commands.push_back(Put(s.glyph, {-320.f + 25 * t, -300.f + 20 * t, 24, 32}));
                       return l;
                   }});
    out.push_back({"a strip scrolling under a dimmer and a popup's picture that hides most of it", 24,
                   [](const Scene& s, int t) {
                       DrawList l;
                       s.StripUnderPopup(l, t);
                       return l;
                   }});
    // Commands that keep their place over a popup while one thing of theirs changes every few
    // frames: a frame that takes the last one's working for such a command shows the last
    // frame's way of it.
    auto inPlace = [&out](const char* name, std::function<void(const Scene&, int, DrawList&)> changing) {
        out.push_back({name, 18, [changing](const Scene& s, int t) {
                           DrawList l;
                           s.Room(l);
                           s.Popup(l, 300, 200);
                           changing(s, t / 3, l);
                           return l;
                       }});
    };
    inPlace("a picture and a fill changing only their tint", [](const Scene& s, int k, DrawList& l) {
        const Color tints[] = {{1, 1, 1, 1}, {1, 0.4f, 0.4f, 1}, {0.3f, 1, 0.6f, 1}};
        l.commands.push_back(Put(s.sprite, {-300, -300, 150, 150}, tints[k % 3]));
        l.commands.push_back(Put(s.window, {100, -300, 64, 80}, tints[(k + 1) % 3]));
        l.commands.push_back(Put(nullptr, {-300, 350, 120, 60}, tints[(k + 2) % 3]));
    });
    inPlace("a picture and a fill changing only their alpha", [](const Scene& s, int k, DrawList& l) {
        const float alphas[] = {1, 0.55f, 0.2f};
        l.commands.push_back(Put(s.sprite, {-300, -300, 150, 150}, {1, 1, 1, alphas[k % 3]}));
        l.commands.push_back(Put(s.window, {100, -300, 64, 80}, {1, 1, 1, alphas[(k + 1) % 3]}));
        l.commands.push_back(Put(nullptr, {-300, 350, 120, 60}, {0.2f, 0.5f, 0.9f, alphas[(k + 2) % 3]}));
    });
    inPlace("a picture changing only its clip", [](const Scene& s, int k, DrawList& l) {
        const Rect clips[] = {{-320, -320, 200, 200}, {-280, -260, 60, 90}, {-330, -200, 150, 40}};
        DrawCommand cut = Put(s.sprite, {-300, -300, 150, 150});
        cut.clipped = true;
        cut.clip = clips[k % 3];
        l.commands.push_back(cut);
        DrawCommand plain = Put(s.window, {100, -300, 128, 160});
        plain.clipped = k % 2 == 1;
        plain.clip = {120, -280, 50, 50};
        l.commands.push_back(plain);
    });
    inPlace("a picture changing only the part of it shown", [](const Scene& s, int k, DrawList& l) {
        const Rect parts[] = {{0, 0, 64, 80}, {200, 300, 64, 80}, {500, 900, 64, 80}};
        DrawCommand part = Put(s.sheet, {-300, -300, 64, 80});
        part.source = parts[k % 3];
        l.commands.push_back(part);
        DrawCommand scaled = Put(s.sheet, {100, -300, 150, 120});
        scaled.source = parts[(k + 1) % 3];
        l.commands.push_back(scaled);
    });
    inPlace("a place showing another picture", [](const Scene& s, int k, DrawList& l) {
        const PicturePtr pictures[] = {s.sprite, s.window, s.black};
        l.commands.push_back(Put(pictures[k % 3], {-300, -300, 96, 96}));
        l.commands.push_back(Put(pictures[(k + 1) % 3], {100, -300, 150, 130}, {1, 0.8f, 0.8f, 1}));
    });
    inPlace("a picture turned upside down and back", [](const Scene& s, int k, DrawList& l) {
        DrawCommand flipped = Put(s.sprite, {-300, -300, 96, 96});
        flipped.flipY = k % 2 == 1;
        l.commands.push_back(flipped);
        DrawCommand scaled = Put(s.window, {100, -300, 150, 130});
        scaled.flipY = k % 2 == 0;
        l.commands.push_back(scaled);
    });
    return out;
}

// The most a byte of one differs from the same byte of the other.
int WorstDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 255;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

int Differing(const Image& a, const Image& b) {
    // Bytes through pointers and whole equal rows skipped: indexing the vectors checked each
    // byte and was most of these tests' time.
    if (a.width != b.width || a.height != b.height) return static_cast<int>(std::max(a.rgba.size(), b.rgba.size()));
    const size_t row = static_cast<size_t>(a.width) * 4;
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        const uint8_t* p = a.At(0, y);
        const uint8_t* q = b.At(0, y);
        if (std::memcmp(p, q, row) == 0) continue;
        for (size_t i = 0; i < row; ++i) n += p[i] != q[i];
    }
    return n;
}

// One case at one window size each, so ctest runs them side by side: the game's own size, and
// a letterboxed window.
const std::pair<int, int> kSizes[] = {{720, 1280}, {900, 1300}};

class PainterDamageCases : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PainterDamageCases, DrawingWhatChangedGivesThePixelsOfAWholeFrame) {
    const Scene scene;
    const auto [w, h] = kSizes[std::get<0>(GetParam())];
    const Case c = Cases()[static_cast<size_t>(std::get<1>(GetParam()))];
    auto partly = OffscreenTarget::Open(w, h);
    auto whole = OffscreenTarget::Open(w, h);
    ASSERT_TRUE(partly && whole);
    int partFrames = 0;
    // What a window shows that takes only the rectangles drawn again from each frame.
    Image shown(w, h);
    for (int t = 0; t < c.frames; ++t) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h) + ", frame " +
                     std::to_string(t));
        const DrawList list = c.frame(scene, t);
        partly->Present(list);
        const Image drawn = partly->ReadImage();
        // A painter that never drew: nothing of an earlier frame reaches its pixels. It has no
        // scaled copies yet, so a see-through pixel it tints as SDL draws rounds by up to 2 (3
        // where two such pixels meet).
        auto fresh = OffscreenTarget::Open(w, h);
        fresh->Present(list);
        ASSERT_LE(WorstDifference(drawn, fresh->ReadImage()), 3) << "a frame showed what an earlier one was";
        // The same working drawn whole, to the bit: what changed was all drawn again.
        whole->painter().Invalidate();
        whole->Present(list);
        ASSERT_EQ(Differing(drawn, whole->ReadImage()), 0) << "a change was not drawn again";
        int pixels = 0;
        for (const SdlPainter::Area& a : partly->painter().lastRedrawnAreas()) {
            pixels += a.w * a.h;
            for (int y = a.y; y < a.y + a.h; ++y)
                std::copy(drawn.At(a.x, y), drawn.At(a.x, y) + 4 * a.w, shown.At(a.x, y));
        }
        EXPECT_EQ(pixels, partly->painter().lastRedrawnPixels());
        ASSERT_EQ(Differing(shown, drawn), 0) << "the rectangles said to be drawn again miss a change";
        partFrames += partly->painter().lastRedrawnPixels() < w * h / 2;
    }
    if (c.partly) {
        EXPECT_GT(partFrames, c.frames / 2) << c.name;
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, int>>& param) {
    const std::pair<int, int> size = kSizes[std::get<0>(param.param)];
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_case" + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(Frames, PainterDamageCases,
                         testing::Combine(testing::Range(0, 2), testing::Range(0, static_cast<int>(Cases().size()))), CaseName);

TEST(PainterDamageTest, AFrameLikeTheLastDrawsNothingAndForgettingDrawsItWhole) {
    const Scene scene;
    auto target = OffscreenTarget::Open(720, 1280);
    DrawList list;
    scene.Room(list);
    scene.Popup(list, 300, 300);
    target->Present(list);
    EXPECT_EQ(target->painter().lastRedrawnPixels(), 720 * 1280);
    // A few frames make the scaled copies and keep the backdrop, then nothing is left to draw.
    int frames = 1;
    for (; frames < 6 && target->painter().lastRedrawnPixels() > 0; ++frames) target->Present(list);
    EXPECT_LT(frames, 6);
    target->Present(list);
    EXPECT_EQ(target->painter().lastRedrawnPixels(), 0);
    target->painter().Invalidate();
    target->Present(list);
    EXPECT_EQ(target->painter().lastRedrawnPixels(), 720 * 1280);
}

// A still list draws nothing, frame after frame, yet keeps what it shows alive and lets go of the
// rest as a moving one does: a scaled copy it draws outlives the stretch a copy is kept unused,
// a copy of an earlier size does not, and a picture dropped while the list holds still is freed
// in the next frame.
TEST(PainterDamageTest, AStillListKeepsItsScaledCopiesAndFreesWhatWasDropped) {
    const Scene scene;
    auto target = OffscreenTarget::Open(720, 1280);
    ASSERT_TRUE(target);
    SdlPainter& painter = target->painter();
    PicturePtr dropped = Pattern(20, 20, false);
    DrawList earlier;
    scene.Room(earlier);
    earlier.commands.push_back(Put(scene.sprite, {-200, -200, 300, 250}));
    earlier.commands.push_back(Put(dropped, {0, 0, 20, 20}));
    for (int frame = 0; frame < 4; ++frame) target->Present(earlier);
    DrawList still;
    scene.Room(still);
    still.commands.push_back(Put(scene.sprite, {-200, -200, 310, 260}));
    for (int frame = 0; frame < 4; ++frame) target->Present(still);
    const size_t copies = painter.scaledTextures(), textures = painter.cachedTextures();
    ASSERT_GT(copies, 1u);
    earlier.Clear();
    dropped.reset();
    target->Present(still);
    EXPECT_EQ(painter.lastRedrawnPixels(), 0);
    EXPECT_EQ(painter.cachedTextures(), textures - 1);
    for (int frame = 0; frame < 40; ++frame) target->Present(still);
    EXPECT_EQ(painter.lastRedrawnPixels(), 0);
    EXPECT_EQ(painter.scaledTextures(), copies - 1);
    // Moving on, the still picture is drawn with the copy it kept.
    still.commands.push_back(Put(scene.glyph, {300, 600, 12, 16}));
    target->Present(still);
    EXPECT_EQ(painter.scaledTextures(), copies - 1);
    const Image drawn = target->ReadImage();
    painter.Invalidate();
    target->Present(still);
    EXPECT_EQ(Differing(drawn, target->ReadImage()), 0);
}

// A picture whose texture the renderer refused (out of memory) is left out of its frame, and
// asked for again while the screen holds still: once it is made it is drawn, as a painter that
// never met the refusal draws it. It may come with the screen's first frame, or alone onto a
// screen that stood still, where the frame that leaves it out changes nothing else.
TEST(PainterDamageTest, APictureTheRendererRefusedIsAskedForAgainWhileTheScreenHoldsStill) {
    const Scene scene;
    for (bool aloneOntoAStillScreen : {false, true}) {
        SCOPED_TRACE(aloneOntoAStillScreen ? "alone onto a still screen" : "with the first frame");
        auto target = OffscreenTarget::Open(720, 1280);
        ASSERT_TRUE(target);
        DrawList list;
        scene.Room(list);
        if (aloneOntoAStillScreen)
            for (int frame = 0; frame < 6; ++frame) target->Present(list);
        // A size no other picture of the frame has, so only its texture is refused.
        PicturePtr refused = Pattern(211, 197, true);
        list.commands.push_back(Put(refused, {-100, -100, 211, 197}));
        {
            test::SdlRefusal refusal(211 * 197 * 4);
            target->Present(list);
            ASSERT_EQ(refusal.refused(), 1);
        }
        EXPECT_TRUE(target->painter().lacksPictures());
        // The frames a still screen draws: each the last one's list (the painter that never met
        // the refusal draws as many, so both draw with the same scaled copies).
        auto fresh = OffscreenTarget::Open(720, 1280);
        for (int frame = 0; frame < 40; ++frame) {
            target->Present(list);
            fresh->Present(list);
        }
        EXPECT_FALSE(target->painter().lacksPictures());
        EXPECT_EQ(Differing(target->ReadImage(), fresh->ReadImage()), 0) << "the refused picture never came";
        target->Present(list);
        EXPECT_EQ(target->painter().lastRedrawnPixels(), 0) << "a frame like the last, once it came, draws nothing";
    }
}

// What moves under an unchanged opaque picture is not drawn again: only the strip's parts beside
// the popup's picture are.
TEST(PainterDamageTest, WhatChangesUnderAnOpaquePictureIsNotDrawnAgain) {
    const Scene scene;
    auto target = OffscreenTarget::Open(720, 1280);
    ASSERT_TRUE(target);
    const Viewport vp = target->viewport();
    const SdlPainter::Area hidden{static_cast<int>(vp.PixelX(Scene::kPopupPicture.x)),
                                  static_cast<int>(vp.PixelY(Scene::kPopupPicture.y + Scene::kPopupPicture.h)),
                                  static_cast<int>(Scene::kPopupPicture.w), static_cast<int>(Scene::kPopupPicture.h)};
    for (int t = 0; t < 12; ++t) {
        DrawList list;
        scene.StripUnderPopup(list, t);
        target->Present(list);
        // The first frames draw whole while the scaled copies are made.
        if (t < 3) continue;
        EXPECT_GT(target->painter().lastRedrawnPixels(), 0) << "frame " << t;
        for (const SdlPainter::Area& a : target->painter().lastRedrawnAreas()) {
            const bool apart = a.x + a.w <= hidden.x || a.x >= hidden.x + hidden.w || a.y + a.h <= hidden.y ||
                               a.y >= hidden.y + hidden.h;
            EXPECT_TRUE(apart) << "frame " << t << " drew " << a.x << "," << a.y << " " << a.w << "x" << a.h;
        }
    }
}

// A scene's fade: the black over a still room changes every frame, and the room comes from the
// kept pixels under it; each frame is what a painter that never saw the room draws (but for the
// rounding of see-through pixels scaled once, up to 2).
TEST(PainterDamageTest, AFadeOverAStillRoomGivesThePixelsOfAFreshPainter) {
    const Scene scene;
    auto fading = OffscreenTarget::Open(720, 1280);
    ASSERT_TRUE(fading);
    for (int t = 0; t < 12; ++t) {
        DrawList list;
        scene.Room(list);
        list.commands.push_back(Put(scene.black, kScreen, {0, 0, 0, 1 - t / 12.f}));
        fading->Present(list);
        auto fresh = OffscreenTarget::Open(720, 1280);
        fresh->Present(list);
        const Image got = fading->ReadImage(), expected = fresh->ReadImage();
        int worst = 0;
        for (size_t i = 0; i < got.rgba.size(); ++i) worst = std::max(worst, std::abs(got.rgba[i] - expected.rgba[i]));
        ASSERT_LE(worst, 2) << "frame " << t;
    }
}

}  // namespace
}  // namespace hl
