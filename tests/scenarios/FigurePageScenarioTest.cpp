// The tester's figure page in the booted game: in test mode, with the bundles downloaded
// from the local web services, the page shows the heroine and two boys in their saved looks;
// its buttons dress them through the look events; screenshots of two looks are written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UISystem.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/LookTemplates.h"
#include "game/playerdata/DataManager.h"
#include "tests/game/looks/FigureTestSupport.h"
#include "tests/support/SceneReady.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

class LoaderHost : public ComponentT<LoaderHost> {};

class FigurePageScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        TestGameOptions o;
        o.installGame = true;
        o.testMode = true;
        o.dataDir = data.path();
        o.settings = server.ServiceSettings();
        o.settings.emplace_back("testMode", "true");
        game = std::make_unique<TestGame>(o);
        InstallHttpClient(game->engine());
        InstallFakeServices(game->engine());
        InstallBundleCache(game->engine());
        RegisterLookTemplates(game->engine());
    }
    bool ReachScene(const std::string& name) {
        return game->RunUntil([&] { return SceneReady(game->engine(), name); }, 30, 30);
    }
    void Shot(const std::string& name) {
        game->RunFrames(60);
        fs::create_directories(shots);
        EXPECT_TRUE(game->WriteScreenshot(shots / name)) << name;
    }
    std::string Stored(const std::string& key) { return DataManager::Get().GetData(key, "absent"); }

    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir(),
                                         .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
    TempDir data;
    std::unique_ptr<TestGame> game;
    fs::path shots = fs::path(HL_BINARY_DIR) / "screenshots";
};

TEST_F(FigurePageScenario, TheTesterDressesTheHeroineAndTwoBoys) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(root->isTestMode);
    auto logic = std::make_shared<BundleManager::BundleLogic>();
    auto* host = root->gameObject()->AddComponent<LoaderHost>();
    StepHandle load = host->StartStep(logic->LoadBundles());
    ASSERT_TRUE(game->RunUntil([&] { return !load.IsRunning(); }, 1e9, 30));
    ASSERT_FALSE(logic->failed());

    ASSERT_TRUE(root->sceneManager->OnChangeScene(CommonDefine::eScene::TestScene, true));
    ASSERT_TRUE(ReachScene("TestScene"));
    // The test scene offers the figure page; opening it puts the date preview aside.
    ASSERT_TRUE(game->Tap("TestSceneUi/Page_Figures"));
    const GameObject* preview = game->Find("TestSceneUi");
    EXPECT_TRUE(!preview || !preview->activeInHierarchy());
    GameObject* page = game->Find("TestPageRoot/FigurePage");
    ASSERT_NE(page, nullptr);
    auto* unit = page->GetComponent<FigureTestPage>();
    game->RunFrames(2);
    ASSERT_TRUE(unit->girl && unit->boyA && unit->boyB);
    const GameObject* girl = unit->girl->gameObject();
    const GameObject* boyA = unit->boyA->gameObject();
    const GameObject* boyB = unit->boyB->gameObject();
    EXPECT_EQ(Picture(girl, "Default/NormalItemGroup/Top"), "g_top_basic.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_1.png");
    EXPECT_EQ(Picture(boyB, "Default/Pose_0/Top"), "b2_top_1.png");
    Shot("figures_first_look.png");

    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/GirlSpringSet"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpinOffLook"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpinOffAcc"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpecialLook"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/NextEmotion"));
    game->RunFrames(2);
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "2,2,2,2,2");
    EXPECT_EQ(Stored("LookType_boy_2"), "SpinOffLook");
    EXPECT_EQ(Stored("WearSpinOffAcc_boy_2"), "True");
    EXPECT_EQ(Stored("LookType_boy_1"), "SpecialLook");
    EXPECT_EQ(Picture(girl, "Default/NormalItemGroup/Top"), "g_top_spring.png");
    EXPECT_EQ(Picture(girl, "Default/Face"), "g1_face_1.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_3.png");
    EXPECT_EQ(Picture(boyB, "Default/Pose_0/Top"), "b2_top_4.png");
    EXPECT_TRUE(boyB->Find("Default/Pose_0/SpinOffAcc")->activeInHierarchy());
    Shot("figures_second_look.png");

    // A couple look with boy_1: her outfit becomes the couple picture, his the couple look.
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/CoupleLook"));
    game->RunFrames(2);
    EXPECT_EQ(Stored("GirlLookType"), "CoupleLook");
    EXPECT_EQ(Stored("CoupleLookBoyType"), "boy_1");
    EXPECT_EQ(Picture(girl, "Default/SetItemGroup/SetLook"), "g_set_couple_1_1.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_3.png");
    Shot("figures_couple_look.png");
}

}  // namespace
}  // namespace hl::test
