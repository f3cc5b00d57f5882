// The currency shop in the hub: its tabs and their rows, the free videos of the day across the
// server's midnight, the induce popup on leaving, tickets bought with enough and too little
// gold, a gold purchase, and the title's shop without its package tab.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/StandInPurchases.h"
#include "game/ads/KavoADLib.h"
#include "game/rewards/ChargeShop.h"
#include "game/rewards/RewardPopups.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

using eChargeType = CommonDefine::eChargeType;

class ChargeShop : public AttendanceFixture {
protected:
    shop::ChargeGoodsPop* Open(eChargeType tab) {
        g->root()->goodsManager->OpenChargeGoods(tab);
        g->game().RunFrames(30);
        return Front<shop::ChargeGoodsPop>();
    }
    // The tabs' contents shown, by name.
    static std::string Groups(shop::ChargeGoodsPop* pop) {
        std::string out;
        for (const Ref<GameObject>& group : pop->tapGroupArr)
            if (group->activeSelf()) out += group->name + " ";
        return out;
    }
    static std::string SelectedTabs(shop::ChargeGoodsPop* pop) {
        std::string out;
        for (const Ref<shop::ChargeTapUnit>& tab : pop->tapUnit)
            if (tab->activeTypeObj[0]->activeSelf() && !tab->activeTypeObj[1]->activeSelf()) out += tab->gameObject()->name + " ";
        return out;
    }
    static std::string LabelOf(GameObject* o, const char* path) {
        GameObject* child = o->Find(path);
        Label* l = child ? child->GetComponent<Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    int ShopVideos() { return Character().GetMissionCount(eSpecialRewardType::ChargePopMovAds); }
    // Watches one free video of the shop to its end.
    [[nodiscard]] bool WatchShopVideo() {
        return PassedSteps([&] {
            ASSERT_TRUE(AskVideo("Window/FreeGroup/VideoBtn"));
            VideoDone();
            g->game().RunFrames(2);
            ASSERT_TRUE(CloseNotice());
        });
    }
    void CloseShop(shop::ChargeGoodsPop* pop) {
        pop->OnClosePopup();
        g->game().RunFrames(2);
    }
};

TEST_F(ChargeShop, TabsSwitchTheirContentsAndTheTotals) {
    Save("CanBuyValue", "1234");
    Save("CanGotyaValue", "7");
    shop::ChargeGoodsPop* pop = Open(eChargeType::gotya);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(g->root()->goodsManager->goodsPop->selectChargeType, eChargeType::gotya);
    EXPECT_EQ(Groups(pop), "GotyaGroup ");
    EXPECT_EQ(SelectedTabs(pop), "Tap_gotya ");
    EXPECT_TRUE(pop->commonGroup->activeSelf());
    EXPECT_EQ(LabelOf(pop->commonGroup.get(), "Gold/Value"), "1234");
    EXPECT_EQ(LabelOf(pop->commonGroup.get(), "Gotya/Value"), "7");
    struct Case {
        const char* tab;
        const char* groups;
        bool common;
    };
    for (const Case& c : std::vector<Case>{{"Tap_eventPage", "EventGroup ", false},
                                           {"Tap_package", "PackageGroup ", true},
                                           {"Tap_gold", "GoldGroup ", true}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(TapFront(std::string("Window/TapGrid/") + c.tab));
        EXPECT_EQ(Groups(pop), c.groups);
        EXPECT_EQ(SelectedTabs(pop), std::string(c.tab) + " ");
        EXPECT_EQ(pop->commonGroup->activeSelf(), c.common);
    }
    // A change of the totals while the shop is open.
    g->root()->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "100");
    EXPECT_EQ(LabelOf(pop->commonGroup.get(), "Gold/Value"), "1334");
    EXPECT_EQ(pop->commonGroup->GetComponent<shop::ChargePopGoodsInfo>()->changeGoldVaule, "100");
}

TEST_F(ChargeShop, RowsComeFromTheTablesAndTheCatalogue) {
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    ASSERT_NE(pop, nullptr);
    GameObject* units = pop->tapGroupArr[1]->Find("Units");
    ASSERT_EQ(units->children().size(), 2u);
    GameObject* first = units->Find("GoldUnit0");
    GameObject* second = units->Find("GoldUnit1");
    EXPECT_EQ(LabelOf(first, "Value"), "X1000");
    EXPECT_EQ(LabelOf(first, "BuyBtn/Label"), "$1.99");
    EXPECT_FALSE(first->Find("Bonus")->activeSelf());
    EXPECT_EQ(LabelOf(second, "Value"), "X6000");
    EXPECT_EQ(LabelOf(second, "BuyBtn/Label"), "$9.99");
    EXPECT_TRUE(second->Find("Bonus")->activeSelf());
    EXPECT_EQ(LabelOf(second, "Bonus/Label"), "+600 bonus");
    EXPECT_EQ(first->GetComponent<shop::ChargeGoldUnit>()->m_ChargeValue, 1000);
    EXPECT_TRUE(first->Find("RemoveAD")->activeSelf());  // the house ads are in use

    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gotya"));
    GameObject* tickets = pop->tapGroupArr[2]->Find("Units");
    ASSERT_EQ(tickets->children().size(), 3u);
    auto* ten = tickets->Find("GotyaUnit1")->GetComponent<shop::ChargeGotyaUnit>();
    EXPECT_EQ(ten->m_ChargeValue, 12);
    EXPECT_EQ(ten->m_PriceValue, 300);
    EXPECT_EQ(LabelOf(ten->gameObject(), "Value"), "X10");
    EXPECT_EQ(LabelOf(ten->gameObject(), "BuyBtn/Label"), "300");
    EXPECT_EQ(LabelOf(ten->gameObject(), "Bonus/Title"), "Bonus +2");
    EXPECT_EQ(LabelOf(ten->gameObject(), "Bonus/Value"), "2 free");
    EXPECT_FALSE(tickets->Find("GotyaUnit0/Bonus")->activeSelf());
    // Switching back does not read the tables again.
    ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gold"));
    EXPECT_EQ(units->children().size(), 2u);
}

TEST_F(ChargeShop, FreeVideosAreFiveADayOfServerTime) {
    Save("MissionChargePopMovAds", "3");  // a count left from a day never recorded
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(ShopVideos(), 0);
    EXPECT_EQ(LabelOf(pop->gameObject(), "Window/FreeGroup/VideoCount"), "Today: 0/5");
    const int gold = Gold();
    ASSERT_TRUE(WatchShopVideo());
    EXPECT_EQ(Gold(), gold + 60);
    EXPECT_EQ(ShopVideos(), 1);
    EXPECT_EQ(LabelOf(pop->gameObject(), "Window/FreeGroup/VideoCount"), "Today: 1/5");
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(LastNotice().message, "You got 60 gold!");
    // A cancelled video pays nothing.
    ASSERT_TRUE(AskVideo("Window/FreeGroup/VideoBtn"));
    VideoClosed();
    g->game().RunFrames(2);
    EXPECT_EQ(ShopVideos(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WatchShopVideo());
    EXPECT_FALSE(pop->moveAdCompleteObj->activeSelf());
    ASSERT_TRUE(WatchShopVideo());
    EXPECT_EQ(ShopVideos(), 5);
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_TRUE(pop->moveAdCompleteObj->activeSelf());
    // The completed marker takes the tap: no sixth video.
    Video().KavoVideoAdFinished = nullptr;
    ASSERT_TRUE(TapFrontNow("Window/FreeGroup/VideoBtn"));
    EXPECT_FALSE(Video().KavoVideoAdFinished);
    CloseShop(pop);
    // Later the same day the count stays; after midnight the first opening resets it.
    pop = Open(eChargeType::gold);
    EXPECT_EQ(ShopVideos(), 5);
    EXPECT_TRUE(pop->moveAdCompleteObj->activeSelf());
    CloseShop(pop);
    NextDay(0);
    pop = Open(eChargeType::gold);
    EXPECT_EQ(ShopVideos(), 0);
    EXPECT_FALSE(pop->moveAdCompleteObj->activeSelf());
}

// The four offerwall buttons carry the names of the walls they open, and every tap shows
// something: the Tapjoy wall, or a notice saying why not.
TEST_F(ChargeShop, EachOfferwallButtonNamesItsWallAndATapAlwaysAnswers) {
    g->game().Advance(1.1);  // the Tapjoy handler is made a second after start
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    ASSERT_NE(pop, nullptr);
    const struct {
        const char* button;
        const char* label;
        const char* notice;  // nullptr: the wall opens
    } cases[] = {{"TNKBtn", "Tnk", "The Tnk offerwall is not offered in this game."},
                 {"AdPopBtn", "Adpopcorn", "The Adpopcorn offerwall is not offered in this game."},
                 {"NASBtn", "Nas", "The Nas offerwall is not offered in this game."},
                 {"TapJoyBtn", "Tapjoy", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = std::string("Window/FreeGroup/") + c.button;
        EXPECT_EQ(LabelOf(pop->gameObject(), (path + "/Label").c_str()), c.label);
        const size_t notices = Notices();
        const size_t requests = g->services().offerwall->requests.size();
        ASSERT_TRUE(TapFront(path));
        g->game().RunFrames(5);
        if (c.notice) {
            ASSERT_EQ(Notices(), notices + 1);
            EXPECT_EQ(LastNotice().message, c.notice);
            ASSERT_TRUE(CloseNotice());
        } else {
            EXPECT_EQ(Notices(), notices);
            EXPECT_EQ(g->services().offerwall->requests.size(), requests + 1);
        }
    }
}

TEST_F(ChargeShop, TheInducePopupFollowsOnlyADoNothingVisit) {
    struct Case {
        const char* name;
        bool houseAds;
        std::function<bool(shop::ChargeGoodsPop*)> act;
        bool induce;
    };
    const std::vector<Case> cases = {
        {"only tabs switched", true, [&](shop::ChargeGoodsPop*) { return TapFront("Window/TapGrid/Tap_gotya"); }, true},
        {"a video watched", true, [&](shop::ChargeGoodsPop*) { return WatchShopVideo(); }, false},
        {"an offerwall", true,
         [&](shop::ChargeGoodsPop*) {
             return PassedSteps([&] {
                 ASSERT_TRUE(TapFront("Window/FreeGroup/NASBtn"));
                 ASSERT_TRUE(CloseNotice());  // this game offers no Nas wall, and says so
             });
         },
         false},
        {"tickets bought", true,
         [&](shop::ChargeGoodsPop* pop) {
             return PassedSteps([&] {
                 ASSERT_TRUE(TapFront("Window/TapGrid/Tap_gotya"));
                 pop->tapGroupArr[2]->Find("Units/GotyaUnit0")->SendMessage("OnChargeOK");
                 g->game().RunFrames(2);
                 Popups().CurPopup()->OnClosePopup();  // the reward popup
                 g->game().RunFrames(2);
             });
         },
         false},
        {"without the house-ad list", false, [&](shop::ChargeGoodsPop*) { return TapFront("Window/TapGrid/Tap_gotya"); }, false},
    };
    Save("CanBuyValue", "1000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KavoADLib::Instance()->isInitSuccess = c.houseAds;
        shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
        ASSERT_NE(pop, nullptr);
        ASSERT_TRUE(c.act(pop));
        ASSERT_EQ(Popups().CurPopup(), pop);
        CloseShop(pop);
        auto* induce = Front<shop::ChargeInducePop>();
        EXPECT_EQ(induce != nullptr, c.induce);
        if (!induce) continue;
        EXPECT_EQ(LabelOf(induce->gameObject(), "Window/VideoCount"), "Free videos watched today: 0/5");
        induce->OnClosePopup();
        g->game().RunFrames(2);
        EXPECT_EQ(Shown(), 0);
    }
}

TEST_F(ChargeShop, TheInducePopupPaysFiveVideosADayAndOffersTheOfferwall) {
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    CloseShop(pop);
    ASSERT_NE(Front<shop::ChargeInducePop>(), nullptr);
    const int gold = Gold();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(AskVideo("Window/VideoBtn"));
        VideoDone();
        g->game().RunFrames(2);
        ASSERT_TRUE(CloseNotice());
    }
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_EQ(LabelOf(Front<shop::ChargeInducePop>()->gameObject(), "Window/VideoCount"), "Free videos watched today: 5/5");
    // The sixth is refused.
    Video().KavoVideoAdFinished = nullptr;
    ASSERT_TRUE(TapFront("Window/VideoBtn"));
    EXPECT_FALSE(Video().KavoVideoAdFinished);
    EXPECT_EQ(LastNotice().message, LocalizeText("FREE_AD_ALERT"));
    ASSERT_TRUE(CloseNotice());
    EXPECT_EQ(Gold(), gold + 300);
}

TEST_F(ChargeShop, TicketsWithEnoughGold) {
    Save("CanBuyValue", "1000");
    Save("CanGotyaValue", "1");
    shop::ChargeGoodsPop* pop = Open(eChargeType::gotya);
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapFront("Window/Tabs/GotyaGroup/Units/GotyaUnit1/BuyBtn"));
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(LastNotice().message, "Buy 12 Gotya Tickets for 300 gold?");
    EXPECT_EQ(LastNotice().okMethod, "OnChargeOK");
    EXPECT_EQ(LastNotice().cancelCaption, "COMMON_CANCEL");
    EXPECT_EQ(Tickets(), 1);  // nothing before the OK
    ASSERT_TRUE(CloseNotice());
    EXPECT_EQ(Tickets(), 13);
    EXPECT_EQ(Gold(), 700);
    auto* reward = Front<GetEventItemRewardPop>();
    ASSERT_NE(reward, nullptr);
    g->game().RunFrames(2);
    EXPECT_EQ(reward->itemGetInfoLabel->text(), "12 Gotya Tickets");
    EXPECT_EQ(reward->itemDescLabel->text(), "Your purchase is complete!");
    EXPECT_EQ(reward->iconSpriteName, "ticket_0");
    EXPECT_EQ(LabelOf(pop->commonGroup.get(), "Gotya/Value"), "13");
    EXPECT_TRUE(pop->m_IsDoingInChargePop);
}

TEST_F(ChargeShop, TicketsWithTooLittleGoldSwitchTheOpenShopToGold) {
    Save("CanBuyValue", "100");
    shop::ChargeGoodsPop* pop = Open(eChargeType::gotya);
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapFront("Window/Tabs/GotyaGroup/Units/GotyaUnit1/BuyBtn"));
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(LastNotice().message, LocalizeText("CHARGE_GOLD_POP_CONFIRM"));
    EXPECT_EQ(LastNotice().okMethod, "OpenGoldChargePopup");
    ASSERT_TRUE(CloseNotice());  // Yes
    EXPECT_EQ(Groups(pop), "GoldGroup ");
    EXPECT_EQ(SelectedTabs(pop), "Tap_gold ");
    EXPECT_EQ(Shown(), 1);  // no second shop
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Tickets(), 0);
    // Once this shop is closed, a later prompt's Yes opens the shop on its gold tab.
    CloseShop(pop);
    Front<shop::ChargeInducePop>()->OnClosePopup();
    g->game().RunFrames(2);
    EXPECT_FALSE(g->root()->goodsManager->IsCanBuyValue("500", true, nullptr));
    ASSERT_TRUE(CloseNotice());
    auto* again = Front<shop::ChargeGoodsPop>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Groups(again), "GoldGroup ");
}

TEST_F(ChargeShop, AGoldRowBuysItsProduct) {
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapFront("Window/Tabs/GoldGroup/Units/GoldUnit1/BuyBtn"));
    g->game().RunFrames(3);
    EXPECT_EQ(g->services().purchases->asked, std::vector<std::string>{"Tamsel2_gold_6000"});
    EXPECT_EQ(g->services().purchases->titles, std::vector<std::string>{"6000 Gold"});
    EXPECT_EQ(Gold(), 6000);
    EXPECT_TRUE(pop->m_IsDoingInChargePop);
}

TEST_F(ChargeShop, OnTheTitleThePackageTabIsHiddenAndSoIsTheIconStrip) {
    ASSERT_TRUE(g->scenes().OnChangeScene(eScene::Scene_Main, true));
    ASSERT_TRUE(g->RunUntilScene("Scene_Main"));
    g->game().RunFrames(30);
    while (RPopupController* front = Popups().CurPopup()) {  // the title's own start popups
        front->OnClosePopup();
        g->game().RunFrames(2);
    }
    KavoADLib& lib = *KavoADLib::Instance();
    lib.ShowADMainIcon();
    ASSERT_TRUE(lib.mMainIcon && lib.mMainIcon->activeSelf());
    shop::ChargeGoodsPop* pop = Open(eChargeType::eventPage);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->tapObj->activeSelf());
    EXPECT_EQ(Groups(pop), "EventGroup ");
    // The three tabs left, centred again.
    EXPECT_FLOAT_EQ(pop->tapUnit[2]->gameObject()->localPosition.x, 0);
    EXPECT_FALSE(lib.mMainIcon->activeSelf());
    CloseShop(pop);
    // The induce popup that follows keeps it hidden until it closes too.
    auto* induce = Front<shop::ChargeInducePop>();
    ASSERT_NE(induce, nullptr);
    EXPECT_FALSE(lib.mMainIcon->activeSelf());
    induce->OnClosePopup();
    g->game().RunFrames(2);
    EXPECT_TRUE(lib.mMainIcon->activeSelf());
}

}  // namespace
}  // namespace hl::test
