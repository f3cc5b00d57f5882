// The currency shop from the hub, in English and in Traditional Chinese, by taps: the top bar's
// "+" opens it on its package tab, gold is bought through the purchase stand-in, tickets for gold,
// a free video is watched to its gold; a second visit that only looks at the tabs closes into
// the induce popup. Screenshots of each tab, the ticket confirmation and the induce popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/ChargeShop.h"
#include "game/rewards/RewardPopups.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

struct ChargeShopLanguage {
    const char* device;
    const char* suffix;
    const char* ticketsBought;  // the reward popup's line for 12 tickets
};

class ChargeShopScenario : public ServedGame, public ::testing::WithParamInterface<ChargeShopLanguage> {
protected:
    void LangShot(const std::string& name) { Shot(name + "_" + GetParam().suffix + ".png", 40); }
    int Tickets() { return SaveText::ToInt(GameBase::FindInstance()->goodsManager->canGotyaValue()); }
};

TEST_P(ChargeShopScenario, BuysGoldAndTicketsWatchesAVideoAndLeavesIntoTheInducePopup) {
    ASSERT_TRUE(BootServed(false, GetParam().device));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
    ASSERT_EQ(FrontPopup(), nullptr);

    // The top bar's gold "+": the shop on its package tab.
    ASSERT_TRUE(game->Tap("GameBase/TopBar/Goods/GoldChargeBtn"));
    game->RunFrames(3);
    auto* pop = FrontAs<shop::ChargeGoodsPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->tapGroupArr[0]->activeSelf());
    LangShot("charge_shop_package");
    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gold"));
    LangShot("charge_shop_gold");

    // Gold for money, through the store.
    ASSERT_TRUE(TapFront("Window/Tabs/GoldGroup/Units/GoldUnit0/BuyBtn"));
    ASSERT_NE(FrontAs<ItemRewardPop>(), nullptr);
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(Gold(), 1000);
    ASSERT_EQ(FrontPopup(), pop);

    // Tickets for gold: ten and two more for 300.
    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gotya"));
    LangShot("charge_shop_gotya");
    ASSERT_TRUE(TapFront("Window/Tabs/GotyaGroup/Units/GotyaUnit1/BuyBtn"));
    ASSERT_EQ(FrontPopup()->gameObject()->name, "CommonPop");
    LangShot("charge_shop_ticket_confirm");
    ASSERT_TRUE(TapFront("Window/Btns/OkBtn"));
    auto* reward = FrontAs<GetEventItemRewardPop>();
    ASSERT_NE(reward, nullptr);
    game->RunFrames(2);
    EXPECT_EQ(reward->itemGetInfoLabel->text(), GetParam().ticketsBought);
    LangShot("charge_shop_ticket_reward");
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(Tickets(), 12);
    EXPECT_EQ(Gold(), 700);

    // A free video, watched to its end.
    ASSERT_TRUE(TapFront("Window/FreeGroup/VideoBtn"));
    ASSERT_TRUE(game->RunUntil([&] { return FrontPopup() && FrontPopup()->gameObject()->name == "CommonPop"; }, 10));
    EXPECT_EQ(Popups().commonPopups.back().message, SaveText::Format(LocalizeText("GET_GOLD"), {"60"}));
    ASSERT_TRUE(TapFront("Window/Btns/OkBtn"));
    EXPECT_EQ(Gold(), 760);
    EXPECT_EQ(DataManager::Get().characterData->GetMissionCount(CommonDefine::eSpecialRewardType::ChargePopMovAds), 1);

    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_eventPage"));
    LangShot("charge_shop_event");
    // Something was done: no induce popup.
    ASSERT_TRUE(TapFront("Window/CloseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(FrontPopup(), nullptr);

    // The tickets' "+", a look, and out: the induce popup.
    ASSERT_TRUE(game->Tap("GameBase/TopBar/Goods/GotyaChargeBtn"));
    game->RunFrames(3);
    pop = FrontAs<shop::ChargeGoodsPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->tapGroupArr[2]->activeSelf());
    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gold"));
    ASSERT_TRUE(TapFront("Window/CloseBtn"));
    auto* induce = FrontAs<shop::ChargeInducePop>();
    ASSERT_NE(induce, nullptr);
    LangShot("charge_induce");
    ASSERT_TRUE(TapFront("Window/CloseBtn"));
    EXPECT_EQ(FrontPopup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChargeShopScenario,
                         ::testing::Values(ChargeShopLanguage{"en", "en", "12 Gotya tickets"}, ChargeShopLanguage{"zh-TW", "tw", "轉蛋券12張"}),
                         [](const ::testing::TestParamInfo<ChargeShopLanguage>& i) { return std::string(i.param.suffix); });

}  // namespace
}  // namespace hl::test
