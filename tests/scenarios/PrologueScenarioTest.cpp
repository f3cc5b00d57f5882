// A new player in the booted game: the title's way into the prologue, the prologue played by
// taps on the screen to the hub, then the mini stories opened as the heroine's room will open
// them, one story read to its end and the back key back to the hub. Screenshots of the title
// card, a boy introduction, a bubble page and a mini story are written.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/MiniStoryList.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/PrologueGroupController.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StorySceneManager.h"
#include "tests/scenarios/PrologueTaps.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

// Both tests start from the state SetUp leaves: a served game at the permission scene with its
// bundles loaded and the heroine named. Each test then opens the prologue its own way and hands
// over to PlayPrologue, which taps to the end of the story scene; the test itself checks which
// scene comes next.
class PrologueScenario : public ServedGame {
protected:
    void SetUp() override {
        // The running test's name picks the language: a name ending in "Tw" boots in zh-TW and
        // adds "_tw" to its screenshots, and other names boot in English. Renaming a test can
        // therefore change what it covers.
        const bool tw = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).ends_with("Tw");
        m_Suffix = tw ? "_tw" : "";
        ASSERT_TRUE(BootServed(false, tw ? "zh-TW" : "en"));
        ASSERT_TRUE(ReachScene("Scene_Permission"));
        ASSERT_TRUE(LoadBundles());
        DataManager::Get().SaveCurData(CharacterData::GIRL_FAM_NAME, tw ? "林" : "Park");
        DataManager::Get().SaveCurData(CharacterData::GIRL_LAST_NAME, tw ? "美娜" : "Mina");
    }
    // Gives -1 while the story scene or its data manager is absent, so it can be asked before
    // every tap without a check of its own.
    int Page() {
        StorySceneManager* s = StorySceneManager::FindInstance();
        return s && s->storyDataMng ? s->storyDataMng->curPageIndex() : -1;
    }
    template <class T>
    T* Live() {
        // The search may return an object that is not live, so both cases become null and callers
        // need a single test.
        T* t = game->engine().FindObjectOfType<T>();
        return t && t->IsLive() ? t : nullptr;
    }
    // Screenshots at chosen moments while the prologue is tapped through; the pages seen.
    void PlayPrologue() {
        // Each flag lets its screenshot be taken once, although the condition may still hold at
        // the next tap; at the end the flags also prove that every moment was met.
        bool title = false, intro = false, bubble = false, captions = false, nineteen = false, ending = false;
        std::set<int> pages;
        // The callback runs before each tap, ten frames after the one before, so it sees the game
        // at rest between taps and not on every frame.
        const int taps = TapThroughPrologue(*game, [&] {
            // A -1 from Page would stay in the set and fail the exact comparison at the end.
            pages.insert(Page());
            auto* start = Live<PrologueStart>();
            // The index must be exactly 1 when a tap is due. If the script moved on by more than
            // one step between two taps, the shot would be missed and the final check on the flags
            // would fail.
            if (!captions && start && start->m_CurStoryIndex == 1) {
                Shot("prologue_captions" + m_Suffix + ".png", 30);
                captions = true;
            }
            auto* nine = Live<StoryPrologueNineteenObject>();
            if (!nineteen && nine && nine->m_CurStoryIndex == 1) {
                Shot("prologue_nineteen" + m_Suffix + ".png", 30);
                nineteen = true;
            }
            auto* end = Live<StoryPrologueEndObj>();
            if (!ending && end && end->m_CurIndex == 1) {
                Shot("prologue_end" + m_Suffix + ".png", 120);
                ending = true;
            }
            // Tapped as it opens, the card shows whole at once and holds for the next tap.
            if (!title && Live<IntroTitleController>()) {
                // This tap is made inside the callback, so it is not in the returned count, and
                // the loop's own tap still follows it. Three frames later the card must still be
                // there and the heart effect must not have begun.
                game->Tap("Scene_Story/NextBtn");
                Shot("prologue_title" + m_Suffix + ".png", 3);
                EXPECT_NE(Live<IntroTitleController>(), nullptr);
                EXPECT_EQ(Live<HeartScreentEffectObject>(), nullptr);
                title = true;
            }
            auto* boy = Live<StoryBoyIntroduceObject>();
            if (!intro && boy && boy->m_CurStoryEffectIndex >= 1) {
                Shot("prologue_introduction" + m_Suffix + ".png", 150);
                intro = true;
            }
            auto* bubbles = Live<StoryBubbleScript>();
            if (!bubble && bubbles && bubbles->m_CurIndex == 4) {
                Shot("prologue_bubbles" + m_Suffix + ".png", 30);
                bubble = true;
            }
        });
        // The lower bound also turns down -1, which is returned when the story scene is still
        // there after the last allowed tap.
        EXPECT_GT(taps, 10);
        EXPECT_TRUE(title && intro && bubble && captions && nineteen && ending);
        // Equality asks for both things at once: none of the pages 0 to 9 was skipped, and no
        // other page number was seen.
        EXPECT_EQ(pages, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    std::string m_Suffix;
};

TEST_F(PrologueScenario, ANewPlayerTapsThroughThePrologueToTheHubThenReadsAMiniStory) {
    // The title's start button for a new player.
    MainSceneManager::GoNextScene(eScene::Scene_WaitRoom);
    ASSERT_TRUE(ReachScene("Scene_Story"));
    StoryData& story = *DataManager::Get().storyData;
    EXPECT_EQ(story.storyResourceData().scriptType, CommonDefine::eScriptType::Prologue);
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_Prologue"), 1);

    PlayPrologue();
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_TRUE(story.isCompletePrologue());
    EXPECT_EQ(game->log().CountExact("Scene loaded: Scene_WaitRoom"), 1);
    // Logged once for a first play; the replay test below expects the same line zero times.
    EXPECT_EQ(game->log().CountExact("SendFirstTimeExperience : 프롤로그"), 1);

    // The first special attendance opened story 1; the heroine's room leads to the list.
    DataManager::Get().Write(UIKeys::kSpecialAttendDayCheck, 0);
    game->RunFrames(30);
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/Tabs/MyRoomTab"));
    game->RunFrames(30);
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/Places/MyRoom/Menu/MiniStoryBtn"));
    ASSERT_TRUE(ReachScene("Scene_MiniStory"));
    game->RunFrames(30);
    auto* list = game->engine().FindObjectOfType<StoryUnitController>();
    ASSERT_TRUE(list && list->m_BtnList.size() == 7u);
    // Only the first story's button is checked as open and the second as closed, so opening too
    // many stories fails here too.
    EXPECT_TRUE(list->m_BtnList[0]->m_IsOpen);
    EXPECT_FALSE(list->m_BtnList[1]->m_IsOpen);
    Shot("ministory_list" + m_Suffix + ".png", 30);
    ASSERT_TRUE(game->Tap(list->m_BtnList[0]->gameObject()->Path()));
    EXPECT_EQ(story.IsOpenMiniStory("boy_1"), true);
    auto* page = MiniStorySceneManager::FindInstance()->miniStoryPageCtrl.get();
    ASSERT_TRUE(page->IsLive());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tap("Scene_MiniStory/StoryPage/TapArea"));
    Shot("ministory_story" + m_Suffix + ".png", 30);
    // Three taps were already made before the screenshot. The rest are bounded by ten, so a page
    // that refuses to close fails the check below instead of looping forever.
    for (int guard = 0; guard < 10 && page->IsLive(); ++guard) ASSERT_TRUE(game->Tap("Scene_MiniStory/StoryPage/TapArea"));
    EXPECT_FALSE(page->IsLive());
    game->RunFrames(2);
    EXPECT_FALSE(list->m_BtnList[0]->spriteArr[2]->gameObject()->activeSelf());
    game->PressBack();
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
}

// With the prologue already marked complete, it is started from the record scene. It must lead
// back there and not to the hub, and must not log the first-time experience again.
TEST_F(PrologueScenario, TheReplayFromTheRecordSceneEndsThereTw) {
    DataManager::Get().storyData->isCompletePrologue(true);
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(root->sceneManager->OnChangeScene(eScene::Scene_Record, true));
    ASSERT_TRUE(ReachScene("Scene_Record"));
    ASSERT_TRUE(root->sceneManager->OnChangeScene(eScene::Scene_Prologue, false));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    // The "Tw" at the end of this test's name is what makes the TW folder the right one here.
    EXPECT_EQ(DataManager::Get().storyData->storyResourceData().loadFilePath, "Datas/TW/PrologueData/PrologueStory");
    PlayPrologue();
    ASSERT_TRUE(ReachScene("Scene_Record"));
    EXPECT_EQ(game->log().CountExact("SendFirstTimeExperience : 프롤로그"), 0);
}

}  // namespace
}  // namespace hl::test
