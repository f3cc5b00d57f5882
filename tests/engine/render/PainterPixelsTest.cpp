// The painter's short cuts (copies without blending, fills for one-colour pictures, pictures
// scaled once, skipping what is hidden) against the plain way of drawing: every command
// blended and scaled by SDL on every frame. The pixels must be the same, but for the rounding
// of SDL's fast blend noted per case.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/render/PainterPictures.h"
#include "tests/support/PlainDrawing.h"

namespace hl {
namespace {

using test::Pattern;
using test::Put;
using test::Uniform;

// The plain way, on the RGBA surface the offscreen target used to have.
Image DrawPlainly(const DrawList& list) {
    test::PlainDrawing plain;
    plain.Draw(list);
    return plain.Read();
}

struct PixelCase {
    const char* name;
    DrawList list;
    // Once scaled and tinted, a see-through picture is copied with SDL's fast blend of untinted
    // pictures, which rounds by up to 2 where a pixel is partly transparent (3 where two such pixels meet); the target's own
    // format reaches that blend too where see-through pictures overlap translucent ones.
    int roundingOnceScaled = 0;
};

std::vector<PixelCase> PixelCases() {
    const Rect screen{-360, -640, 720, 1280};
    auto bg = Uniform(4, 4, 255, 255, 255);
    auto opaque = Pattern(96, 96, true);
    auto clear = Pattern(96, 96, false);
    std::vector<PixelCase> out;
    out.push_back({"tinted one-colour background, opaque picture scaled up, and down",
                   {{Put(bg, screen, {1, 0.95f, 0.96f, 1}), Put(opaque, {-280, -230, 560, 700}),
                     Put(opaque, {100, 300, 61, 47}, {0.5f, 0.7f, 1, 1})}}});
    out.push_back({"black dimmer at half alpha, then pictures with see-through pixels",
                   {{Put(opaque, screen), Put(bg, screen, {0, 0, 0, 0.5f}),
                     Put(clear, {-300, 300, 600, 200}, {0.94f, 0.38f, 0.57f, 1}),
                     Put(clear, {-300, -240, 600, 480}, {1, 1, 1, 0.8f}), Put(clear, {-300, -240, 600, 480}),
                     Put(clear, {-100, -600, 96, 96}),
                     Put(clear, {0, -600, 96, 96}, {1, 1, 1, 0.6f})}},
                   3});
    out.push_back({"a translucent coloured dimmer and a translucent one-colour picture unscaled",
                   {{Put(opaque, screen), Put(bg, screen, {0.99f, 0.89f, 0.92f, 0.95f}),
                     Put(Uniform(40, 40, 200, 100, 50, 128), {-20, -20, 40, 40})}},
                   2});
    {
        DrawList l{{Put(bg, screen, {0.2f, 0.3f, 0.4f, 1})}};
        l.commands.push_back(Put(opaque, {-400, -100, 300, 300}));  // past the left edge
        l.commands.push_back(Put(clear, {250, 500, 300, 300}, {1, 0.5f, 0.5f, 1}));  // past the top right
        DrawCommand part = Put(clear, {-100, 0, 150, 90}, {0.8f, 0.8f, 1, 1});
        part.source = {10, 20, 50, 30};
        l.commands.push_back(part);
        DrawCommand clipped = Put(opaque, {0, -300, 250, 250});
        clipped.clipped = true;
        clipped.clip = {50, -250, 100, 100};  // cuts through the picture
        l.commands.push_back(clipped);
        DrawCommand within = Put(clear, {-300, -500, 120, 120}, {1, 1, 1, 0.9f});
        within.clipped = true;
        within.clip = {-320, -520, 200, 200};  // holds all of it
        l.commands.push_back(within);
        DrawCommand solid;
        solid.dest = {-50, 400, 100, 60};
        solid.color = {0.3f, 0.6f, 0.9f, 0.5f};
        l.commands.push_back(solid);
        solid.dest = {60, 400, 100, 60};
        solid.color = {0.9f, 0.6f, 0.3f, 1};
        l.commands.push_back(solid);
        l.commands.push_back(Put(opaque, {-360, 540, 720, 100}, {1, 1, 1, 0}));  // invisible
        out.push_back({"edges, parts, clips, solid quads and an invisible command", std::move(l), 2});
    }
    out.push_back({"a black dimmer alone, and an untinted see-through picture unscaled",
                   {{Put(opaque, screen), Put(bg, screen, {0, 0, 0, 0.5f}), Put(clear, {-100, -600, 96, 96})}}});
    return out;
}

TEST(PainterPixelsTest, ShortCutsDrawThePixelsOfThePlainWay) {
    for (PixelCase& c : PixelCases()) {
        Image expected = DrawPlainly(c.list);
        auto target = OffscreenTarget::Open(720, 1280);
        ASSERT_TRUE(target);
        // The first frame scales on the fly, later ones copy the pictures scaled once.
        for (int frame = 0; frame < 3; ++frame) {
            target->Present(c.list);
            Image got = target->ReadImage();
            int differing = 0, worst = 0;
            for (size_t i = 0; i < got.rgba.size(); ++i) {
                int d = std::abs(got.rgba[i] - expected.rgba[i]);
                differing += d != 0;
                worst = std::max(worst, d);
            }
            if (c.roundingOnceScaled == 0)
                EXPECT_EQ(differing, 0) << c.name << ", frame " << frame << ": worst " << worst;
            else
                EXPECT_LE(worst, c.roundingOnceScaled) << c.name << ", frame " << frame;
        }
    }
}

// The desktop window asks for smooth scaling; pictures scaled once are smoothed the same way.
TEST(PainterPixelsTest, SmoothScalingToo) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Rect screen{-360, -640, 720, 1280};
    auto opaque = Pattern(96, 96, true);
    auto clear = Pattern(96, 96, false);
    DrawList list{{Put(opaque, screen), Put(opaque, {-280, -230, 330, 420}, {0.5f, 0.7f, 1, 1}),
                   Put(clear, {0, 0, 300, 200}, {1, 0.5f, 0.5f, 1}), Put(clear, {250, 500, 300, 300})}};
    Image expected = DrawPlainly(list);
    auto target = OffscreenTarget::Open(720, 1280);
    for (int frame = 0; frame < 3; ++frame) {
        target->Present(list);
        Image got = target->ReadImage();
        int worst = 0;
        for (size_t i = 0; i < got.rgba.size(); ++i) worst = std::max(worst, std::abs(got.rgba[i] - expected.rgba[i]));
        EXPECT_LE(worst, 2) << "frame " << frame;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

// A sliced picture's pieces tile its rectangle: at any scale, anywhere on the target, they
// cover exactly the pixels the whole picture would, each once (a gap or an overlap shows in
// the translucent tint).
TEST(PainterPixelsTest, ASlicedPictureCoversWhatItsWholeCoversAtAnyScale) {
    // Pieces of one colour: corners 7x5, sides and middle one pixel, stretched.
    auto piece = [](int w, int h) { return Uniform(w, h, 40, 160, 220); };
    PictureSlices slices{{0, 7, 93, 100}, {0, 5, 55, 60}, {}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) slices.pieces.push_back(piece(column == 1 ? 1 : 7, row == 1 ? 1 : 5));
    PicturePtr sliced = Picture::MakeSliced(100, 60, std::move(slices));
    PicturePtr whole = piece(100, 60);
    const Rect dests[] = {{-50, -30, 100, 60},           {-49.7f, 10.3f, 100.6f, 61.3f}, {-403.2f, 600.6f, 77.7f, 91.9f},
                          {120.25f, -700, 333, 129.5f}, {-10, -10, 13, 9}};
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{787, 1399}, std::pair{500, 911}, std::pair{1000, 1280}})
        for (const Rect& dest : dests)
            for (bool cut : {false, true}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(dest.x) + "," +
                             std::to_string(dest.y) + (cut ? ", clipped through" : ""));
                // The clip crosses the box, as a scroll view's edge passes over it.
                DrawCommand box = Put(sliced, dest, {1, 0.8f, 0.6f, 0.5f});
                box.clipped = cut;
                box.clip = {dest.x + dest.w / 3, dest.y + dest.h / 4, dest.w, dest.h / 3};
                DrawCommand one = box;
                one.picture = whole;
                const DrawCommand ground = Put(Uniform(4, 4, 90, 90, 90), {-360, -640, 720, 1280});
                DrawList slicedList{{ground, box}}, wholeList{{ground, one}};
                auto a = OffscreenTarget::Open(w, h), b = OffscreenTarget::Open(w, h);
                ASSERT_TRUE(a && b);
                a->Present(slicedList);
                b->Present(wholeList);
                Image got = a->ReadImage(), want = b->ReadImage();
                ASSERT_EQ(got.rgba.size(), want.rgba.size());
                int differing = 0;
                for (size_t i = 0; i < got.rgba.size(); i += 4)
                    if (!std::equal(&got.rgba[i], &got.rgba[i] + 4, &want.rgba[i]) && ++differing <= 3)
                        ADD_FAILURE() << "pixel " << (i / 4) % w << "," << (i / 4) / w;
                EXPECT_EQ(differing, 0);
            }
}

TEST(PainterPixelsTest, APictureScaledToASteadySizeIsScaledOnce) {
    auto target = OffscreenTarget::Open(720, 1280);
    ASSERT_TRUE(target);
    auto pic = Pattern(96, 96, false);
    DrawList list{{Put(pic, {-280, -230, 560, 700})}};
    target->Present(list);
    EXPECT_EQ(target->painter().scaledTextures(), 0u);  // could be a tween passing through
    target->Present(list);
    target->Present(list);
    EXPECT_EQ(target->painter().scaledTextures(), 1u);
    // A size that changes every frame is never kept.
    for (int i = 0; i < 5; ++i) {
        DrawList growing{{Put(pic, {-280, -230, 560.f + 10 * i, 700})}};
        target->Present(growing);
    }
    EXPECT_EQ(target->painter().scaledTextures(), 1u);
}

// Frame after frame, the painter that blends on the surface it is given and one that leaves all
// to SDL make the same pixels: on both formats a window's surface may have, at the game's size
// and letterboxed (every picture scaled).
void ExpectTheSurfaceGetsSdlsPixels(const std::vector<DrawList>& frames) {
    for (uint32_t format : {static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888)})
        for (auto [w, h] : {std::pair{720, 1280}, std::pair{900, 1300}}) {
            SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            ASSERT_TRUE(mine && sdls);
            SDL_Renderer* onMine = SDL_CreateSoftwareRenderer(mine);
            SDL_Renderer* onSdls = SDL_CreateSoftwareRenderer(sdls);
            {
                SdlPainter direct(onMine, mine);
                SdlPainter bySdl(onSdls);
                for (size_t frame = 0; frame < frames.size(); ++frame) {
                    direct.DrawFrame(frames[frame], Viewport::Fit(w, h));
                    bySdl.DrawFrame(frames[frame], Viewport::Fit(w, h));
                    SDL_RenderFlush(onMine);
                    SDL_RenderFlush(onSdls);
                    int differing = 0;
                    for (int y = 0; y < h; ++y)
                        differing += std::memcmp(static_cast<uint8_t*>(mine->pixels) + y * mine->pitch,
                                                 static_cast<uint8_t*>(sdls->pixels) + y * sdls->pitch, w * 4) != 0;
                    EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format) << " " << w << "x" << h << ", frame " << frame;
                }
            }
            SDL_DestroyRenderer(onMine);
            SDL_DestroyRenderer(onSdls);
            SDL_FreeSurface(mine);
            SDL_FreeSurface(sdls);
        }
}

// Given the surface it draws on, the painter blends translucent fills there itself: SDL's own
// blend of the same fills, over see-through and opaque pixels, under clips and past the edges.
TEST(PainterPixelsTest, FillsBlendedOnTheSurfaceGiveSdlsBlend) {
    const Rect screen{-360, -640, 720, 1280};
    auto opaque = Pattern(96, 96, true);
    auto clear = Pattern(96, 96, false);
    auto white = Uniform(4, 4, 255, 255, 255);
    DrawList list{{Put(opaque, screen), Put(clear, {-300, -200, 400, 300})}};
    for (float a : {0.02f, 0.5f, 0.73f, 0.996f}) {
        list.commands.push_back(Put(white, screen, {0, 0, 0, a}));
        list.commands.push_back(Put(white, {-400, 500, 300, 300}, {0.99f, 0.89f, 0.92f, a}));  // past the corner
        DrawCommand solid;
        solid.dest = {-100.f * a, -300, 250, 170};
        solid.color = {0.3f, 0.9f, 0.5f, a};
        solid.clipped = true;
        solid.clip = {-50, -250, 120, 60};
        list.commands.push_back(solid);
        list.commands.push_back(Put(clear, {0, 100, 96, 96}));
    }
    ExpectTheSurfaceGetsSdlsPixels({list, list, list});
}

// So are tinted pictures, frame by frame as a fade's alpha moves and once it holds: a
// background fading in over another, see-through pictures tinted in colour and alpha, a part of
// a picture, one cut by a clip, one past the target's edge, one at its own size.
TEST(PainterPixelsTest, TintedPicturesBlendedOnTheSurfaceGiveSdlsBlend) {
    const Rect screen{-360, -640, 720, 1280};
    auto under = Pattern(96, 96, true);
    auto over = Pattern(720, 1280, true);
    auto clear = Pattern(96, 96, false);
    std::vector<DrawList> frames;
    for (float a : {0.03f, 0.31f, 0.58f, 0.9f, 0.9f, 0.9f, 0.997f}) {
        DrawList l{{Put(under, screen), Put(over, screen, {1, 1, 1, a})}};
        l.commands.push_back(Put(clear, {-300, -200, 400, 300}, {0.94f, 0.38f, 0.57f, a}));
        l.commands.push_back(Put(clear, {-400, 500, 300, 300}, {1, 1, 1, 1 - a}));  // past the corner
        l.commands.push_back(Put(clear, {-48, 100, 96, 96}, {0.5f, 1, 1, 1}));      // colour alone
        DrawCommand part = Put(clear, {-100, 0, 50, 30}, {0.8f, 0.8f, 1, a});
        part.source = {10, 20, 50, 30};
        l.commands.push_back(part);
        DrawCommand clipped = Put(under, {0, -300, 96, 96}, {1, 1, 1, a});
        clipped.clipped = true;
        clipped.clip = {30, -280, 40, 50};  // cuts through the picture
        l.commands.push_back(clipped);
        frames.push_back(std::move(l));
    }
    ExpectTheSurfaceGetsSdlsPixels(frames);
}

TEST(PainterPixelsTest, ACompactPictureKeepsARepeatedBandOnceAndDrawsThePixelsOfItsWhole) {
    auto make = [](int w, int h, auto&& colour) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = colour(x, y);
                uint8_t* p = image.At(x, y);
                p[0] = c >> 24, p[1] = c >> 16 & 0xff, p[2] = c >> 8 & 0xff, p[3] = c & 0xff;
            }
        return image;
    };
    struct Case {
        const char* what;
        Image image;
        bool sliced;
    } cases[] = {
        // A panel: a pink edge with see-through rounded corners around white.
        {"a panel", make(300, 400, [](int x, int y) -> uint32_t {
             const int dx = std::min(x, 299 - x), dy = std::min(y, 399 - y);
             if (dx + dy < 6) return 0;
             return dx < 6 || dy < 6 ? 0xf06090ffu : 0xffffffffu;
         }), true},
        {"upright stripes", make(720, 820, [](int x, int) -> uint32_t { return x / 40 % 2 ? 0x806040ffu : 0xa08060ffu; }), true},
        {"boards across", make(720, 460, [](int, int y) -> uint32_t { return y % 23 == 0 ? 0x302010ffu : 0x907050ffu + (y / 23) * 0x100; }), true},
        {"a picture that never repeats", make(512, 512, [](int x, int y) -> uint32_t {
             return (static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) | 0xff);
         }), false},
        {"too small to be worth it", make(120, 120, [](int, int) -> uint32_t { return 0xffffffffu; }), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicturePtr whole = Picture::Make(c.image);
        PicturePtr compact = Picture::MakeCompact(c.image);
        EXPECT_EQ(compact->width(), c.image.width);
        EXPECT_EQ(compact->height(), c.image.height);
        ASSERT_EQ(compact->slices() != nullptr, c.sliced);
        EXPECT_TRUE(compact->Pixels().rgba == c.image.rgba) << "its pixels whole are the picture's";
        if (c.sliced) {
            size_t kept = 0;
            for (const auto& piece : compact->slices()->pieces) kept += piece->image().rgba.size();
            EXPECT_LE(kept + Picture::kCompactSavesAtLeast, c.image.rgba.size());
        }
        const DrawCommand ground = Put(Uniform(4, 4, 90, 90, 90), {-360, -640, 720, 1280});
        const Rect at{-300, -500, static_cast<float>(c.image.width), static_cast<float>(c.image.height)};
        auto a = OffscreenTarget::Open(720, 1280), b = OffscreenTarget::Open(720, 1280);
        ASSERT_TRUE(a && b);
        a->Present(DrawList{{ground, Put(compact, at)}});
        b->Present(DrawList{{ground, Put(whole, at)}});
        EXPECT_TRUE(a->ReadImage().rgba == b->ReadImage().rgba);
    }
}

}  // namespace
}  // namespace hl
