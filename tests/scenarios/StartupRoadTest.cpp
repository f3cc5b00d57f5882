// The whole start-up in-process against the local web services: a new player from the
// permission screen through the prologue to the hub, then the next start straight to the hub,
// with a screenshot of each start-up scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/scenarios/PrologueTaps.h"
#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

class StartupRoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    void Boot() {
        game.reset();
        game = BootServedGame(server, data.path());
    }
    std::string Active() {
        Scene* s = game->engine().ActiveScene();
        return s ? s->name() : "";
    }
    bool ReachScene(const std::string& name, double seconds = 30) { return ReachServedScene(*game, name, seconds); }
    // After the fade-in, so the picture shows the screen itself.
    void Shot(const std::string& name) {
        game->RunFrames(60);
        fs::create_directories(shots);
        EXPECT_TRUE(game->WriteScreenshot(shots / ("startup_" + name + ".png"))) << name;
    }
    // Answers the front popup by calling one of its methods.
    [[nodiscard]] bool AnswerPopup(const char* method) { return AnswerFrontPopup(*game, method); }

    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir(),
                                         .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
    TempDir data;
    std::unique_ptr<TestGame> game;
    fs::path shots = fs::path(HL_BINARY_DIR) / "screenshots";
};

TEST_F(StartupRoad, NewPlayerReachesThePrologueAndTheNextStartTheHub) {
    Boot();
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    Shot("Scene_Permission");
    ASSERT_TRUE(game->Tap("Permission/Ui/CheckBox"));
    ASSERT_TRUE(game->Tap("Permission/Ui/StartBtn"));
    ASSERT_TRUE(ReachScene("Scene_BrandCover", 5));
    Shot("Scene_BrandCover");
    ASSERT_TRUE(ReachScene("Scene_Intro", 10));

    // No login mode yet: the login popup; the guest way leads on.
    ASSERT_TRUE(game->Find("Intro/LoginManager/LoginPop"));
    Shot("Scene_Intro");
    // The login popup covers the tap area; a tap that reaches it before the login does nothing.
    auto* intro = game->engine().FindObjectOfType<IntroSceneManager>();
    ASSERT_TRUE(intro);
    intro->OnGoNextScene();
    game->RunFrames(5);
    EXPECT_EQ(Active(), "Scene_Intro");
    ASSERT_TRUE(game->Tap("Intro/LoginManager/LoginPop/GuestBtn"));
    ASSERT_TRUE(game->Tap("Intro/LoginManager/GuestLoginPop/PlayGuestBtn"));
    EXPECT_EQ(game->engine().preferences().GetString("LoginType", ""), "Guest");
    ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
    ASSERT_TRUE(ReachScene("Scene_Main", 5));
    Shot("Scene_Main");

    ASSERT_TRUE(game->Tap("Main/StartBtn"));
    ASSERT_TRUE(game->Find("Main/MakeNameRoot"));
    ASSERT_TRUE(game->Tap("Main/MakeNameRoot/NameGroup_En/NameInput"));
    game->TypeText("Mina");
    ASSERT_TRUE(game->Tap("Main/MakeNameRoot/NameGroup_En/FamNameInput"));
    game->TypeText("Park");
    Shot("Scene_Main_name");
    ASSERT_TRUE(game->Tap("Main/MakeNameRoot/OkBtn"));
    ASSERT_TRUE(AnswerPopup("OnOK"));
    DataManager& store = DataManager::Get();
    EXPECT_EQ(store.GetData(CharacterData::GIRL_FAM_NAME, ""), "Park");
    EXPECT_EQ(store.GetData(CharacterData::GIRL_LAST_NAME, ""), "Mina");

    // Nothing cached: the download offer, then the download scene, then the prologue, which
    // plays in the story scene and is tapped through to the hub.
    ASSERT_TRUE(AnswerPopup("OnOkBtn"));
    ASSERT_TRUE(ReachScene("Scene_ResourceDown", 5));
    Shot("Scene_ResourceDown");
    ASSERT_TRUE(ReachScene("Scene_Story", 1e6));
    EXPECT_EQ(server.Requests(LocalServer::kBundles).size(), 43u);
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_Prologue"), 1);
    EXPECT_EQ(store.storyData->backScene(), CommonDefine::eScene::Scene_Main);
    EXPECT_EQ(store.storyData->storyResourceData().scriptType, CommonDefine::eScriptType::Prologue);
    EXPECT_GT(TapThroughPrologue(*game), 0);
    ASSERT_TRUE(ReachScene("Scene_WaitRoom", 10));
    EXPECT_TRUE(store.storyData->isCompletePrologue());

    // Next start: no permission screen, no login popup, bundles from the cache, the hub.
    server.ClearRequests();
    Boot();
    ASSERT_TRUE(ReachScene("Scene_Intro", 15));
    game->RunFrames(5);
    ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
    ASSERT_TRUE(ReachScene("Scene_Main", 5));
    // From the second start on the house ad (or its notice) opens over the title: closed first.
    KavoADLib* lib = KavoADLib::Instance();
    ASSERT_TRUE(lib);
    ASSERT_TRUE(game->RunUntil([&] { return lib->IsAdFrontActive() || lib->IsNoticeActive(); }, 1e6, 60));
    ASSERT_TRUE(game->Tap(lib->IsNoticeActive() ? "KavoADRoot/KavoADLib/Canvas/ADNotice/Close"
                                                : "KavoADRoot/KavoADLib/Canvas/ADFront/Close"));
    game->Advance(0.5);
    ASSERT_TRUE(game->Tap("Main/StartBtn"));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom", 1e6));
    EXPECT_EQ(server.Requests(LocalServer::kBundles).size(), 0u);
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_Permission"), 0);
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_WaitRoom"), 1);
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_Prologue"), 0);
}

}  // namespace
}  // namespace hl::test
