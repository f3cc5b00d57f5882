// ServedGame: the whole game in a TestGame whose services are the local web services (a
// LocalServer the test started, in-process) and the scripted device, so the scenario tests
// download the real bundles, reach scenes frame by frame and write screenshots.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/LookTemplates.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/BundleFailure.h"
#include "tests/support/SceneReady.h"
#include "tests/support/StoryEndPanels.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {

inline std::unique_ptr<TestGame> BootServedGame(const LocalServer& server, const std::filesystem::path& dataDir,
                                                bool testMode = false, const std::string& language = "en",
                                                bool hubStartPopups = false,
                                                const std::filesystem::path& contentDir = {}) {
    TestGameOptions o;
    o.contentDir = contentDir;
    o.installGame = true;
    o.hubStartPopups = hubStartPopups;
    o.testMode = testMode;
    o.language = language;
    o.dataDir = dataDir;
    o.settings = server.ServiceSettings();
    if (testMode) o.settings.emplace_back("testMode", "true");
    auto game = std::make_unique<TestGame>(o);
    InstallHttpClient(game->engine());
    InstallFakeServices(game->engine());
    return game;
}

// Answers the front popup by calling one of its methods, as its button would.
// A returning guest in the data folder: permission given, playing without the cloud, and
// ad-free (paid), so no house ad covers the title and Escape there ends the game.
[[nodiscard]] inline bool SeedAdFreeGuest(const std::filesystem::path& dataDir) {
    PreferenceStore prefs(dataDir / "prefs.sqlite");
    return prefs.SetInt("Permission", 1) && prefs.SetString("LoginType", "Guest") && prefs.SetInt(KavoADLib::Ad_Free, 1);
}

[[nodiscard]] inline bool AnswerFrontPopup(TestGame& game, const char* method) {
    return PassedSteps([&] {
        RPopupController* pop = GameBase::FindInstance()->popupManager->CurPopup();
        ASSERT_TRUE(pop) << method;
        pop->gameObject()->SendMessage(method);
        game.RunFrames(2);
    });
}

// Runs until the scene is loaded and no change is pending, then `settleFrames` more; false (with
// the reason) when it was not within maxGameSeconds of game time, or when the game and its
// services stopped moving on the way.
[[nodiscard]] inline bool ReachServedScene(TestGame& game, const std::string& name, double maxGameSeconds = 30,
                                           int settleFrames = 30) {
    const double end = game.engine().frame().time + maxGameSeconds;
    auto changing = [] {
        GameBase* r = GameBase::FindInstance();
        return std::string(r && r->sceneManager && r->sceneManager->isChange ? "a scene change pending" : "no change pending");
    };
    if (!game.AwaitOutside("scene " + name, [&] { return SceneReady(game.engine(), name) || game.engine().frame().time >= end; },
                           changing))
        return false;
    if (!SceneReady(game.engine(), name)) {
        ADD_FAILURE() << "scene " << name << " not reached within " << maxGameSeconds << " s of game time; last seen: "
                      << game.OutsideState() << ", " << changing();
        return false;
    }
    game.RunFrames(settleFrames);
    return true;
}

class ServedGame : public ::testing::Test {
protected:
    // Starts the services and boots the game with the bundle cache and the figure templates.
    [[nodiscard]] bool BootServed(bool testMode, const std::string& language = "en", bool hubStartPopups = false) {
        return PassedSteps([&] {
            ASSERT_TRUE(server.Start());
            game = BootServedGame(server, data.path(), testMode, language, hubStartPopups);
            InstallBundleCache(game->engine());
            RegisterLookTemplates(game->engine());
        });
    }
    std::string Active() {
        Scene* s = game->engine().ActiveScene();
        return s ? s->name() : "";
    }
    bool ReachScene(const std::string& name) { return ReachServedScene(*game, name, 30, 0); }
    // Downloads and loads every bundle, as the main scene does.
    [[nodiscard]] bool LoadBundles() {
        return PassedSteps([&] {
            struct LoaderHost : public ComponentT<LoaderHost> {};
            auto logic = std::make_shared<BundleManager::BundleLogic>();
            auto* host = GameBase::FindInstance()->gameObject()->AddComponent<LoaderHost>();
            StepHandle load = host->StartStep(logic->LoadBundles());
            ASSERT_TRUE(game->AwaitOutside("the bundles", [&] { return !load.IsRunning(); },
                                           [&] { return "at bundle " + std::to_string(logic->bIdx); }));
            ASSERT_FALSE(logic->failed()) << BundleFailure(*logic);
        });
    }
    // Taps each end panel of the story scene's last page on its own button (the like-point
    // panel anywhere, after its gate) until none is left; each one's screenshot first when
    // a prefix is given.
    [[nodiscard]] bool TapThroughEndPanels(const std::string& shotPrefix = "") {
        return PassedSteps([&] {
            for (int guard = 0; guard < 6 && StorySceneManager::FindInstance(); ++guard) {
                const std::string name = TopEndPanel();
                if (name.empty()) return;
                if (!shotPrefix.empty()) Shot(shotPrefix + name + ".png", 30);
                ASSERT_TRUE(TapEndPanel(*game, name)) << name;
            }
        });
    }
    // A new game with the bundles, the heroine named Mina Park past the prologue and the gold
    // given, changed straight into the wait room.
    [[nodiscard]] bool EnterHubPastThePrologue(const std::string& gold, const std::string& language = "en") {
        return PassedSteps([&] {
            ASSERT_TRUE(BootServed(false, language));
            ASSERT_TRUE(ReachScene("Scene_Permission"));
            ASSERT_TRUE(LoadBundles());
            DataManager& store = DataManager::Get();
            store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
            store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
            store.storyData->isCompletePrologue(true);
            GameBase::FindInstance()->goodsManager->canBuyValue(gold);
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
            game->RunFrames(30);
        });
    }
    // Reaches the launched story and closes its cover when it shows one.
    [[nodiscard]] bool OpenTheStoryPastItsCover() {
        return PassedSteps([&] {
            ASSERT_TRUE(ReachScene("Scene_Story"));
            game->RunFrames(2);
            StorySceneManager* player = StorySceneManager::FindInstance();
            ASSERT_NE(player, nullptr);
            if (player->isOnCoverPage) {
                ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
            }
            game->RunFrames(30);
        });
    }
    void Shot(const std::string& name, int frames = 60) {
        game->RunFrames(frames);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(game->WriteScreenshot(shots / name)) << name;
    }

    RPopupManager& Popups() { return *GameBase::FindInstance()->popupManager; }
    RPopupController* FrontPopup() { return Popups().CurPopup(); }
    // The name of the popup in front, "" when none is.
    std::string FrontName() {
        RPopupController* front = FrontPopup();
        return front ? front->gameObject()->name : "";
    }
    template <class T>
    T* FrontAs() {
        RPopupController* front = FrontPopup();
        return front ? front->gameObject()->GetComponent<T>() : nullptr;
    }
    // Taps a button of the popup in front once its opening animation has played.
    [[nodiscard]] bool TapFront(const std::string& button) {
        return PassedSteps([&] {
            game->RunFrames(30);
            RPopupController* front = FrontPopup();
            ASSERT_NE(front, nullptr);
            GameObject* b = front->gameObject()->Find(button);
            ASSERT_NE(b, nullptr) << button;
            ASSERT_TRUE(game->Tap(b->Path())) << button;
            game->RunFrames(3);
        });
    }
    // The day's start popups (attendance and the like), closed one after another.
    [[nodiscard]] bool CloseStartPopups() {
        return PassedSteps([&] {
            for (int i = 0; i < 10 && FrontPopup(); ++i) {
                FrontPopup()->OnClosePopup();
                game->RunFrames(3);
            }
            ASSERT_EQ(FrontPopup(), nullptr);
        });
    }
    // The title's front ad or notice, closed when one shows within `seconds`.
    [[nodiscard]] bool CloseTitleAd(double seconds = 3) {
        return PassedSteps([&] {
            KavoADLib* lib = KavoADLib::Instance();
            ASSERT_TRUE(lib);
            const double end = game->engine().frame().time + seconds;
            auto shown = [&] { return lib->IsAdFrontActive() || lib->IsNoticeActive(); };
            ASSERT_TRUE(game->AwaitOutside("the title's front ad", [&] { return shown() || game->engine().frame().time >= end; }));
            if (shown()) {
                ASSERT_TRUE(game->Tap(lib->IsNoticeActive() ? "KavoADRoot/KavoADLib/Canvas/ADNotice/Close"
                                                            : "KavoADRoot/KavoADLib/Canvas/ADFront/Close"));
                game->Advance(0.5);
            }
        });
    }
    std::string Stored(const std::string& key) { return DataManager::Get().GetData(key, "absent"); }
    bool Shown(const std::string& path) {
        GameObject* o = game->Find(path);
        return o && o->activeInHierarchy();
    }
    int Gold() { return SaveText::ToInt(GameBase::FindInstance()->goodsManager->canBuyValue()); }

    LocalServer server{LocalServerConfig{
        .contentDir = SourceContentDir(),
        .bundleDir = std::filesystem::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
    TempDir data;
    std::unique_ptr<TestGame> game;
    std::filesystem::path shots = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
};

}  // namespace hl::test
