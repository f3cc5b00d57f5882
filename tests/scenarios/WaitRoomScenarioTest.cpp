// The hub in the booted game, headless and by taps: a save past the prologue comes through the
// title into the wait room; the places are switched; the remaining episodes are played from
// the episode button and each returns to the room, whose scenery follows the season; then the
// ending: the warning, the chain, the choice, the happy ending, and the ending toast on the
// way back. Screenshots of both places, the hint shop and the two toasts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/hub/ChangingObjByEpisode.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/BuyHintUnit.h"
#include "game/story/StoryEnding.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;


class WaitRoomScenario : public ServedGame {
protected:
    WaitRoomSceneManager& Room() { return *WaitRoomSceneManager::FindInstance(); }
    StorySceneManager& Player() { return *StorySceneManager::FindInstance(); }
    std::string Background() { return Room().outSideContents->gameObject()->Find("Scenery/BG")->GetComponent<Sprite>()->spriteName(); }
    std::string EpisodeTitle() { return Room().outSideContents->episodeBtnTitle->text(); }

    // A save past the prologue: the heroine named, a guest, at the fourth episode, three
    // special days collected, Kai and Ren unlocked with tickets, Ren close to his happy ending.
    [[nodiscard]] bool WriteSave() {
        return PassedSteps([&] {
            ASSERT_TRUE(ReachScene("Scene_Permission"));
            DataManager& store = DataManager::Get();
            game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
            store.WriteLocal(DataManager::LOGIN_TYPE, CommonDefine::eLoginType::Guest);
            store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
            store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
            store.storyData->isCompletePrologue(true);
            store.Write(StoryKeys::kEpisodeCurStoryNum, 3);
            store.Write(UIKeys::kSpecialAttendDayCheck, 2);
            for (const char* boy : {"boy_1", "boy_2"}) store.Write(CharacterKeys::kIsInvite.With({boy}), true);
            auto& looks = *store.characterData;
            const float max = std::stof(looks.GetCharacterInfo(eCharacterType::boy_2).maxLikeValue);
            looks.SaveCharacterAttractiveForce(eCharacterType::boy_2, max);
        });
    }
    // The next start: the intro, the title (its house ad closed), the download, the hub.
    [[nodiscard]] bool ComeThroughTheTitle() {
        return PassedSteps([&] {
            game.reset();
            game = BootServedGame(server, data.path());
            InstallBundleCache(game->engine());
            RegisterLookTemplates(game->engine());
            ASSERT_TRUE(ReachScene("Scene_Intro"));
            game->RunFrames(5);
            ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
            ASSERT_TRUE(ReachScene("Scene_Main"));
            ASSERT_TRUE(CloseTitleAd());
            ASSERT_TRUE(game->Tap("Main/StartBtn"));
            game->RunFrames(2);
            // Nothing cached yet: the download offer, then the download scene.
            RPopupController* offer = Popups().CurPopup();
            ASSERT_TRUE(offer);
            offer->gameObject()->SendMessage("OnOkBtn");
            ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom", 1e6));
            game->RunFrames(30);
        });
    }
    [[nodiscard]] bool TapPage() {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
        });
    }
    [[nodiscard]] bool CloseCover() {
        return PassedSteps([&] {
            game->RunFrames(2);
            if (Player().isOnCoverPage) {
                ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
            }
            game->RunFrames(30);
        });
    }
    // The episode button, the story read to its end, and the way back.
    [[nodiscard]] bool PlayFromTheButton(const std::string& expectedFile) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap(std::string(kOutSide) + "EpisodeBtn"));
            ASSERT_TRUE(ReachScene("Scene_Story"));
            ASSERT_TRUE(CloseCover());
            EXPECT_EQ(Player().stage.scriptFile, expectedFile);
            for (int guard = 0; guard < 20 && !Player().isAllStoryObjEnd; ++guard) ASSERT_TRUE(TapPage());
            game->RunFrames(3);
            ASSERT_TRUE(TapThroughEndPanels());
            ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
            game->RunFrames(10);
        });
    }
    GameObject* PopupRootChild(const std::string& name) {
        for (const auto& child : GameBase::FindInstance()->popupRoot->children())
            if (child->name == name && !child->IsPendingDestroy()) return child.get();
        return nullptr;
    }
};

TEST_F(WaitRoomScenario, FromTheTitleThroughThePlacesTheEpisodesAndTheEnding) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(WriteSave());
    ASSERT_TRUE(ComeThroughTheTitle());

    // The outside, in the summer of the fourth episode, with the figures of the first three
    // days' boys the player has met: Yuto's day is collected, but he is still locked.
    EXPECT_TRUE(game->Find(kOutSide)->activeInHierarchy());
    EXPECT_EQ(Background(), "bg_waitroom_summer.png");
    EXPECT_EQ(EpisodeTitle(), "Next Episode");
    game->Advance(2);
    for (const char* boy : {"boy_1", "boy_2"})
        EXPECT_TRUE(game->Find(std::string(kOutSide) + "Figures/Figure_" + boy)->activeSelf()) << boy;
    for (const char* boy : {"boy_3", "boy_4"})
        EXPECT_FALSE(game->Find(std::string(kOutSide) + "Figures/Figure_" + boy)->activeSelf()) << boy;
    Shot("waitroom_outside.png", 30);

    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    EXPECT_TRUE(game->Find("Scene_WaitRoom/WaitRoom/Places/MyRoom")->activeInHierarchy());
    EXPECT_FALSE(game->Find(kOutSide)->activeInHierarchy());
    Shot("waitroom_myroom.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/OutSideTab"));

    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "HubButtons/HintBtn"));
    Shot("waitroom_hint_shop.png", 40);
    ASSERT_EQ(Popups().CurPopup()->gameObject()->name, "BuyHintPop");
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/BuyHintPop/Window/CloseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(Popups().CurPopup(), nullptr);

    auto* toast = game->Find(std::string(kOutSide) + "AttractionToast")->GetComponent<WaitRoomAttractiveAlertPop>();
    toast->InitObj("+12", 0.62f, "62%");
    Shot("waitroom_attraction_toast.png", 40);

    // The episodes left, each from the button and back; the scenery follows the seasons.
    const struct {
        const char* file;
        const char* backgroundAfter;
    } episodes[] = {{"Episode_4", "bg_waitroom_summer.png"},
                    {"Episode_5", "bg_waitroom_fall.png"},
                    {"Episode_6", "bg_waitroom_winter.png"},
                    {"Episode_7", "bg_waitroom_winter.png"},
                    {"Episode_8", "bg_waitroom_winter.png"}};
    for (const auto& e : episodes) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(PlayFromTheButton(std::string("Datas/EN/Episode/") + e.file));
        EXPECT_TRUE(game->Find(kOutSide)->activeInHierarchy());
        EXPECT_EQ(Background(), e.backgroundAfter);
        // The summer competition after it is the story objects' scenario's: read past it.
        if (std::string(e.file) == "Episode_4") DataManager::Get().Write(StoryKeys::kEpisodeCurStoryNum, 5);
    }
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "9");
    EXPECT_EQ(EpisodeTitle(), "To the Ending");
    Shot("waitroom_outside_winter.png", 30);

    // The ending: the warning first.
    ASSERT_TRUE(game->Tap(std::string(kOutSide) + "EpisodeBtn"));
    game->RunFrames(30);
    ASSERT_EQ(Popups().CurPopup()->gameObject()->name, "StoryEndingDissuadePop");
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/StoryEndingDissuadePop/Window/GoNextStoryBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    ASSERT_TRUE(CloseCover());
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_2");
    for (int guard = 0; guard < 12 && StorySceneManager::FindInstance(); ++guard) {
        ASSERT_TRUE(TapPage());
        game->RunFrames(3);
    }
    // After the chain, the choice of the ending over the room; Ren has reached his.
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
    game->RunFrames(30);
    GameObject* units = nullptr;
    for (const auto& p : Popups().m_ShowPopupList)
        if (auto* choice = dynamic_cast<StoryEndingSelectPop*>(p.get())) units = choice->unitRoot.get();
    ASSERT_NE(units, nullptr);
    units->GetChild(1)->GetComponent<StoryEndingSelectUnit>()->OnSelectUnit();
    game->RunFrames(3);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    ASSERT_TRUE(CloseCover());
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_2");
    for (int guard = 0; guard < 10 && !Player().isAllStoryObjEnd; ++guard) ASSERT_TRUE(TapPage());
    game->RunFrames(3);
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom", 30, 20));

    // Back in the room after the ending: the toast, a new cycle from the first episode.
    ASSERT_NE(PopupRootChild("EndingAlertToast"), nullptr);
    Shot("waitroom_ending_toast.png", 10);
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "0");
    EXPECT_EQ(EpisodeTitle(), "Next Episode");
    EXPECT_EQ(Background(), "bg_waitroom_spring.png");
    game->Advance(4);
    EXPECT_EQ(PopupRootChild("EndingAlertToast"), nullptr);
}

// The top bar's back arrow and the back key take the same steps, and each step shows: from the
// room back to the outside, from the outside out of the hub; a place left by its tab takes no
// step of its own.
TEST_F(WaitRoomScenario, TheBackArrowAndTheBackKeyStepAlike) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(WriteSave());
    ASSERT_TRUE(ComeThroughTheTitle());
    const std::string myRoom = "Scene_WaitRoom/WaitRoom/Places/MyRoom";
    struct Way {
        const char* name;
        std::function<void()> back;
    } ways[] = {
        {"arrow", [&] { ASSERT_TRUE(game->Tap("GameBase/TopBar/BackBtn")); }},
        {"key", [&] { game->PressBack(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
        game->RunFrames(5);
        ASSERT_TRUE(game->Find(myRoom)->activeInHierarchy());
        way.back();
        game->RunFrames(10);
        EXPECT_EQ(game->engine().ActiveScene()->name(), "Scene_WaitRoom");
        EXPECT_TRUE(game->Find(kOutSide)->activeInHierarchy());
        EXPECT_FALSE(game->Find(myRoom)->activeInHierarchy());
        EXPECT_EQ(Room().waitRoomManager->curPlaceType, WaitPlaceManager::eWaitPlaceType::OutSide);
        if (std::string(way.name) == "arrow") Shot("waitroom_back_from_room.png", 10);

        // Into the room and out again by the tab: the next back leaves the hub at once.
        ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
        ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/OutSideTab"));
        game->RunFrames(5);
        way.back();
        ASSERT_TRUE(ReachScene("Scene_Main"));
        ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
        game->RunFrames(10);
        ASSERT_TRUE(CloseStartPopups());
    }
}

// A cover is the story's first screen: after a story read to its end panels, the next
// episode's cover answers the back key with the leave question, as a page does.
TEST_F(WaitRoomScenario, TheBackKeyOnTheNextEpisodesCoverAsksToLeave) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(WriteSave());
    ASSERT_TRUE(ComeThroughTheTitle());
    ASSERT_TRUE(PlayFromTheButton("Datas/EN/Episode/Episode_4"));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap(std::string(kOutSide) + "EpisodeBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    game->RunFrames(30);
    ASSERT_TRUE(Player().isOnCoverPage);
    game->PressBack();
    game->RunFrames(5);
    EXPECT_EQ(FrontName(), "CommonPop");
    Shot("story_cover_back_key.png", 20);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
}

// The outside and the hint shop in Traditional Chinese.
TEST_F(WaitRoomScenario, ThePlacesAndTheHintShopTw) {
    ASSERT_TRUE(BootServed(false, "zh-TW"));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    DataManager::Get().Write(StoryKeys::kEpisodeCurStoryNum, 5);
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(5);
    EXPECT_EQ(Background(), "bg_waitroom_fall.png");
    EXPECT_EQ(EpisodeTitle(), "下一話");
    Shot("waitroom_outside_tw.png", 60);
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "HubButtons/HintBtn"));
    Shot("waitroom_hint_shop_tw.png", 40);
    auto* shop = dynamic_cast<WaitRoomBuyHintSelectionPop*>(Popups().CurPopup());
    ASSERT_NE(shop, nullptr);
    auto* row = shop->unitRoot->GetChild(1)->GetComponent<BuyHintUnit>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameTagLabel->text().rfind("蓮", 0), 0u) << row->nameTagLabel->text();
}

}  // namespace
}  // namespace hl::test
