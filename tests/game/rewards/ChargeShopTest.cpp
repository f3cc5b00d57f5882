// The currency shop in the hub: its tabs and their rows, the free videos of the day across the
// server's midnight, the induce popup on leaving, tickets bought with enough and too little
// gold, a gold purchase, and the title's shop without its package tab. Then, in English and in
// Traditional Chinese, what a mouse meets: tabs clicked anywhere on their faces, the package
// list dragged, and gold rows that pay what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/StandInPurchases.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/ads/KavoADLib.h"
#include "game/rewards/ChargeShop.h"
#include "game/rewards/RewardPopups.h"
#include "tests/game/rewards/AttendanceFixture.h"
#include "tests/support/ScreenPlaces.h"

namespace hl::test {
namespace {

using eChargeType = CommonDefine::eChargeType;

class ChargeShop : public AttendanceFixture {
protected:
    explicit ChargeShop(std::string language = "en") : AttendanceFixture(false, std::move(language)) {}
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

// The question and the receipt name one ticket in the singular.
TEST_F(ChargeShop, TicketsWithEnoughGold) {
    struct Case {
        const char* row;
        const char* question;
        const char* got;
        int tickets, gold;
    } cases[] = {
        {"GotyaUnit1", "Buy 12 Gotya tickets for 300 gold?", "12 Gotya tickets", 13, 700},
        {"GotyaUnit0", "Buy 1 Gotya ticket for 30 gold?", "1 Gotya ticket", 14, 670},
    };
    Save("CanBuyValue", "1000");
    Save("CanGotyaValue", "1");
    shop::ChargeGoodsPop* pop = Open(eChargeType::gotya);
    ASSERT_NE(pop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int before = Tickets();
        const size_t asked = Notices();
        ASSERT_TRUE(TapFront(std::string("Window/Tabs/GotyaGroup/Units/") + c.row + "/BuyBtn"));
        ASSERT_EQ(Notices(), asked + 1);
        EXPECT_EQ(LastNotice().message, c.question);
        EXPECT_EQ(LastNotice().okMethod, "OnChargeOK");
        EXPECT_EQ(LastNotice().cancelCaption, "COMMON_CANCEL");
        EXPECT_EQ(Tickets(), before);  // nothing before the OK
        ASSERT_TRUE(CloseNotice());
        EXPECT_EQ(Tickets(), c.tickets);
        EXPECT_EQ(Gold(), c.gold);
        auto* reward = Front<GetEventItemRewardPop>();
        ASSERT_NE(reward, nullptr);
        g->game().RunFrames(2);
        EXPECT_EQ(reward->itemGetInfoLabel->text(), c.got);
        EXPECT_EQ(reward->itemDescLabel->text(), "Your purchase is complete!");
        EXPECT_EQ(reward->iconSpriteName, "ticket_0");
        EXPECT_EQ(LabelOf(pop->commonGroup.get(), "Gotya/Value"), std::to_string(c.tickets));
        EXPECT_TRUE(pop->m_IsDoingInChargePop);
        reward->OnClosePopup();
        g->game().RunFrames(30);
    }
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
    EXPECT_EQ(Gold(), 6600);  // the amount and its bonus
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


// --- what a mouse meets, in both languages

class ChargeShopByMouse : public ChargeShop, public ::testing::WithParamInterface<const char*> {
protected:
    ChargeShopByMouse() : ChargeShop(GetParam()) {}

    // A press and a release in frames of their own, as a window's mouse gives them.
    void Click(Vec2 at) {
        g->engine().input().PushPointer({PointerEvent::Type::Down, at});
        g->game().RunFrames(1);
        g->engine().input().PushPointer({PointerEvent::Type::Up, at});
        g->game().RunFrames(2);
    }
    // A drag by the mouse, in steps of a frame each.
    void Drag(Vec2 from, Vec2 by) {
        Input& in = g->engine().input();
        in.PushPointer({PointerEvent::Type::Down, from});
        g->game().RunFrames(1);
        for (int i = 1; i <= 8; ++i) {
            in.PushPointer({PointerEvent::Type::Move, from + by * (static_cast<float>(i) / 8)});
            g->game().RunFrames(1);
        }
        in.PushPointer({PointerEvent::Type::Up, from + by});
        g->game().RunFrames(2);
    }
    // The picture of a button or row (of a child of it, by path).
    static Rect Face(GameObject* o, const char* box = "Bg") {
        GameObject* bg = box ? o->Find(box) : o;
        return bg ? bg->GetComponent<Sprite>()->WorldRect() : Rect{};
    }
    static Vec2 Centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // The screen as it stands, under build/<preset>/screenshots, named with the language.
    void Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string file = name + "_" + (std::string(GetParam()) == "en" ? "en" : "tw") + ".png";
        EXPECT_TRUE(g->game().WriteScreenshot(dir / file)) << file;
    }
    static bool Within(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
};

TEST_P(ChargeShopByMouse, EveryTabClickShowsItsTabHoweverTheShopWasOpened) {
    Save("CanBuyValue", "100");  // too little for tickets
    TopBarManager& bar = *g->root()->topBarManager;
    struct Route {
        const char* name;
        std::function<void()> open;
        const char* opensOn;
    };
    const Route routes[] = {
        {"the top bar's gold +", [&] { bar.OnGoldChargeBtn(); }, "PackageGroup "},
        {"the top bar's ticket +", [&] { bar.OnGotyaChargeBtn(); }, "GotyaGroup "},
        {"too little gold, then Yes",
         [&] {
             bar.OnGotyaChargeBtn();
             ASSERT_TRUE(TapFront("Window/Tabs/GotyaGroup/Units/GotyaUnit1/BuyBtn"));
             ASSERT_TRUE(CloseNotice());
         },
         "GoldGroup "},
    };
    struct TabClick {
        const char* tab;
        const char* group;
        Vec2 spot;  // where on the tab's face, in parts of its size from the centre
    };
    const TabClick clicks[] = {{"Tap_eventPage", "EventGroup ", {-0.4f, 0.35f}}, {"Tap_package", "PackageGroup ", {0.4f, -0.35f}},
                            {"Tap_gotya", "GotyaGroup ", {-0.3f, -0.3f}},      {"Tap_gold", "GoldGroup ", {0.35f, 0.3f}},
                            {"Tap_eventPage", "EventGroup ", {0.2f, 0}},       {"Tap_gotya", "GotyaGroup ", {0.45f, 0.4f}},
                            {"Tap_package", "PackageGroup ", {-0.45f, 0.1f}},  {"Tap_gold", "GoldGroup ", {0, -0.4f}}};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        route.open();
        g->game().RunFrames(30);
        auto* pop = Front<shop::ChargeGoodsPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Groups(pop), route.opensOn);
        for (const TabClick& c : clicks) {
            SCOPED_TRACE(c.tab);
            GameObject* tab = pop->gameObject()->Find(std::string("Window/TapGrid/") + c.tab);
            ASSERT_NE(tab, nullptr);
            const Rect face = Face(tab, tab->Find("On")->activeSelf() ? "On/Bg" : "Off/Bg");
            Click(Centre(face) + Vec2{c.spot.x * face.w, c.spot.y * face.h});
            EXPECT_EQ(Groups(pop), c.group);
            EXPECT_EQ(SelectedTabs(pop), std::string(c.tab) + " ");
        }
        if (&route == &routes[0]) Shot("charge_tab_clicked_gold");
        CloseShop(pop);
        if (auto* induce = Front<shop::ChargeInducePop>()) {
            induce->OnClosePopup();
            g->game().RunFrames(2);
        }
        ASSERT_EQ(Popups().CurPopup(), nullptr);
    }
}

// Every package row stands wholly in the view from the start, the pass's last one too, above
// the free-gold box; a drag that starts on a buy button buys nothing, and the wheel leaves
// them all in view.
TEST_P(ChargeShopByMouse, EveryPackageRowStandsInViewAndADragBuysNothing) {
    shop::ChargeGoodsPop* pop = Open(eChargeType::package);
    ASSERT_NE(pop, nullptr);
    GameObject* view = pop->tapGroupArr[0]->Find("View");
    ASSERT_NE(view, nullptr);
    const Rect clip = view->GetComponent<Panel>()->WorldClip();
    // The view keeps clear of the totals above and the free-gold box below.
    Rect totals;
    ASSERT_TRUE(WidgetBounds(*pop->commonGroup, totals));
    const Rect free = Face(pop->gameObject(), "Window/FreeGroup/Bg");
    EXPECT_LE(clip.y + clip.h, totals.y);
    EXPECT_GE(clip.y, free.y + free.h);

    std::vector<GameObject*> rows = {view->Find("Content/ChargePKGroup/LimitedBanner/LimitedGoldPK")};
    for (const char* name : {"RabbitPK", "CouplePK", "BoyTicketPK", "EverydayGoldPK"})
        rows.push_back(view->Find(std::string("Content/ChargePKGroup/List/") + name));
    auto allInView = [&] {
        return std::all_of(rows.begin(), rows.end(), [&](GameObject* row) { return Within(Face(row), clip); });
    };
    for (GameObject* row : rows) ASSERT_NE(row, nullptr);
    EXPECT_TRUE(allInView());
    // In each row the name and the description keep clear of the struck price and the buy
    // button ("Premium Set Package"'s two lines once touched its "$14.99"), inside the row.
    for (GameObject* row : rows) {
        SCOPED_TRACE(row->name);
        const Rect price = Bounds(row->Find("OriginPrice")), buy = Face(row, "BuyBtn");
        for (const char* words : {"Name", "Desc"}) {
            const Rect r = Bounds(row->Find(words));
            EXPECT_FALSE(Overlap(r, price) || Overlap(r, buy)) << words;
            EXPECT_GE(std::min(Gap(r, price), Gap(r, buy)), 6) << words;
            EXPECT_TRUE(Inside(r, Face(row))) << words;
        }
    }
    GameObject* passBuy = rows.back()->Find("BuyBtn");
    EXPECT_EQ(UISystem::Current()->HitTest(Centre(passBuy->GetComponent<Sprite>()->WorldRect())), passBuy);
    Shot("charge_packages_top");

    // Dragged up from a buy button: nothing is bought, and the rows settle back in view.
    GameObject* couple = view->Find("Content/ChargePKGroup/List/CouplePK/BuyBtn");
    ASSERT_NE(couple, nullptr);
    Drag(Centre(Face(couple, nullptr)), {0, 400});
    g->game().RunFrames(30);
    EXPECT_TRUE(g->services().purchases->asked.empty());
    EXPECT_TRUE(allInView());

    // The wheel over the list or over the free-gold box leaves them in view.
    UISystem::Current()->Wheel(Centre(free), 400);
    UISystem::Current()->Wheel(Centre(clip), 400);
    g->game().RunFrames(30);
    EXPECT_TRUE(allInView());
    EXPECT_TRUE(g->services().purchases->asked.empty());
}

TEST_P(ChargeShopByMouse, EveryGoldRowPaysWhatItShows) {
    shop::ChargeGoodsPop* pop = Open(eChargeType::gold);
    ASSERT_NE(pop, nullptr);
    GameObject* units = pop->tapGroupArr[1]->Find("Units");
    ASSERT_FALSE(units->children().empty());
    Shot("charge_gold_rows");
    auto number = [](const std::string& text) {
        std::string digits;
        for (char ch : text)
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits.empty() ? 0 : std::stoi(digits);
    };
    for (const auto& row : units->children()) {
        SCOPED_TRACE(row->name);
        int shown = number(LabelOf(row.get(), "Value"));
        if (row->Find("Bonus")->activeSelf()) shown += number(LabelOf(row.get(), "Bonus/Label"));
        const int before = Gold();
        Click(Centre(Face(row.get(), "BuyBtn")));  // the store stand-in buys at once
        g->game().RunFrames(3);
        EXPECT_EQ(Gold() - before, shown);
        while (Front<ItemRewardPop>()) {
            Front<ItemRewardPop>()->OnClosePopup();
            g->game().RunFrames(2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ChargeShopByMouse, ::testing::Values("en", "zh-TW"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param[0] == 'e' ? "en" : "tw"); });

}  // namespace
}  // namespace hl::test
