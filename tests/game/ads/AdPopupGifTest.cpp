// The mid ad's animated picture from the local web services, played in its popup: two
// frames drawn offscreen, upright, and written as screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdGifPlayer.h"
#include "game/ads/KavoADLib.h"
#include "tests/support/BootedGame.h"
#include "tests/support/GifWorkerWait.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/AdCatalog.h"

namespace hl {
namespace {

bool Near(const uint8_t* p, uint32_t rgb) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    return close(p[0], (rgb >> 16) & 0xff) && close(p[1], (rgb >> 8) & 0xff) && close(p[2], rgb & 0xff);
}

std::vector<uint8_t> MidAdGif() {
    AdCatalog catalog;
    EXPECT_TRUE(catalog.Load(test::SourceContentDir() / "Server/kavoAd/AdList.json"));
    return catalog.Picture("clockwork_garden_popup.gif");
}

// Engine frames run far faster than real time in tests: the worker gets its time each frame.
[[nodiscard]] bool RunToFrame(test::TestGame& game, KavoSDK::AdGifPlayer& player, int n) {
    for (int i = 0; i < 100 && player.CurrentFrameNumber() < n; ++i) {
        if (!test::WaitForGifWorker(player, player.CurrentFrameNumber())) return false;
        game.RunFrames(1, 0.01);
    }
    return true;
}

// The picture's type is the text after its last ".": "promo.v2.GIF" plays as a GIF.
TEST(AdPopupGif, TheMidPopupPlaysItsCachedGif) {
    auto gif = MidAdGif();
    ASSERT_FALSE(gif.empty());
    test::BootedGame g;
    g.game().RunFrames(3);
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(lib.isUseKavoAd());
    std::filesystem::create_directories(KavoADImageCache::Folder());
    std::ofstream(KavoADImageCache::Folder() / "promo.v2.GIF", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
    ASSERT_FALSE(lib.mMidAdInfoArr.empty());
    lib.mMidAdInfoArr[0].appImageUrl = "http://127.0.0.1/kavoAd/img/promo.v2.GIF";
    lib.ShowADMid(KavoADLib::AniType::none);
    ASSERT_TRUE(lib.IsAdMidActive());
    auto* player = lib.mMid->Find("ADPicture")->GetComponent<KavoSDK::AdGifPlayer>();
    auto* picture = lib.mMid->Find("ADPicture")->GetComponent<Texture>();
    ASSERT_TRUE(player && picture);
    ASSERT_TRUE(RunToFrame(g.game(), *player, 3));
    EXPECT_EQ(player->CurrentFrameNumber(), 3);
    EXPECT_EQ(player->State, KavoSDK::GifPlayerState::Playing);
    ASSERT_TRUE(picture->picture());
    EXPECT_EQ(picture->picture()->width(), 560);
    EXPECT_TRUE(picture->flipRows);
    // Bytes that are no GIF leave the popup without a picture.
    EXPECT_FALSE(lib.SetPopupPicture(KavoADLib::ADType::mid, std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(player->State, KavoSDK::GifPlayerState::Error);
    EXPECT_FALSE(picture->picture());
}

TEST(AdPopupGif, TwoFramesOfTheMidAdDrawnUpright) {
    auto gif = MidAdGif();
    ASSERT_FALSE(gif.empty());
    test::TestGame game;
    GameObject* obj = game.engine().CreateObject("ADMid");
    auto* picture = obj->AddComponent<Texture>();
    picture->SetSize(560, 760);
    auto* player = obj->AddComponent<KavoSDK::AdGifPlayer>();
    player->Init();
    player->SetTargetComponent(picture);
    player->Load(gif);
    ASSERT_TRUE(RunToFrame(game, *player, 1));
    ASSERT_EQ(player->CurrentFrameNumber(), 1);

    std::filesystem::path dir = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto* ui = game.engine().GetService<UISystem>();
    // Screen pixels: x = 360 + reference x, y = 640 - reference y; the picture is 560 x 760.
    auto first = ui->RenderScreen();
    ASSERT_TRUE(first);
    ASSERT_TRUE(game.WriteScreenshot(dir / "ad_mid_gif_frame1.png"));
    EXPECT_TRUE(Near(first->At(400, 270), 0x181c40));   // the top band, upright
    EXPECT_TRUE(Near(first->At(400, 1010), 0x4060c8));  // the bottom band
    EXPECT_TRUE(Near(first->At(155, 270), 0x181c40));   // the sweeping bar not there yet

    ASSERT_TRUE(RunToFrame(game, *player, 2));
    ASSERT_EQ(player->CurrentFrameNumber(), 2);
    auto second = ui->RenderScreen();
    ASSERT_TRUE(second);
    ASSERT_TRUE(game.WriteScreenshot(dir / "ad_mid_gif_frame2.png"));
    EXPECT_TRUE(Near(second->At(155, 270), 0xf0c850));  // the bar moved on
    EXPECT_TRUE(Near(second->At(400, 270), 0x181c40));
}

}  // namespace
}  // namespace hl
