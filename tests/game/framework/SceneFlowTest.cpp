// Tests of the start-up chain and of scene switching with the back history, on the whole game
// with the house-ad service faked.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/text/Localization.h"
#include "game/framework/screens/RPopupManager.h"

#include "game/ads/KavoADLib.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "engine/ui/UISystem.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

using CommonDefine::eScene;
using test::BootedGame;
using test::BootOptions;
using History = std::vector<eScene>;

// With no options given there is no accepted permission in the store, so the chain stops at the
// permission screen, with the start-up background gone and test mode off.
TEST(StartUp, NewDeviceOpensOnThePermissionScreen) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    EXPECT_FALSE(g.root()->BGGroup->activeSelf());
    EXPECT_FALSE(g.root()->isTestMode);
    EXPECT_FALSE(g.root()->testPop->activeSelf());
    EXPECT_TRUE(g.root()->SDKManager->flag);
    // The permission screen stays out of the history.
    EXPECT_TRUE(g.scenes().backSceneList.empty());
    EXPECT_EQ(g.game().log().CountExact("Current SceneName :Scene_Permission"), 1);
}

TEST(StartUp, ADamagedStoreIsToldAndTheGameGoesOnWithAFreshOne) {
    // Declared before the game, so it is destroyed after it and the folder outlives the open
    // store.
    test::TempDir dir;
    // A file of 4096 equal letters has no SQLite header and cannot be opened as a database. The
    // temporary stream closes at the end of the statement, so the bytes are on disk before the
    // game boots.
    std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary) << std::string(4096, 'x');
    BootedGame g({.dataDir = dir.path()});
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    const auto& asked = g.root()->popupManager->commonPopups;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, Localization::Of(g.engine()).Get("SAVE_STORE_DAMAGED"));
    // Guards the check above: if the lookup merely handed back its key, both sides would match
    // without the player seeing a real text.
    EXPECT_NE(asked[0].message, "SAVE_STORE_DAMAGED");
    // The unreadable store is kept under a new name instead of being deleted.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.damaged"));
}

TEST(StartUp, TheRootKeepsTheScreenAwake) {
    BootedGame g;
    g.game().RunFrames(1);
    EXPECT_TRUE(g.services().device->IsScreenKeptAwake());
}

TEST(StartUp, AcceptedPermissionOpensOnTheBrandCover) {
    // The permission is already accepted here, so the start-up can pass over the permission
    // screen.
    BootedGame g({.permission = 1, .testMode = true, .answerWithSample = true});
    g.game().RunFrames(1);
    // Before the report: the start-up background, and the test popup in test mode.
    EXPECT_TRUE(g.root()->BGGroup->activeSelf());
    EXPECT_TRUE(g.root()->isTestMode);
    EXPECT_TRUE(g.root()->testPop->activeSelf());
    ASSERT_TRUE(g.RunUntilScene("Scene_BrandCover"));
    // Checks the log and not the active scene, because a permission screen that was loaded and
    // quickly left would otherwise go unnoticed.
    EXPECT_EQ(g.game().log().Count("Scene loaded: Scene_Permission"), 0);
    // The root object and the library survived the load.
    EXPECT_NE(g.engine().Find("GameBase"), nullptr);
    EXPECT_NE(KavoADLib::Instance(), nullptr);
}

TEST(StartUp, EveryEnumSceneIsRegistered) {
    BootedGame g;
    // Scenes are asked for by the name of their enum value, so a value without a registered scene
    // could not be opened. Walking the enum covers values added later as well.
    for (const auto& [name, value] : EnumInfo<eScene>::members)
        EXPECT_TRUE(g.engine().sceneRegistry().Has(name)) << name;
}

// Each test starts on the permission screen with an empty history, since that scene is not
// recorded.
class SceneSwitching : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g.RunUntilScene("Scene_Permission")); }
    // Runs one change to its very end. The wait for IsChanging matters: the scene can be active
    // while the change is still finishing, and a request made then would be dropped, which would
    // fail the next step of a test. With unload set, the old scene is unloaded first.
    [[nodiscard]] bool Change(eScene s, bool unload = false) {
        return test::PassedSteps([&] {
            ASSERT_TRUE(g.scenes().OnChangeScene(s, unload));
            ASSERT_TRUE(g.RunUntilScene(std::string(EnumName(s))));
            ASSERT_TRUE(g.game().RunUntil([&] { return !g.scenes().IsChanging(); }));
        });
    }
    // Gives the back request ten frames to run. It asserts nothing itself, because several tests
    // expect the scene to stay as it is.
    void Back() {
        g.scenes().GoPrevScene();
        g.game().RunFrames(10);
    }
    BootedGame g;
};

TEST_F(SceneSwitching, BackOneScene) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    ASSERT_TRUE(Change(eScene::Scene_SelectDate));
    // The current scene is the last entry. Going back takes it off and loads the one before it,
    // which then stays as the new last entry.
    EXPECT_EQ(g.scenes().backSceneList, (History{eScene::Scene_WaitRoom, eScene::Scene_SelectDate}));
    Back();
    EXPECT_EQ(g.ActiveScene(), "Scene_WaitRoom");
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_WaitRoom});
}

TEST_F(SceneSwitching, StartUpScenesAndTheStoryStayOutOfTheHistory) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    ASSERT_TRUE(Change(eScene::Scene_Story, true));
    ASSERT_TRUE(Change(eScene::Scene_ResourceDown));
    // Three changes leave one entry: neither the story nor the download scene was added.
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_WaitRoom});
    // The current scene is not in the history, so nothing is taken off first and the last entry,
    // the wait room, is opened directly.
    Back();
    EXPECT_EQ(g.ActiveScene(), "Scene_WaitRoom");
}

TEST_F(SceneSwitching, ASceneChangingToItselfKeepsOneEntry) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    // A second entry for the same scene would make the back key reload the wait room once before
    // leaving it.
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_WaitRoom});
}

TEST_F(SceneSwitching, DroppedBackRequestKeepsItsEntry) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    ASSERT_TRUE(Change(eScene::Scene_SelectDate));
    // While an unload-first change runs, requests are dropped.
    g.scenes().isChange = true;
    EXPECT_FALSE(g.scenes().OnChangeScene(eScene::Scene_Album, false));
    // Going back first takes off the current scene, then asks for the wait room and is refused.
    // The wait room's entry has to survive that refusal.
    Back();
    EXPECT_EQ(g.ActiveScene(), "Scene_SelectDate");
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_WaitRoom});
    // So the next back key still finds the wait room instead of skipping it.
    g.scenes().isChange = false;
    // The last entry now differs from the current scene, so it is opened without taking anything
    // off. The history ends as it would after a single successful back.
    Back();
    EXPECT_EQ(g.ActiveScene(), "Scene_WaitRoom");
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_WaitRoom});
}

TEST_F(SceneSwitching, RequestDuringAnUnloadFirstChangeIsDropped) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    // The return value tells whether the request was accepted: this one is, and the one made
    // before it has finished is not.
    ASSERT_TRUE(g.scenes().OnChangeScene(eScene::Scene_Gotya, true));
    EXPECT_FALSE(g.scenes().OnChangeScene(eScene::Scene_Album, false));
    ASSERT_TRUE(g.RunUntilScene("Scene_Gotya"));
    // The extra frames would show a request that was merely put off; the log proves that the album
    // was dropped for good.
    g.game().RunFrames(5);
    EXPECT_EQ(g.game().log().Count("Scene loaded: Scene_Album"), 0);
    EXPECT_EQ(g.ActiveScene(), "Scene_Gotya");
}

TEST_F(SceneSwitching, RequestWhileALoadIsPendingIsDropped) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    // This change does not unload first, so it is the load still in progress that has to turn the
    // second request away.
    EXPECT_TRUE(g.scenes().OnChangeScene(eScene::Scene_Album, false));
    EXPECT_FALSE(g.scenes().OnChangeScene(eScene::Scene_Record, false));
    // Enough frames for the accepted load to finish and for a wrongly kept second one to show up
    // in the log.
    g.game().RunFrames(10);
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_Album"), 1);
    EXPECT_EQ(g.game().log().Count("Scene loaded: Scene_Record"), 0);
    EXPECT_EQ(g.ActiveScene(), "Scene_Album");
    // Once the load is done the next request goes through.
    ASSERT_TRUE(Change(eScene::Scene_Record));
}

// The loading overlay also takes the second tap once the first has asked; the request test
// above pins the manager's own guard.
TEST_F(SceneSwitching, TwoTapsInOneFrameLoadTheSceneOnce) {
    ASSERT_TRUE(Change(eScene::TestScene));
    GameObject* button = g.game().Find("TestSceneUi/NextScene");
    ASSERT_TRUE(button && button->IsLive());
    // The point is worked out once, before any input, so both taps hit the same spot even if the
    // first one changes the screen.
    const Vec2 at = UISystem::TapPoint(*button);
    for (int tap = 0; tap < 2; ++tap) {
        g.engine().input().PushPointer({PointerEvent::Type::Down, at});
        g.engine().input().PushPointer({PointerEvent::Type::Up, at});
    }
    // All four pointer events are queued before this frame, so both taps are handled within it,
    // before the load can finish.
    g.game().RunFrames(1);
    ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
    // Keeps running after the scene has opened, so that a second load arriving late would still be
    // counted.
    g.game().RunFrames(30);
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_Intro"), 1);
}

TEST_F(SceneSwitching, EmptyHistoryIsReseededAndOpensTheExitPopup) {
    g.lib().isInitSuccess = true;
    // The permission screen was never recorded, so the history is empty. It is filled with the
    // current scene again, and the exit popup opens instead of a scene.
    Back();
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_Permission});
    EXPECT_TRUE(g.lib().IsADEndActive());
    EXPECT_EQ(g.ActiveScene(), "Scene_Permission");
    // Only the current scene in the history: it is taken off, then the popup toggles closed.
    Back();
    EXPECT_EQ(g.scenes().backSceneList, History{eScene::Scene_Permission});
    EXPECT_FALSE(g.lib().IsADEndActive());
    // Closing the popup with the back key means staying: the game must not take it as a wish to
    // quit.
    EXPECT_FALSE(g.engine().QuitRequested());
}

TEST_F(SceneSwitching, AtTheRootAnAdFreePlayerQuits) {
    // A player without ads gets no exit popup, so the back key at the root quits directly. The
    // test presses the key itself, which covers the way from the input to the scene manager too.
    g.lib().SetAdFree();
    g.game().PressBack();
    g.game().RunFrames(5);
    EXPECT_TRUE(g.engine().QuitRequested());
}

// A scene controller that turns down every back request by clearing isBackOK, and counts how often
// it was asked.
struct RefusingController : ComponentT<RefusingController, RSceneController> {
    int asked = 0;
    Step DoMenuallyBack() override {
        ++asked;
        GameBase::FindInstance()->sceneManager->isBackOK = false;
        // Makes the function a coroutine, which it must be to return a Step without a return
        // statement, and lets the answer take a frame, so the back handling has to wait for it.
        co_await NextFrame{};
    }
};

TEST_F(SceneSwitching, ARefusingSceneKeepsEverything) {
    // Puts a scene with the refusing controller in place of the registered one. This has to happen
    // before the scene is loaded, as the builder runs on loading.
    g.engine().sceneRegistry().Register("TestScene", [](Scene& s) {
        s.marker()->AddComponent<RefusingController>()->m_CurScene = eScene::TestScene;
    });
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    ASSERT_TRUE(Change(eScene::TestScene));
    Back();
    EXPECT_EQ(g.ActiveScene(), "TestScene");
    // The refusal comes before the history is touched, so the current scene is still its last
    // entry.
    EXPECT_EQ(g.scenes().backSceneList, (History{eScene::Scene_WaitRoom, eScene::TestScene}));
    // One back request asks the controller once; asking again on later frames would raise the
    // count.
    EXPECT_EQ(g.engine().Find("TestScene")->GetComponent<RefusingController>()->asked, 1);
}

TEST_F(SceneSwitching, LoadingOverlayShowsOnlyWhileAControllerIsCurrent) {
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    g.scenes().OnChangeScene(eScene::Scene_SelectDate, false);
    // The old scene and its controller are still current until the new scene is loaded, so the
    // overlay can show.
    EXPECT_TRUE(g.root()->loadingObj->IsShown());
    ASSERT_TRUE(g.RunUntilScene("Scene_SelectDate"));
    g.game().RunFrames(2);
    EXPECT_FALSE(g.root()->loadingObj->IsShown());

    // Unloading first leaves no current scene, so the overlay stays hidden for the change. The
    // story scene needs a script to stay open.
    DataManager::Get().storyData->SetStoryResourceData(CommonDefine::eScriptType::Episode, "Datas/EN/Episode/Episode_1",
                                                       CommonDefine::eStoryInfoType::EpisodeStoryInfo, {});
    g.scenes().OnChangeScene(eScene::Scene_Story, true);
    bool everShown = false;
    for (int i = 0; i < 10; ++i) {
        g.game().RunFrames(1);
        // Looked at after every frame, since an overlay that flashed up and went away would pass a
        // single check at the end.
        everShown |= g.root()->loadingObj->IsShown();
    }
    EXPECT_EQ(g.ActiveScene(), "Scene_Story");
    EXPECT_FALSE(everShown);
}

TEST_F(SceneSwitching, IconStripIsHiddenByEveryLoadButTheTitle) {
    g.lib().isInitSuccess = true;
    // The strip is switched on by hand and checked first, so its later hiding can be put down to
    // the scene change.
    g.root()->SDKManager->iconAdView(true);
    ASSERT_TRUE(g.lib().mMainIcon->activeSelf());
    ASSERT_TRUE(Change(eScene::Scene_Main));
    EXPECT_TRUE(g.lib().mMainIcon->activeSelf());
    // Scene_Main left the strip alone, so this next load is the one that hides it.
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    EXPECT_FALSE(g.lib().mMainIcon->activeSelf());
}

TEST_F(SceneSwitching, SwitchOnSetsTopBarFadeAndMusic) {
    // The start-up has already run fades, so the check counts from here instead of from zero.
    int fades = g.root()->pageEffectManager->effectCount;
    auto* topBar = g.root()->topBarManager.get();
    // Replaces the album with a bare controller whose settings are known, so the test does not
    // depend on the real scene's content.
    g.engine().sceneRegistry().Register("Scene_Album", [](Scene& s) {
        auto* c = s.marker()->AddComponent<RSceneController>();
        c->m_CurScene = eScene::Scene_Album;
        c->sceneBGM = "bgm_album";
        // The free charge buttons are the one part of the bar asked for here; the bar and its
        // currencies show by the controller's defaults.
        c->m_IsUseTopFreeCharge = true;
    });
    g.lib().isInitSuccess = true;
    ASSERT_TRUE(Change(eScene::Scene_Album));
    EXPECT_EQ(g.root()->pageEffectManager->effectCount, fades + 1);
    EXPECT_TRUE(topBar->isTopBarVisible);
    EXPECT_TRUE(topBar->isGoodsVisible);
    EXPECT_TRUE(topBar->isFreeChargeVisible);
    EXPECT_EQ(g.root()->soundManager->curBGM(), "bgm_album");
    ASSERT_TRUE(Change(eScene::Scene_Album));  // the same music is not restarted
    // The album was entered twice, yet its music started once: the same track plays on across the
    // change.
    EXPECT_EQ(g.root()->soundManager->bgmStarts(), 1);
    // The story scene turns the bar and the free charge buttons off again, so nothing set by the
    // album lingers on the root object.
    ASSERT_TRUE(Change(eScene::Scene_Story, true));
    EXPECT_FALSE(topBar->isTopBarVisible);
    EXPECT_FALSE(topBar->isFreeChargeVisible);
}

}  // namespace
}  // namespace hl
