// His room in the served game, headless and by taps: the episode that opens Haru's first spin-off
// story is played from the wait room; his room is chosen from the wait room's his-room button;
// his lines change on the frame clock; the accessory is bought and put on; the spin-off story
// plays from its button and the story returns to the room. Screenshots of the room, its cells
// after the purchase, and the room choice popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/ChoiceHisRoomPop.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/SpinOffItems.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;

constexpr const char* kHisRoom = "Scene_HisRoom/";

class HisRoomScenario : public ServedGame {
protected:
    StorySceneManager& Player() { return *StorySceneManager::FindInstance(); }
    HisRoomSceneManager& Room() { return *HisRoomSceneManager::FindInstance(); }
    CharacterData& Looks() { return *DataManager::Get().characterData; }
    std::string PopupPath(const std::string& rest) {
        RPopupController* front = Popups().CurPopup();
        return front ? "GameBase/PopupRoot/" + front->gameObject()->name + "/" + rest : "";
    }
    void CloseMidAd() {
        KavoADLib* lib = KavoADLib::Instance();
        if (lib && lib->IsAdMidActive()) lib->HideADMid();
        game->RunFrames(5);
    }
    [[nodiscard]] bool ReadStory(const std::string& file) {
        return PassedSteps([&] {
            game->RunFrames(2);
            if (Player().isOnCoverPage) {
                ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
            }
            game->RunFrames(30);
            EXPECT_EQ(Player().stage.scriptFile, file);
            for (int guard = 0; guard < 20 && !Player().isAllStoryObjEnd; ++guard) ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
            game->RunFrames(3);
        });
    }
};

TEST_F(HisRoomScenario, FromTheWaitRoomBuyTheAccessoryAndPlayTheOpenedSpinOffStory) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    DataManager& store = DataManager::Get();
    game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
    store.WriteLocal(DataManager::LOGIN_TYPE, CommonDefine::eLoginType::Guest);
    store.Write(CharacterKeys::kGirlFamName, std::string("Park"));
    store.Write(CharacterKeys::kGirlLastName, std::string("Mina"));
    store.storyData->isCompletePrologue(true);
    // The next episode is the fifth, whose row names Haru as its spin-off boy.
    store.Write(StoryKeys::kEpisodeCurStoryNum, 5);
    store.Write(RGoodsManager::CAN_BUY_VALUE, std::string("1000"));
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));

    // The episode; its spin-off panel's OK leaves it for the wait room.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    ASSERT_TRUE(ReadStory("Datas/EN/Episode/Episode_5"));
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom")) << Active() << " panel " << TopEndPanel();
    CloseMidAd();
    EXPECT_TRUE(Looks().IsHaveSpinOffStory(eCharacterType::boy_4, 0));
    EXPECT_EQ(Looks().spinoffMent, "I have something to show you in my room.");

    // His room from the wait room: the choice, Haru's card, enter.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/HisRoomBtn"));
    game->RunFrames(5);
    ASSERT_EQ(Popups().CurPopup()->gameObject()->name, "HisRoomPop");
    ASSERT_TRUE(game->Tap(PopupPath("Window/Units/CardTemplate")));  // the first card: Kai
    auto* choice = dynamic_cast<ChoiceHisRoomPop*>(Popups().CurPopup());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->m_CurSelectRoomType, eCharacterType::boy_1);
    choice->unitRoot->GetChild(3)->GetComponent<ChoiceHisRoomUnit>()->OnSelectUnit();
    Shot("hisroom_choice_popup.png", 30);
    ASSERT_TRUE(game->Tap(PopupPath("Window/EnterBtn")));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_HisRoom"));
    EXPECT_EQ(Room().m_CurCharacterType, eCharacterType::boy_4);
    EXPECT_EQ(Room().roomBG->spriteName(), "room_p11_4.png");
    // The message of the newly opened story, once.
    EXPECT_EQ(Room().storyMng->tipMent->tipMentLabel->text(), "I have something to show you in my room.");
    EXPECT_TRUE(Looks().spinoffMent.empty());

    // His line, with its face and pose, then the next one within 10.5 s.
    HisRoomBoyMentManager& ments = *Room().boyMentMng;
    ASSERT_GE(ments.shownIndex(), 0);
    const HisRoomMent line = ments.m_MentList[static_cast<size_t>(ments.shownIndex())];
    BoyObjectUnit* figure = Room().boyUnit();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->m_CurPoseType(), line.pose);
    const std::string face = "Default/" + std::string(EnumName(line.pose)) + "/Face";
    EXPECT_EQ(figure->gameObject()->Find(face)->GetComponent<Sprite>()->spriteName(),
              "b4_face_" + std::to_string(line.emotion) + ".png");
    game->RunFrames(120);
    EXPECT_EQ(ments.mentLabel->text(), line.text);
    Shot("hisroom_room.png", 30);

    // The accessory: the confirmation, the look-changed popup, the story toast after it.
    ASSERT_TRUE(game->Tap(std::string(kHisRoom) + "Items/Cells/ItemTemplate"));
    game->RunFrames(5);
    ASSERT_NE(dynamic_cast<BuyItemConfirmPop*>(Popups().CurPopup()), nullptr);
    ASSERT_TRUE(game->Tap(PopupPath("Window/OkBtn")));
    game->RunFrames(5);
    EXPECT_EQ(GameBase::FindInstance()->goodsManager->canBuyValue(), "800");
    EXPECT_TRUE(Looks().IsHaveSpinOffAcc(eCharacterType::boy_4));
    EXPECT_TRUE(Looks().IsWearSpinOffAcc(eCharacterType::boy_4));
    ASSERT_NE(dynamic_cast<ChangeLookPop*>(Popups().CurPopup()), nullptr);
    Popups().CurPopup()->OnClosePopup();
    game->RunFrames(5);
    EXPECT_EQ(Room().storyMng->tipMent->tipMentLabel->text(),
              "You got the item for Haru's Spin-off Story 1!\nSpin-off Story 1 is ready: tap its button to read it.");
    SpinOffStoryUnit& first = *Room().storyMng->spinOffStoryUnit[0];
    EXPECT_EQ(first.BtnSpriteArr[0]->spriteName(), "btn_p11_1");
    EXPECT_FALSE(first.BtnSpriteArr[1]->gameObject()->activeSelf());
    Shot("hisroom_cells_after_purchase.png", 30);

    // The opened story from its button, and back to his room.
    ASSERT_TRUE(game->Tap(std::string(kHisRoom) + "SpinOffStories/StoryBtn_0"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    EXPECT_EQ(DataManager::Get().storyData->storyResourceData().storyInfo.StoryKey, "SpinOffStory_boy_4_0");
    ASSERT_TRUE(ReadStory("Datas/EN/SpinOffStory/SpinOffStory_boy_4_0"));
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachServedScene(*game, "Scene_HisRoom"));
    CloseMidAd();
    EXPECT_EQ(Room().m_CurCharacterType, eCharacterType::boy_4);
    // The tip turns to his next story: what opens it and the item it wants.
    EXPECT_EQ(Room().storyMng->tipMent->tipMentLabel->text(),
              "Spin-off Story 2 opens when you reach a happy ending.\nGet Haru's Off-Day Look to play Spin-off Story 2.");
}

// Stories not open yet, in both languages: the purchase toast claims no open story and names
// what opens it, and each closed button says what it still needs (the episode or ending that
// opens it, and its item when it is missing).
class HisRoomClosedStories : public HisRoomScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(HisRoomClosedStories, TellWhatIsStillNeeded) {
    const std::string lang = GetParam();
    ASSERT_TRUE(BootServed(false, lang));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    DataManager& store = DataManager::Get();
    store.Write(RGoodsManager::CAN_BUY_VALUE, std::string("1000"));
    Looks().hisRoomCharacter(eCharacterType::boy_4);
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_HisRoom, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_HisRoom"));
    game->RunFrames(10);
    HisRoomTip& tip = *Room().storyMng->tipMent;
    auto told = [&] { return tip.tipMentLabel->text(); };

    // Spin-off look 1, whose story has not opened.
    std::vector<SpinOffItemUnit*> cells;
    Room().spinOffUnitRoot->GetComponentsInChildren<SpinOffItemUnit>(cells, false);
    ASSERT_GE(cells.size(), 2u);
    cells[1]->OnSelectItem();
    game->RunFrames(5);
    ASSERT_TRUE(game->Tap(PopupPath("Window/OkBtn")));
    game->RunFrames(5);
    ASSERT_NE(dynamic_cast<ChangeLookPop*>(Popups().CurPopup()), nullptr);
    Popups().CurPopup()->OnClosePopup();
    game->RunFrames(5);
    const bool en = lang == "en";
    EXPECT_EQ(told(), en ? "You got the item for Haru's Spin-off Story 2!\nSpin-off Story 2 opens when you reach a happy ending."
                         : "妳得到了晴的番外篇故事2的道具！\n番外篇故事2會在達成幸福結局後開啟。");
    Shot("hisroom_closed_story_toast_" + lang + ".png", 20);

    // Its button: closed, item owned; the first button: closed, accessory missing.
    ASSERT_TRUE(game->Tap(std::string(kHisRoom) + "SpinOffStories/StoryBtn_1"));
    game->RunFrames(5);
    EXPECT_EQ(told(), en ? "Spin-off Story 2 opens when you reach a happy ending." : "番外篇故事2會在達成幸福結局後開啟。");
    EXPECT_FALSE(GameBase::FindInstance()->sceneManager->IsChanging());
    ASSERT_TRUE(game->Tap(std::string(kHisRoom) + "SpinOffStories/StoryBtn_0"));
    game->RunFrames(5);
    EXPECT_EQ(told(), en ? "Spin-off Story 1 opens when you finish Episode 5 “Leaves on the Roof”.\n"
                           "Get Haru's Keepsake to play Spin-off Story 1."
                         : "番外篇故事1會在讀完第5話「屋頂上的落葉」後開啟。\n取得晴的紀念飾品就能閱讀番外篇故事1。");
    Shot("hisroom_closed_story_tip_" + lang + ".png", 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, HisRoomClosedStories, ::testing::Values("en", "zh-TW"),
                         [](const auto& p) { return std::string(p.param) == "en" ? "En" : "Tw"; });

}  // namespace
}  // namespace hl::test
