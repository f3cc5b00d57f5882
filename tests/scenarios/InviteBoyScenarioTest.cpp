// The invited boy in the booted game, headless and by taps: a boy ticket held at the wait
// room's start opens the ticket popup, whose ticket unlocks a boy who is invited at once; the
// invite popup changes him for another unlocked boy and then sends him away, the pair talking
// in between. Screenshots of both popups and of the pair talking.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/MentBubble.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;

constexpr const char* kBubbles = "Scene_WaitRoom/WaitRoom/Places/OutSide/MentBubbles/";

class InviteBoyScenario : public ServedGame {
protected:
    eCharacterType Shown() {
        InviteBoyManager* display = WaitRoomSceneManager::FindInstance()->inviteBoyMng.get();
        BoyObjectUnit* boy = display ? display->m_CurInviteBoyUnit.get() : nullptr;
        return boy ? boy->thisCharacterType : eCharacterType::Undefine;
    }
    bool TapCell(const std::string& pop, const char* boy, const char* button) {
        return game->Tap(kPopupRoot + pop + "/Window/Characters/Cell_" + boy + "/Btn_" + button);
    }
    bool BubbleUp(const char* which) { return game->Find(std::string(kBubbles) + which + "/Root")->activeSelf(); }
};

TEST_F(InviteBoyScenario, ATicketAtTheStartUnlocksABoyWhoIsInvitedChangedAndSentAway) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    DataManager& store = DataManager::Get();
    game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
    store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
    store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
    store.storyData->isCompletePrologue(true);
    store.Write(RGoodsManager::BOY_TICKET_VALUE, std::string("1"));
    store.Write(CharacterKeys::kIsInvite.With({"boy_5"}), true);  // won from the gacha before
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom", 1e6));
    game->RunFrames(10);

    // The ticket popup waits behind the attendance's start popups.
    for (int guard = 0; guard < 8 && !FrontName().empty() && FrontName() != "InviteTicketUsePop"; ++guard) {
        Popups().CurPopup()->OnClosePopup();
        game->RunFrames(3);
    }
    ASSERT_EQ(FrontName(), "InviteTicketUsePop");
    ASSERT_TRUE(TapCell("InviteTicketUsePop", "boy_2", "UseInviteTicket"));
    Shot("invite_ticket_popup.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kPopupRoot) + "InviteTicketUsePop/Window/UseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(Stored("boy_2_isInvite"), "true");
    EXPECT_EQ(Stored("boyTicketCount"), "0");
    EXPECT_EQ(Stored("CurInviteBoy"), "boy_2");
    EXPECT_EQ(Shown(), eCharacterType::boy_2);

    // With no ticket left the invite button opens the invite popup: Ren for the other boy.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/InviteBtn"));
    ASSERT_EQ(FrontName(), "InvitePop");
    ASSERT_TRUE(TapCell("InvitePop", "boy_5", "CanInvite"));
    Shot("invite_popup.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kPopupRoot) + "InvitePop/Window/CloseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(Stored("CurInviteBoy"), "boy_5");
    EXPECT_EQ(Shown(), eCharacterType::boy_5);

    // The pair talk: his conversation types into both bubbles.
    game->Advance(4);
    EXPECT_TRUE(BubbleUp("GirlBubble"));
    EXPECT_TRUE(BubbleUp("BoyBubble"));
    Shot("invite_pair_talking.png", 10);

    // Sent away: the heroine alone, and her own conversation.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/InviteBtn"));
    ASSERT_TRUE(TapCell("InvitePop", "boy_5", "NowApply"));
    ASSERT_TRUE(game->Tap(std::string(kPopupRoot) + "InvitePop/Window/CloseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(Stored("CurInviteBoy"), "girl");
    EXPECT_EQ(Shown(), eCharacterType::Undefine);
    game->Advance(3);
    EXPECT_TRUE(BubbleUp("GirlBubble"));
    EXPECT_FALSE(BubbleUp("BoyBubble"));
    Shot("invite_heroine_alone.png", 10);
}

}  // namespace
}  // namespace hl::test
