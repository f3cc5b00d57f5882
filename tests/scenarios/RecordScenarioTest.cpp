// The record scene in the booted game, headless and by taps: from the title's record button the
// boys are switched, a seen illustration and a seen minicut are opened, a happy ending is
// replayed without end panels or bookkeeping, and the scene comes back on the same tab.
// Screenshots of the boy page, the viewer (controls shown and hidden) and the minicuts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/hub/RecordIllusts.h"
#include "game/hub/RecordSceneManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;

constexpr const char* kScene = "Scene_Record/";
constexpr const char* kViewer = "Scene_Record/Viewer/IllustRoot/";

class RecordScenario : public ServedGame {
protected:
    void SetUp() override {
        tw = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).ends_with("Tw");
        ASSERT_TRUE(BootServed(false, tw ? "zh-TW" : "en"));
        ASSERT_TRUE(ReachScene("Scene_Permission"));
        ASSERT_TRUE(LoadBundles());
        DataManager& store = DataManager::Get();
        game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
        store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
        store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
        store.storyData->isCompletePrologue(true);
        store.storyData->isCompleteEnding(true);
        store.Write(StoryKeys::kEpisodeCurStoryNum, 5);
        // Ren's first date and his happy ending were seen, and two minicuts.
        store.storyData->SaveOpenIllust(CommonDefine::eScriptType::NormalDate_1, "boy_2");
        store.storyData->SaveOpenIllust(CommonDefine::eScriptType::HappyEnding, "boy_2");
        store.storyData->AddRecordMinicutIndex(7);
        store.storyData->AddRecordMinicutIndex(29);
    }
    // The title, its house ad closed, and its record button.
    [[nodiscard]] bool EnterFromTheTitle() {
        return PassedSteps([&] {
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_Main, true));
            ASSERT_TRUE(ReachScene("Scene_Main"));
            ASSERT_TRUE(CloseTitleAd());
            ASSERT_TRUE(game->Tap("Main/RecordBtn"));
            ASSERT_TRUE(ReachServedScene(*game, "Scene_Record"));
        });
    }
    RecordSelectBoyManager& Tabs() { return *game->Find(std::string(kScene) + "BoyTabs")->GetComponent<RecordSelectBoyManager>(); }
    std::string Text(const std::string& path) { return game->Find(kScene + path)->GetComponent<Label>()->text(); }
    std::string Suffix() const { return tw ? "_tw" : ""; }

    bool tw = false;
};

TEST_F(RecordScenario, BoysIllustrationsMinicutsAndAReplayFromTheTitle) {
    ASSERT_TRUE(EnterFromTheTitle());
    // Nobody chosen yet: the first boy.
    EXPECT_EQ(Tabs().m_CurSelectBoy, eCharacterType::boy_1);
    EXPECT_EQ(Text("BoyPage/Profile/Name"), "Kai");
    Shot("record_boy_page_kai.png", 30);

    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyTabs/Units/Tab_boy_2"));
    EXPECT_EQ(Text("BoyPage/Profile/Name"), "Ren");
    EXPECT_EQ(Text("BoyPage/Profile/Age"), "20 years old");
    EXPECT_EQ(DataManager::Get().UIdata->selectRecordTapBoy, eCharacterType::boy_2);
    EXPECT_TRUE(Shown(std::string(kScene) + "BoyPage/Album/Illust_NormalDate_1/Open"));
    EXPECT_FALSE(Shown(std::string(kScene) + "BoyPage/Album/Illust_NormalDate_2/Open"));
    Shot("record_boy_page_ren.png", 30);

    // A locked illustration ignores the tap; the seen happy ending opens full screen.
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/Album/Illust_NormalDate_2"));
    EXPECT_FALSE(Shown(kViewer));
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/Album/Illust_HappyEnding"));
    ASSERT_TRUE(Shown(kViewer));
    EXPECT_EQ(game->Find(std::string(kViewer) + "ShowGroup/Illust")->GetComponent<Sprite>()->spriteName(), "illust_b2_happy.png");
    EXPECT_TRUE(Shown(std::string(kViewer) + "Controls/Buttons/EndingBtn"));
    Shot("record_viewer_full.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "ShowGroup"));
    Shot("record_viewer_full_hidden_controls.png", 40);
    EXPECT_LT(game->Find(std::string(kViewer) + "Controls")->localPosition.y, -1000);
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "ShowGroup"));
    game->RunFrames(40);
    EXPECT_FLOAT_EQ(game->Find(std::string(kViewer) + "Controls")->localPosition.y, 0);
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "Controls/CloseBtn"));
    EXPECT_FALSE(Shown(kViewer));

    // The minicuts: 07 is no seen "7"; 29 in the game's language; a seen one opens small.
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/EpisodeBtn"));
    game->RunFrames(5);
    EXPECT_TRUE(Shown(std::string(kScene) + "EpisodePage"));
    EXPECT_TRUE(Shown(std::string(kScene) + "EpisodeHint"));
    const std::string cells = std::string(kScene) + "EpisodePage/Minicuts/Cells/";
    EXPECT_FALSE(Shown(cells + "Minicut_1/Minicut"));
    ASSERT_TRUE(Shown(cells + "Minicut_4/Minicut"));
    EXPECT_EQ(game->Find(cells + "Minicut_4/Minicut")->GetComponent<Sprite>()->spriteName(), "minicut_29_en.png");
    Shot("record_minicuts.png", 30);
    ASSERT_TRUE(game->Tap(cells + "Minicut_4"));
    ASSERT_TRUE(Shown(kViewer));
    EXPECT_FALSE(Shown(std::string(kViewer) + "Controls/Buttons/EndingBtn"));
    EXPECT_FALSE(Shown(std::string(kViewer) + "Controls/Tip"));
    Shot("record_viewer_minicut.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "ShowGroup"));
    EXPECT_FALSE(Shown(kViewer));

    // Back to the boys through the tab already shown; then Ren's ending replayed.
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyTabs/Units/Tab_boy_2"));
    EXPECT_FALSE(Shown(std::string(kScene) + "EpisodePage"));
    EXPECT_TRUE(Shown(std::string(kScene) + "BoyPage"));
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/Album/Illust_HappyEnding"));
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "Controls/Buttons/EndingBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    StorySceneManager& player = *StorySceneManager::FindInstance();
    EXPECT_EQ(player.stage.scriptFile, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_2");
    EXPECT_TRUE(DataManager::Get().storyData->isShowEndingStoryForce());
    EXPECT_EQ(DataManager::Get().storyData->curStoryBoy(), eCharacterType::boy_2);
    game->RunFrames(2);
    if (player.isOnCoverPage) {
        ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    }
    game->RunFrames(30);
    for (int guard = 0; guard < 12 && StorySceneManager::FindInstance() && !player.isAllStoryObjEnd; ++guard)
        ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
    game->RunFrames(3);
    // No end panel: straight back to the record, on Ren's tab; the cycle untouched.
    EXPECT_TRUE(TopEndPanel().empty());
    ASSERT_TRUE(ReachServedScene(*game, "Scene_Record"));
    EXPECT_EQ(Tabs().m_CurSelectBoy, eCharacterType::boy_2);
    EXPECT_EQ(Text("BoyPage/Profile/Name"), "Ren");
    EXPECT_EQ(DataManager::Get().GetData("EpisodeCurStoryNum", ""), "5");
}

// The boy page, the viewer and the minicuts in Traditional Chinese.
TEST_F(RecordScenario, TheBoyPageViewerAndMinicutsTw) {
    ASSERT_TRUE(EnterFromTheTitle());
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyTabs/Units/Tab_boy_2"));
    EXPECT_EQ(Text("BoyPage/Profile/Name"), "蓮");
    Shot("record_boy_page_tw.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/Album/Illust_NormalDate_1"));
    EXPECT_FALSE(Shown(std::string(kViewer) + "Controls/Buttons/EndingBtn"));
    Shot("record_viewer_full_tw.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kViewer) + "Controls/CloseBtn"));
    ASSERT_TRUE(game->Tap(std::string(kScene) + "BoyPage/EpisodeBtn"));
    game->RunFrames(5);
    const std::string cells = std::string(kScene) + "EpisodePage/Minicuts/Cells/";
    EXPECT_EQ(game->Find(cells + "Minicut_4/Minicut")->GetComponent<Sprite>()->spriteName(), "minicut_29_tw.png");
    Shot("record_minicuts_tw.png", 30);
}

}  // namespace
}  // namespace hl::test
