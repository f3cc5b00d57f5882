// The share capture: the box's size and the camera's, the sprite over the whole picture, and
// the file capture (asked for, or the "k" key) under its name in the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/ui/Collider.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/sharing/ScreenShot.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

class ScreenShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* o = game.engine().CreateObject("Shot");
        o->AddComponent<Collider>()->size = {600, 400};
        camera = o->AddComponent<ShotCamera>();
        camera->SetEnabled(false);
        shot = o->AddComponent<screenShot>();
        game.wallClock().Set(*ParseDateText("03/05/2024 13:04:09"));
    }
    TestGame game;
    ShotCamera* camera = nullptr;
    screenShot* shot = nullptr;
};

TEST_F(ScreenShotTest, TheBoxGivesThePictureSizeAndTheCameraSize) {
    EXPECT_EQ(shot->resWidth, 2550);
    EXPECT_EQ(shot->resHeight, 3300);
    PicturePtr picture = shot->takeScreenShotTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().width, 600);
    EXPECT_EQ(picture->image().height, 400);
    EXPECT_EQ(shot->resWidth, 600);
    EXPECT_EQ(shot->resHeight, 400);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.3125f);
    EXPECT_FALSE(camera->enabled());  // on only for the capture
    screenShot::setCaremaSize(camera, 1280);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);

    ShotSprite sprite = shot->takeScreenShotSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.rect.w, 600);
    EXPECT_EQ(sprite.rect.h, 400);
    EXPECT_EQ(sprite.pivot.x, 0.5f);
    EXPECT_EQ(sprite.pivot.y, 0.5f);
}

TEST_F(ScreenShotTest, AFileCaptureIsWrittenAtTheEndOfTheFrameUnderItsName) {
    const std::string expected = (game.dataDir() / "screen_600x400_2024-03-05_13-04-09.png").string();
    EXPECT_EQ(screenShot::ScreenShotName(600, 400), expected);
    game.RunFrames(1);
    EXPECT_TRUE(shot->lastFile().empty());  // nothing asked
    shot->TakeHiResShot();
    game.RunFrames(1);
    EXPECT_FALSE(shot->takeHiResShot);
    ASSERT_EQ(shot->lastFile(), expected);
    auto image = ReadPng(expected);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 600);
    EXPECT_EQ(image->height, 400);
    EXPECT_TRUE(game.log().Contains(expected));

    // The "k" key asks for one too.
    std::filesystem::remove(expected);
    game.engine().input().PushKeyDown('k');
    game.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(expected));
}

}  // namespace
}  // namespace hl::test
