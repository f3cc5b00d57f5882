// Packages in the hub, in English and in Traditional Chinese, with the bundles from the local
// web services: the package popup offered at the start, its three tabs, the don't-show-today
// box, the couple-look package bought and handed over (boy_2 and the heroine dressed in the
// room), the daily-gold pass bought from the package button, its widget claimed (the share box
// moved down beside it, shut and opened again) and its start popup on the next entry.
// Screenshots of each tab, the look popup, the widget with the box open and shut, and the pass
// popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/SocialScreens.h"
#include "game/ads/SocialShare.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/LookPopups.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/Packages.h"
#include "game/rewards/RewardPopups.h"
#include "game/rewards/SaleTimers.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

constexpr const char* kPackages = "GameBase/PopupRoot/PackagePop/Window/";
constexpr const char* kShareBox = "Scene_WaitRoom/WaitRoom/Places/OutSide/ShareBoxHolder/btnShareBox";

struct PackageLanguage {
    const char* device;
    const char* suffix;
    const char* coupleName;
};

class PackageScenario : public ServedGame, public ::testing::WithParamInterface<PackageLanguage> {
protected:
    void ShotOf(const std::string& what) { Shot("package_" + what + "_" + GetParam().suffix + ".png", 40); }
    [[nodiscard]] bool Tap(const std::string& path) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap(path)) << path;
            game->RunFrames(3);
        });
    }
    void CloseRewardPopups() {
        for (int guard = 0; guard < 6 && FrontName() == "ItemRewardPop"; ++guard) {
            Popups().CurPopup()->OnClosePopup();
            game->RunFrames(3);
        }
    }
    [[nodiscard]] bool EnterHub() {
        return PassedSteps([&] {
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom", 1e6));
            game->RunFrames(10);
        });
    }
};

TEST_P(PackageScenario, OfferedAtTheStartBoughtAndHandedOverInTheRoom) {
    ASSERT_TRUE(BootServed(false, GetParam().device));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    DataManager& store = DataManager::Get();
    game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
    store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
    store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
    store.storyData->isCompletePrologue(true);
    // Ren waits in the room; the package box is not ticked, so the popup comes at the start.
    store.Write(CharacterKeys::kIsInvite.With({"boy_2"}), true);
    store.Write(CharacterKeys::kCurInviteBoy, CommonDefine::eCharacterType::boy_2);
    store.Write(PackagePop::kIsShowPK, false);
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(EnterHub());

    // The start popup on its limited tab, with the sale's countdown.
    ASSERT_EQ(FrontName(), "PackagePop");
    EXPECT_TRUE(game->Find(std::string(kPackages) + "Pages/LimitedTapPage")->activeSelf());
    EXPECT_NE(game->Find(std::string(kPackages) + "Pages/LimitedTapPage/TimeLeft")->GetComponent<Label>()->text(), "");
    ShotOf("limited");
    ASSERT_TRUE(Tap(std::string(kPackages) + "Tabs/GotyaTap"));
    ShotOf("gotya");
    ASSERT_TRUE(Tap(std::string(kPackages) + "Tabs/StoryTap"));
    ASSERT_TRUE(Tap(std::string(kPackages) + "CheckBox"));
    EXPECT_EQ(Stored("isShowPK"), "True");
    ShotOf("story");

    // The couple look: paid, its reward popup, then handed over in the room.
    ASSERT_TRUE(Tap(std::string(kPackages) + "Pages/StoryTapPage/CouplePK/BuyBtn"));
    game->RunFrames(5);
    ASSERT_EQ(FrontName(), "ItemRewardPop");
    CloseRewardPopups();
    ASSERT_EQ(FrontName(), "ChangeLookPop");
    auto* look = Popups().CurPopup()->gameObject()->GetComponent<ChangeLookPop>();
    EXPECT_EQ(look->itemName->text(), GetParam().coupleName);
    EXPECT_EQ(look->showType, ChangeLookPop::eShowType::couple);
    ShotOf("couple_look");
    ASSERT_TRUE(Tap(kPopupRoot + std::string("ChangeLookPop/Window/Buttons/CloseBtn")));
    EXPECT_EQ(Stored("HaveBoyLook_boy_2_CoupleLook_1"), "true");
    EXPECT_EQ(Stored("LookType_boy_2"), "CoupleLook");
    EXPECT_EQ(Stored("CoupleLookBoyType"), "boy_2");
    InviteBoyManager* display = WaitRoomSceneManager::FindInstance()->inviteBoyMng.get();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->m_CurGirlUnit.get(), nullptr);
    EXPECT_EQ(display->m_CurGirlUnit->m_CurLookType, CommonDefine::eGirlLookType::CoupleLook);

    // The pass from the package popup's gacha tab; its widget appears in the room.
    ASSERT_EQ(FrontName(), "PackagePop");
    ASSERT_TRUE(Tap(std::string(kPackages) + "CloseBtn"));
    EXPECT_EQ(FrontName(), "");
    ShotOf("room_couple");
    GameObject* shareBox = game->Find(kShareBox);
    ASSERT_NE(shareBox, nullptr);
    EXPECT_EQ(shareBox->localPosition, kShareBoxPlace);
    ASSERT_TRUE(Tap("Scene_WaitRoom/WaitRoom/HubButtons/PackageBtn"));
    ASSERT_EQ(FrontName(), "PackagePop");
    ASSERT_TRUE(Tap(std::string(kPackages) + "Tabs/GotyaTap"));
    ASSERT_TRUE(Tap(std::string(kPackages) + "Pages/GotyaTapPage/EverydayGoldPK/BuyBtn"));
    game->RunFrames(5);
    EXPECT_EQ(Stored("buy_everyGold"), "true");
    // It pays nothing at once: a thank-you says what it is and where its gold waits.
    ASSERT_EQ(FrontName(), "CommonPop");
    ShotOf("pass_bought");
    Popups().CurPopup()->gameObject()->SendMessage("OnOK");
    game->RunFrames(3);
    ASSERT_TRUE(Tap(std::string(kPackages) + "CloseBtn"));
    const std::string widget = "Scene_WaitRoom/WaitRoom/Places/OutSide/EverydayGoldEvent/Widget";
    ASSERT_TRUE(game->Find(widget)->activeInHierarchy());
    EXPECT_TRUE(game->Find(widget + "/GetAlert")->activeSelf());
    EXPECT_EQ(shareBox->localPosition, (Vec2{287, -382}));
    ShotOf("pass_widget");
    ASSERT_TRUE(Tap(kShareBox + std::string("/Frame/btn_OnOFF")));
    game->RunFrames(10);
    EXPECT_EQ(shareBox->GetComponent<btnShareBox>()->sp_BG_ON->height(), 90);
    ShotOf("sharebox_shut");
    ASSERT_TRUE(Tap(kShareBox + std::string("/Frame/btn_OnOFF")));
    game->RunFrames(10);
    EXPECT_FALSE(shareBox->GetComponent<btnShareBox>()->_isOn);
    EXPECT_TRUE(shareBox->GetComponent<btnShareBox>()->panel_Group->activeSelf());
    const int gold = SaveText::ToInt(GameBase::FindInstance()->goodsManager->canBuyValue());
    ASSERT_TRUE(Tap(widget));
    EXPECT_EQ(SaveText::ToInt(GameBase::FindInstance()->goodsManager->canBuyValue()), gold + 5000);
    ASSERT_EQ(FrontName(), "CommonPop");
    Popups().CurPopup()->gameObject()->SendMessage("OnOK");
    game->RunFrames(3);

    // The next entry: the box holds the package popup back; the pass's popup comes instead.
    ASSERT_TRUE(EnterHub());
    EXPECT_EQ(FrontName(), "EverydayPKPop");
    EXPECT_FALSE(game->Find(widget + "/GetAlert")->activeSelf());
    ShotOf("pass_popup");
    ASSERT_TRUE(Tap(kPopupRoot + std::string("EverydayPKPop/Window/OkBtn")));
    EXPECT_EQ(FrontName(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, PackageScenario,
                         ::testing::Values(PackageLanguage{"en", "en", "Couple Look with Him"},
                                           PackageLanguage{"zh-TW", "tw", "與他的情侶裝"}),
                         [](const auto& param) { return std::string(param.param.suffix); });

}  // namespace
}  // namespace hl::test
