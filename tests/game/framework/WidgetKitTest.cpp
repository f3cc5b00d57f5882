// Generated shapes shown at another size than their picture get a picture of that size, so a
// stretched small box never blurs its corners; the name field is outlined. The pictures are
// sliced: a box of any size holds only its corners and a pixel of each side.
#include "game/framework/furniture/WidgetKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/AtlasRegistry.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

TEST(WidgetKitTest, AShapeGetsAPictureAtTheSizeItIsShown) {
    test::TestGame game;
    if (!AtlasRegistry::Current()) game.engine().SetService<AtlasRegistry>(std::make_shared<AtlasRegistry>());
    GameObject* o = game.engine().CreateObject("Holder");
    struct Case {
        const char* shape;
        Vec2 size;
        const char* sprite;
    } cases[] = {
        {"box", {96, 96}, "box"},
        {"box", {620, 560}, "box_620x560"},
        {"button", {360, 100}, "button_360x100"},
        {"field", {480, 84}, "field"},
        {"card_titled", {680, 1100}, "card_titled_680x1100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Sprite* s = art::Box(o->CreateChild(c.sprite), c.shape, c.size, 0xffffff);
        EXPECT_EQ(s->spriteName(), c.sprite);
        PicturePtr picture = AtlasRegistry::Current()->Find(art::kAtlas, c.sprite);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), static_cast<int>(c.size.x));
        EXPECT_EQ(picture->height(), static_cast<int>(c.size.y));
        // Its pieces cost what its corners cost, whatever its size (the whole would be 4 bytes
        // a pixel).
        ASSERT_TRUE(picture->slices());
        size_t bytes = 0;
        for (const PicturePtr& piece : picture->slices()->pieces) bytes += piece ? piece->image().rgba.size() : 0;
        EXPECT_LE(bytes, 64u * 1024);
        const Image& corner = picture->slices()->pieces.front()->image();
        EXPECT_EQ(corner.At(0, 0)[3], 0);  // a round corner
    }
}

// Every pixel of a box worked out on its own: what the copied middles of the rows must give.
Image EveryPixelWorkedOut(int w, int h, float radius, int band, int outline) {
    constexpr uint32_t kFieldOutline = 0xc9a3b4;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float dx = std::max({radius - px, px - (w - radius), 0.f});
            float dy = std::max({radius - py, py - (h - radius), 0.f});
            float outside = std::sqrt(dx * dx + dy * dy) - radius;
            float inside = radius > 0 && (dx > 0 || dy > 0) ? -outside : std::min({px, py, w - px, h - py});
            uint32_t c = y < band ? art::kBand : 0xffffff;
            if (outline > 0 && inside < outline) c = kFieldOutline;
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
            p[3] = radius <= 0 ? 255 : static_cast<uint8_t>(Clamp01(0.5f - outside) * 255);
        }
    return img;
}

TEST(WidgetKitTest, EveryShapeAtEverySizeHasThePixelsOfItsFormula) {
    test::TestGame game;
    if (!AtlasRegistry::Current()) game.engine().SetService<AtlasRegistry>(std::make_shared<AtlasRegistry>());
    GameObject* o = game.engine().CreateObject("Holder");
    struct Case {
        const char* shape;
        int w, h;
        float radius;  // as the shape's rule makes it at that size
        int band, outline;
    } cases[] = {
        {"card_titled", 600, 440, 28, 100, 0}, {"card_titled", 57, 41, 20.5f, 100, 0},
        {"card", 601, 379, 28, 0, 0},          {"button", 240, 84, 42, 0, 0},
        {"button", 85, 240, 42.5f, 0, 0},      {"circle", 64, 64, 32, 0, 0},
        {"circle", 1, 1, 0.5f, 0, 0},          {"box", 3, 3, 1.5f, 0, 0},
        {"box", 96, 97, 24, 0, 0},             {"box", 48, 7, 3.5f, 0, 0},
        {"field", 480, 84, 20, 0, 3},          {"field", 9, 5, 2.5f, 0, 3},
        {"field", 6, 40, 3, 0, 3},             {"goods_box", 200, 56, 28, 0, 0},
    };
    // Drawn as its pieces, the box must give the pixels of its whole picture drawn in one go:
    // on a grey ground (the soft edge blends), untinted and tinted.
    auto drawn = [](const PicturePtr& picture, Rect dest, Color tint) {
        DrawCommand ground, box;
        ground.dest = {-360, -640, 720, 1280};
        ground.color = {0.4f, 0.45f, 0.5f, 1};
        box.picture = picture;
        box.dest = dest;
        box.color = tint;
        DrawList list{{ground, box}};
        auto target = OffscreenTarget::Open(720, 1280);
        // The painter scales and tints once from the third frame on: both ways are seen.
        std::vector<Image> frames;
        for (int frame = 0; frame < 3; ++frame) {
            target->Present(list);
            frames.push_back(target->ReadImage());
        }
        return frames;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        Sprite* s = art::Box(o->CreateChild(c.shape), c.shape, Vec2{float(c.w), float(c.h)}, 0xffffff);
        PicturePtr picture = AtlasRegistry::Current()->Find(art::kAtlas, s->spriteName());
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), c.w);
        ASSERT_EQ(picture->height(), c.h);
        const PicturePtr whole = Picture::Make(EveryPixelWorkedOut(c.w, c.h, c.radius, c.band, c.outline));
        // Centred: odd sizes start on half pixels.
        const Rect dest{-c.w / 2.f, -c.h / 2.f, float(c.w), float(c.h)};
        for (Color tint : {Color{1, 1, 1, 1}, Color::FromRgb24(art::kPink), Color::FromRgb24(0x9e9e9e, 0.6f)}) {
            const std::vector<Image> got = drawn(picture, dest, tint), want = drawn(whole, dest, tint);
            for (size_t frame = 0; frame < got.size(); ++frame) {
                int wrong = 0;
                for (size_t i = 0; i < got[frame].rgba.size(); i += 4)
                    if (!std::equal(&got[frame].rgba[i], &got[frame].rgba[i] + 4, &want[frame].rgba[i]) && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << (i / 4) % 720 << "," << (i / 4) / 720 << ", frame " << frame;
                EXPECT_EQ(wrong, 0);
            }
        }
    }
    // The plain white square.
    const Image& white = AtlasRegistry::Current()->Find(art::kAtlas, "white")->image();
    EXPECT_TRUE(std::equal(white.rgba.begin(), white.rgba.end(), EveryPixelWorkedOut(4, 4, 0, 0, 0).rgba.begin()));
}

}  // namespace
}  // namespace hl
