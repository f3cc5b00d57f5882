// The download screen's failure against the local services: a bundle folder that cannot be
// written, and a house ad asked for at the title whose picture lands only after the player
// has left it. The failure and its cause are what the player sees, in English and Chinese.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADImageCache.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "tests/support/FolderMount.h"
#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

// The services' content with the notice switched off, so the title asks for the front ad.
fs::path ContentWithoutNotice(const fs::path& dir) {
    fs::copy(SourceContentDir() / "Server", dir / "Server", fs::copy_options::recursive);
    const fs::path list = dir / "Server/kavoAd/AdList.json";
    std::stringstream text;
    text << std::ifstream(list).rdbuf();
    std::string json = text.str();
    const std::string on = "\"appNotice\": \"Y\"";
    if (auto at = json.find(on); at != std::string::npos) json.replace(at, on.size(), "\"appNotice\": \"N\"");
    std::ofstream(list, std::ios::trunc) << json;
    return dir;
}

struct Language {
    const char* code;
    const char* message;
};

TEST(DownloadFailureScenario, AHouseAdLandingLateNeverCoversTheUnwritableFolderMessage) {
    std::string why;
    if (!FolderMount::Enter(&why)) GTEST_SKIP() << why;
    const Language languages[] = {
        {"en",
         "The game cannot write to its data folder, so the download cannot be kept. Please let the game write there, then "
         "try again."},
        {"zh-TW", "遊戲無法寫入它的資料夾，因此無法儲存下載的內容。請允許遊戲寫入後再試一次。"},
    };
    for (const Language& lang : languages) {
        SCOPED_TRACE(lang.code);
        TempDir content;
        LocalServer server{LocalServerConfig{.contentDir = ContentWithoutNotice(content.path()),
                                             .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
        ASSERT_TRUE(server.Start());
        TempDir data;
        {
            // A returning guest, so the title asks for the front ad.
            PreferenceStore prefs(data.path() / "prefs.sqlite");
            ASSERT_TRUE(prefs.SetInt("Permission", 1) && prefs.SetString("LoginType", "Guest") &&
                        prefs.SetString("isFirstReqADF", "true"));
        }
        fs::create_directories(data.path() / "bundles");
        auto readOnly = FolderMount::ReadOnly(data.path() / "bundles");
        ASSERT_TRUE(readOnly) << std::strerror(errno);
        // The ad pictures fail at start-up, so the title asks for the front ad's picture anew.
        ASSERT_TRUE(server.SetFailure(LocalServer::kAdImages, RouteFailure{RouteFailure::Mode::Down, 0}));

        auto game = BootServedGame(server, data.path(), false, lang.code);
        ASSERT_TRUE(ReachServedScene(*game, "Scene_Intro", 15));
        game->RunFrames(5);
        // The title's ask for it is answered long after the player has tapped on.
        ASSERT_TRUE(server.SetFailure(LocalServer::kAdImages, RouteFailure{RouteFailure::Mode::Slow, 6000}));
        ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
        ASSERT_TRUE(ReachServedScene(*game, "Scene_Main", 5, 2));
        KavoADLib* lib = KavoADLib::Instance();
        ASSERT_TRUE(lib && !lib->mFrontAdInfoArr.empty());
        const std::string picture = KavoADImageCache::FileNameOf(lib->mFrontAdInfoArr.front().appImageUrl);
        ASSERT_FALSE(lib->IsAdFrontActive());

        // Start at once: a new name, the download offer, the download screen.
        ASSERT_TRUE(game->Tap("Main/StartBtn"));
        const std::string group = std::string("Main/MakeNameRoot/") + (lang.code == std::string("en") ? "NameGroup_En" : "NameGroup_Glo");
        ASSERT_TRUE(game->Tap(group + "/NameInput"));
        game->TypeText("Mina");
        ASSERT_TRUE(game->Tap(group + "/FamNameInput"));
        game->TypeText("Park");
        ASSERT_TRUE(game->Tap("Main/MakeNameRoot/OkBtn"));
        ASSERT_TRUE(AnswerFrontPopup(*game, "OnOK"));
        ASSERT_TRUE(AnswerFrontPopup(*game, "OnOkBtn"));
        ASSERT_TRUE(ReachServedScene(*game, "Scene_ResourceDown", 5, 2));
        auto* screen = game->engine().FindObjectOfType<BundleManager>();
        ASSERT_TRUE(screen);
        // The failure and the picture both land, the picture after the title was left: the
        // message stays in front, with its cause.
        ASSERT_FALSE(KavoADImageCache::IsCached(picture)) << "the picture came at the title; the case shows nothing";
        ASSERT_TRUE(game->RunUntil([&] { return screen->failPanel->activeSelf() && KavoADImageCache::IsCached(picture); }, 1e6, 120));
        game->RunFrames(30);
        EXPECT_FALSE(lib->IsAdFrontActive());
        EXPECT_TRUE(lib->IsGameUIInputOn());
        EXPECT_EQ(GameBase::FindInstance()->popupManager->CurPopup(), nullptr);
        EXPECT_TRUE(screen->failPanel->activeSelf());
        EXPECT_EQ(screen->failLabel->text(), lang.message) << screen->logic->lastError();
        fs::create_directories(fs::path(HL_BINARY_DIR) / "screenshots");
        EXPECT_TRUE(game->WriteScreenshot(fs::path(HL_BINARY_DIR) / "screenshots" /
                                          (std::string("download_failure_unwritable_") + lang.code + ".png")));
        // Retry with the folder still read-only: the same message again, with nothing over it.
        screen->OnRetryBtn();
        ASSERT_TRUE(game->RunUntil([&] { return !screen->failPanel->activeSelf(); }, 1e6, 5));
        ASSERT_TRUE(game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e6, 120));
        game->RunFrames(30);
        EXPECT_FALSE(lib->IsAdFrontActive());
        EXPECT_EQ(GameBase::FindInstance()->popupManager->CurPopup(), nullptr);
        EXPECT_EQ(screen->failLabel->text(), lang.message) << screen->logic->lastError();
        game.reset();
    }
}

}  // namespace
}  // namespace hl::test
