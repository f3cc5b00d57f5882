// Draws the start-up screens offscreen with the shipped art and writes them under the build
// folder for a look: the permission screen in English and Traditional Chinese, the title, the
// name entry and the download screen. Checks that the art drew where the screens put it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/image/Image.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

const std::filesystem::path kShots = std::filesystem::path(HL_BINARY_DIR) / "screenshots";

std::optional<Image> Shoot(BootedGame& g, const char* file, double settle = 0.5) {
    std::filesystem::create_directories(kShots);
    g.game().Advance(settle);
    EXPECT_TRUE(g.game().WriteScreenshot(kShots / file)) << file;
    auto img = g.engine().GetService<UISystem>()->RenderScreen();
    if (!img) return std::nullopt;
    return std::move(*img);
}

// Pixels of the screen row y (reference y, up from the middle) between two reference x.
int InkIn(const Image& img, int refY, int fromX, int toX, uint32_t background) {
    int y = 640 - refY, ink = 0;
    for (int x = 360 + fromX; x < 360 + toX; ++x) {
        const uint8_t* p = img.At(x, y);
        int d = std::abs(p[0] - int((background >> 16) & 0xff)) + std::abs(p[1] - int((background >> 8) & 0xff)) +
                std::abs(p[2] - int(background & 0xff));
        ink += d > 120;
    }
    return ink;
}

TEST(StartupScreenshots, PermissionScreenInEnglishAndTraditionalChinese) {
    struct Case {
        const char *device, *file;
    } cases[] = {{"en", "permission_en.png"}, {"zh-TW", "permission_tw.png"}};
    for (const Case& c : cases) {
        BootedGame g({.language = c.device});
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission")) << c.device;
        auto img = Shoot(g, c.file);
        ASSERT_TRUE(img);
        // The privacy text has dark lettering across its lines; the card behind it is white.
        int lettering = 0;
        for (int y = 500; y > 100; y -= 4) lettering += InkIn(*img, y, -290, 290, 0xffffff);
        EXPECT_GT(lettering, 200) << c.device;
        g.game().Tap("Permission/Ui/CheckBox");
        img = Shoot(g, (std::string("ticked_") + c.file).c_str());
        ASSERT_TRUE(img);
    }
}

// A returning guest at the title.
BootedGame& AtTitle(BootedGame& g) {
    g.engine().preferences().SetString("LoginType", "Guest");
    EXPECT_TRUE(g.RunUntilScene("Scene_Intro"));
    g.game().RunFrames(2);
    g.engine().FindObjectOfType<IntroSceneManager>()->OnGoNextScene();
    EXPECT_TRUE(g.RunUntilScene("Scene_Main"));
    return g;
}

TEST(StartupScreenshots, TitleAndNameEntry) {
    BootedGame g({.permission = 1});
    AtTitle(g);
    auto img = Shoot(g, "title.png");
    ASSERT_TRUE(img);
    EXPECT_GT(InkIn(*img, 360, -280, 280, 0xfce4ec), 40);  // the title's lettering
    auto* main = g.engine().FindObjectOfType<MainSceneManager>();
    main->StartTo(eScene::Scene_WaitRoom);
    ASSERT_TRUE(main->makeNameRoot->activeSelf());
    ASSERT_TRUE(Shoot(g, "name_entry.png"));
}

// The title in Traditional Chinese: its start button speaks it too.
TEST(StartupScreenshots, TitleInTraditionalChinese) {
    BootedGame g({.permission = 1, .language = "zh-TW"});
    AtTitle(g);
    ASSERT_TRUE(Shoot(g, "title_tw.png"));
    GameObject* start = g.game().Find("Main/StartBtn/Label");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetComponent<Label>()->text(), "開始");
}

// Without a content server the download fails at once: the screen as an offline player sees
// it, under its failure notice (the start-up scenario shoots it downloading).
TEST(StartupScreenshots, DownloadScreenOffline) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    ASSERT_TRUE(g.scenes().OnChangeScene(eScene::Scene_ResourceDown, false));
    ASSERT_TRUE(g.RunUntilScene("Scene_ResourceDown"));
    auto img = Shoot(g, "download_offline.png");
    ASSERT_TRUE(img);
    // Each illustration is shown once.
    std::vector<const Image*> shown;
    std::vector<Texture*> tiles;
    g.game().Find("ResourceDown/Illusts")->GetComponentsInChildren<Texture>(tiles);
    for (Texture* tile : tiles) {
        ASSERT_TRUE(tile->picture()) << tile->gameObject()->Path();
        for (const Image* other : shown) EXPECT_FALSE(other->rgba == tile->picture()->image().rgba) << tile->gameObject()->Path() << " repeats a picture";
        shown.push_back(&tile->picture()->image());
    }
    EXPECT_EQ(shown.size(), 3u);
    // The third illustration's title band (below the notice), pink even under the dimmed backdrop.
    const uint8_t* band = img->At(300, 640 + 218);
    EXPECT_GT(band[0], band[1] + 30) << int(band[0]) << "," << int(band[1]) << "," << int(band[2]);
    EXPECT_GT(band[0], 60);
}

}  // namespace
}  // namespace hl::test
