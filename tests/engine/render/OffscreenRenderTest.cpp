// Drawing a small tree offscreen and checking pixels: panel depth, clipping, panel alpha,
// a Chinese label, and a screen capture written as PNG and read back.
#include <gtest/gtest.h>

#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

class OffscreenRenderTest : public UiTest {
protected:
    // The pixel of the 720x1280 screen at a point in reference units.
    static std::array<int, 4> PixelAt(const Image& img, Vec2 p) {
        const uint8_t* px = img.At(static_cast<int>(p.x + 360), static_cast<int>(640 - p.y));
        return {px[0], px[1], px[2], px[3]};
    }
    void BuildTree() {
        AddSprite(AddPanel(root, "Back", 0), "Background", {0, 0}, {720, 1280}, Color::FromRgb24(0x0000ff));
        AddSprite(AddPanel(root, "Front", 10), "Red", {0, 0}, {100, 100}, Color::FromRgb24(0xff0000));
        AddSprite(AddPanel(root, "Middle", 5), "Green", {50, 0}, {100, 100}, Color::FromRgb24(0x00ff00));
        GameObject* clip = AddPanel(root, "Clip", 20);
        clip->localPosition = {-200, 300};
        clip->GetComponent<Panel>()->SetClipRange(0, 0, 100, 100);
        AddSprite(clip, "White", {0, 0}, {300, 300});
        GameObject* faded = AddPanel(root, "Faded", 20);
        faded->GetComponent<Panel>()->alpha = 0.5f;
        AddSprite(faded, "Half", {200, -300}, {100, 100});
        GameObject* text = AddPanel(root, "Text", 30);
        text->localPosition = {0, -500};
        text->AddComponent<Label>("你好世界", 48);
    }
};

TEST_F(OffscreenRenderTest, DrawsPanelsByDepthWithClipAndAlpha) {
    BuildTree();
    game.RunFrames(1);
    auto img = ui().RenderScreen();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 720);
    ASSERT_EQ(img->height, 1280);

    using P = std::array<int, 4>;
    EXPECT_EQ(PixelAt(*img, {-300, -600}), (P{0, 0, 255, 255}));  // background
    EXPECT_EQ(PixelAt(*img, {25, 0}), (P{255, 0, 0, 255}));       // red (depth 10) over green (5)
    EXPECT_EQ(PixelAt(*img, {75, 0}), (P{0, 255, 0, 255}));       // green where red is not
    EXPECT_EQ(PixelAt(*img, {-200, 300}), (P{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(*img, {-130, 300}), (P{0, 0, 255, 255}));  // the white sprite is clipped here
    P half = PixelAt(*img, {200, -300});
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[1], 128, 2);
    EXPECT_EQ(half[2], 255);

    // The Chinese label leaves glyph pixels inside its rectangle, none outside.
    auto* label = game.Find("Root/Text")->GetComponent<Label>();
    Rect r = label->WorldRect();
    ASSERT_GT(r.w, 4 * 40.f);
    int ink = 0;
    for (float y = r.y; y < r.y + r.h; y += 1)
        for (float x = r.x; x < r.x + r.w; x += 1)
            if (PixelAt(*img, {x, y})[0] > 128) ++ink;
    EXPECT_GT(ink, 400);
    EXPECT_EQ(PixelAt(*img, {r.x - 5, r.y + r.h / 2})[0], 0);

    // What the window would get is the same list.
    EXPECT_EQ(ui().lastFrame().commands.size(), 6u);  // five sprites, one run of text
}

TEST_F(OffscreenRenderTest, CaptureOfARectangleRoundTripsThroughPng) {
    BuildTree();
    game.RunFrames(1);
    auto shot = ui().CaptureRect({-100, -50, 200, 100});
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 200);
    ASSERT_EQ(shot->height, 100);
    auto at = [&](int x, int y) {
        const uint8_t* p = shot->At(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(100 + 25, 50), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(10, 50), (std::array<int, 3>{0, 0, 255}));

    TempDir dir;
    auto file = dir.path() / "shot.png";
    ASSERT_TRUE(WritePng(*shot, file, false));
    auto back = ReadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 200);
    EXPECT_EQ(back->rgba, shot->rgba);

    ASSERT_TRUE(game.WriteScreenshot(dir.path() / "screen.png"));
    EXPECT_TRUE(ReadPng(dir.path() / "screen.png"));
}

// A target wider than the game keeps black bars left and right: a quad that reaches past the
// game's 720x1280, clipped or not, draws nothing into them.
TEST(WideTargetTest, NothingDrawsIntoTheSideBars) {
    auto target = OffscreenTarget::Open(1440, 1280);
    ASSERT_TRUE(target);
    DrawList list;
    list.commands.push_back({.dest = {-720, -640, 1440, 1280}, .color = Color::FromRgb24(0xff0000)});
    list.commands.push_back({.dest = {-720, 0, 1440, 100}, .color = Color::FromRgb24(0x00ff00), .clipped = true,
                             .clip = {-700, 0, 1400, 100}});
    target->Present(list);
    Image img = target->ReadImage();
    auto at = [&](int x, int y) {
        const uint8_t* p = img.At(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    using P = std::array<int, 3>;
    EXPECT_EQ(at(720, 1000), (P{255, 0, 0}));  // inside the game
    EXPECT_EQ(at(720, 590), (P{0, 255, 0}));
    for (int x : {0, 100, 359, 1081, 1300, 1439})
        for (int y : {590, 1000}) EXPECT_EQ(at(x, y), (P{0, 0, 0})) << x << "," << y;
}

}  // namespace
}  // namespace hl::test
