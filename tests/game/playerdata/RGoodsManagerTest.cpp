// Currencies: each one's rule, the order of store, display, sound and event, the gold check
// and its way to the shop.
#include "game/playerdata/RGoodsManager.h"

#include <gtest/gtest.h>

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "game/framework/furniture/GoodsDisplay.h"
#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

using eGoodsType = CommonDefine::eGoodsType;
using eChargeType = CommonDefine::eChargeType;

// Writes every observable step into one trace, so the order shows.
class RecordingDisplay : public ComponentT<RecordingDisplay, GoodsDisplay> {
public:
    // Must be set before a goods change reaches this display, since both handlers write through it
    // without a check.
    std::vector<std::string>* trace = nullptr;
    void OnEventSetGold(const std::string& change, const std::string& total) override {
        trace->push_back("display gold " + change + " " + total);
    }
    void OnEventSetGotyaTicket(const std::string& change, const std::string& total) override {
        trace->push_back("display ticket " + change + " " + total);
    }
};

// Sounds, display calls and events share one trace, so a test can compare their relative order.
// Popup requests and opened popups go to separate lists, because tests look at their contents
// rather than their place in that order.
class RGoodsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        goods = g.Add<RGoodsManager>();
        display = g.root->CreateChild("Goods")->AddComponent<RecordingDisplay>();
        display->trace = &trace;
        shop = g.root->CreateChild("ChargeGoodsPop")->AddComponent<ChargeGoodsPop>();
        // Display and shop are wired by hand before the first frame, so the manager already has
        // both when it starts.
        goods->m_GoodsContentsArr = display;
        goods->goodsPop = shop;
        g.Start();
        // Hooks are installed after the first frame, so sounds or popups from starting up would go
        // to RootHost and not into the lists.
        g.host->on.PlaySFX = [this](const std::string& id) { trace.push_back("sound " + id); };
        g.host->on.CreateCommonPopup = [this](const CommonPopupRequest& r) { popups.push_back(r); };
        g.host->on.OpenPopupForce = [this](RPopupController& c) { opened.push_back(&c); };
        // Builds one subscriber per event, with the event's name in front of its text. The name is
        // kept as a bare pointer, which is fine for the string literals passed below.
        auto record = [this](const char* name) {
            return [this, name](const std::string& change, const std::string& total) {
                trace.push_back(std::string(name) + " " + change + " " + total);
            };
        };
        EventManager::EVENT_CANBUYVALUE.Subscribe(this, 1, record("EVENT_CANBUYVALUE"));
        EventManager::EVENT_CANGOTYAVALUE.Subscribe(this, 1, record("EVENT_CANGOTYAVALUE"));
        EventManager::EVENT_CANOPENKEYVALUE.Subscribe(this, 1, record("EVENT_CANOPENKEYVALUE"));
    }
    // The events are reached through EventManager, not through the game, so they outlive this
    // fixture. Without these calls, a later test's event would run a lambda holding a dead
    // fixture. Owner and number must match those given to Subscribe.
    void TearDown() override {
        EventManager::EVENT_CANBUYVALUE.Unsubscribe(this, 1);
        EventManager::EVENT_CANGOTYAVALUE.Unsubscribe(this, 1);
        EventManager::EVENT_CANOPENKEYVALUE.Unsubscribe(this, 1);
    }
    std::string Stored(const char* key) { return g.data->GetData(key, "absent"); }

    test::PlayerDataGame g;
    RGoodsManager* goods = nullptr;
    RecordingDisplay* display = nullptr;
    ChargeGoodsPop* shop = nullptr;
    std::vector<std::string> trace;
    std::vector<CommonPopupRequest> popups;
    std::vector<RPopupController*> opened;
};

TEST_F(RGoodsManagerTest, EachCurrencyFollowsItsOwnRule) {
    struct Case {
        eGoodsType type;
        const char* key;
        const char* before;
        const char* change;
        const char* stored;
        std::vector<std::string> trace;
    };
    // Gold and gacha tickets stop at zero: 120 - 300 stores 0, while display and event still carry
    // the asked change of -300. Only a gain plays a sound, before the display for gold and after
    // it for tickets. Album keys may go negative, as 0 - 1 stores -1, and touch neither display
    // nor sound. Boy tickets store the given number, with negatives raised to 0, and report
    // nothing.
    const Case cases[] = {
        {eGoodsType::Gold, "CanBuyValue", "120", "30", "150",
         {"sound effect_getsd", "display gold 30 150", "EVENT_CANBUYVALUE 30 150"}},
        {eGoodsType::Gold, "CanBuyValue", "120", "-300", "0", {"display gold -300 0", "EVENT_CANBUYVALUE -300 0"}},
        {eGoodsType::Gold, "CanBuyValue", "120", "0", "120", {"display gold 0 120", "EVENT_CANBUYVALUE 0 120"}},
        {eGoodsType::GotyaTicket, "CanGotyaValue", "2", "3", "5",
         {"display ticket 3 5", "sound effect_openmarble", "EVENT_CANGOTYAVALUE 3 5"}},
        {eGoodsType::GotyaTicket, "CanGotyaValue", "2", "-5", "0",
         {"display ticket -5 0", "EVENT_CANGOTYAVALUE -5 0"}},
        {eGoodsType::AlbumKey, "CanOpenKeyValue", "0", "-1", "-1", {"EVENT_CANOPENKEYVALUE -1 -1"}},
        {eGoodsType::AlbumKey, "CanOpenKeyValue", "4", "2", "6", {"EVENT_CANOPENKEYVALUE 2 6"}},
        {eGoodsType::BoyTicket, "boyTicketCount", "1", "1", "1", {}},  // replaced, not added
        {eGoodsType::BoyTicket, "boyTicketCount", "1", "0", "0", {}},
        {eGoodsType::BoyTicket, "boyTicketCount", "1", "-2", "0", {}},
    };
    for (const auto& c : cases) {
        // A new game per row keeps stored values and the remembered album key count from leaking
        // into the next. The sound hook belongs to a host and has to be copied over, whereas the
        // fixture's event subscriptions also hear this game.
        test::PlayerDataGame fresh;
        fresh.host->on.PlaySFX = g.host->on.PlaySFX;
        auto* m = fresh.Add<RGoodsManager>();
        auto* d = fresh.root->CreateChild("Goods")->AddComponent<RecordingDisplay>();
        d->trace = &trace;
        m->m_GoodsContentsArr = d;
        fresh.Start();
        // Seeded after Start on purpose: the row 4 + 2 = 6 holds only if the manager has not
        // already remembered a key count while starting.
        fresh.data->SaveCurData(c.key, c.before);
        // Drops the previous row's steps and anything recorded during set-up, so the trace holds
        // this one change alone.
        trace.clear();
        m->SetGoodsValue(c.type, c.change);
        EXPECT_EQ(fresh.data->GetData(c.key, "absent"), c.stored) << c.key << " " << c.change;
        EXPECT_EQ(trace, c.trace) << c.key << " " << c.change;
    }
}

TEST_F(RGoodsManagerTest, OtherGoodsChangeNothing) {
    for (auto type : {eGoodsType::Look, eGoodsType::LikePoint, eGoodsType::GOODS_MAXCOUNT, eGoodsType::Undefine}) {
        goods->SetGoodsValue(type, "5");
        EXPECT_TRUE(trace.empty());
    }
    // Not even a zero entry may be created, neither by these calls nor by starting the manager.
    EXPECT_EQ(g.prefs().Count(), 0u);
    EXPECT_TRUE(g.log().Contains("SetGoodsValue : Look 5"));
}

TEST_F(RGoodsManagerTest, ReadersDefaultToZero) {
    EXPECT_EQ(goods->canBuyValue(), "0");
    EXPECT_EQ(goods->canGotyaValue(), "0");
    EXPECT_EQ(goods->canOpenKeyValue(), "0");
    EXPECT_EQ(goods->boyTicketValue(), "0");
}

TEST_F(RGoodsManagerTest, AlbumKeysAreRememberedUntilARestore) {
    goods->SetGoodsValue(eGoodsType::AlbumKey, "3");
    g.data->SaveCurData("CanOpenKeyValue", "9");  // behind the manager's back
    EXPECT_EQ(goods->canOpenKeyValue(), "3");     // the remembered count wins
    // The restore text gives a key after # and its value after @. Restoring has to make the
    // manager forget its remembered 3, which the plain save above did not.
    g.data->SaveLocalDataByCloud("#CanOpenKeyValue@7");
    EXPECT_EQ(goods->canOpenKeyValue(), "7");
    // Adds to the restored count: 7 + 1 = 8. Had the old 3 still been remembered, this would store
    // 4 and lose the restored keys.
    goods->SetGoodsValue(eGoodsType::AlbumKey, "1");
    EXPECT_EQ(Stored("CanOpenKeyValue"), "8");  // the restored value is not overwritten
}

TEST_F(RGoodsManagerTest, GoldCheckAndThePrompt) {
    g.data->SaveCurData("CanBuyValue", "100");
    // A price equal to the gold held is affordable, so 100 against 100 passes.
    EXPECT_TRUE(goods->IsCanBuyValue("100", false, nullptr));
    EXPECT_TRUE(goods->IsCanBuyValue("100", true, nullptr));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Stored("CanBuyValue"), "100");  // checking never spends

    // With the second argument false, a shortfall is only reported through the return value.
    EXPECT_FALSE(goods->IsCanBuyValue("500", false, nullptr));
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(goods->IsCanBuyValue("500", true, nullptr));
    ASSERT_EQ(popups.size(), 1u);
    const auto& p = popups[0];
    // The target must be the object carrying the manager, because the OK button finds its method
    // by name there. The empty cancel name means No calls nothing.
    EXPECT_EQ(p.target, g.root);
    EXPECT_EQ(p.okMethod, "OpenGoldChargePopup");
    EXPECT_EQ(p.cancelMethod, "");
    EXPECT_EQ(p.title, "COMMON_ALERT");
    EXPECT_EQ(p.message, "CHARGE_GOLD_POP_CONFIRM");
    EXPECT_EQ(p.okCaption, "COMMON_YES");
    EXPECT_EQ(p.cancelCaption, "COMMON_NO");
    EXPECT_FALSE(p.useClose);

    // Yes is called by name on the target: the shop opens on the gold tab.
    EXPECT_TRUE(g.root->SendMessage("OpenGoldChargePopup"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], shop);
    EXPECT_EQ(shop->selectChargeType, eChargeType::gold);
}

TEST_F(RGoodsManagerTest, APromptFromInsideTheShopSwitchesItsTab) {
    // A second shop, distinct from the one in goodsPop, so the test can tell switching a tab from
    // opening a popup.
    auto* openShop = g.root->CreateChild("OpenShop")->AddComponent<ChargeGoodsPop>();
    openShop->selectChargeType = eChargeType::gotya;
    goods->isShowChargeGold = false;  // the shop's ticket unit asks
    EXPECT_FALSE(goods->IsCanBuyValue("10", true, openShop));
    // With the flag cleared, Yes moves the shop passed to the check over to its gold tab and opens
    // nothing. It also sets the flag again, so the next Yes opens a shop as usual.
    goods->OpenGoldChargePopup();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(openShop->selectChargeType, eChargeType::gold);
    EXPECT_TRUE(goods->isShowChargeGold);

    // A No there leaves the flag cleared; once that shop is closed, Yes elsewhere opens one.
    goods->isShowChargeGold = false;
    EXPECT_FALSE(goods->IsCanBuyValue("10", true, openShop));
    Destroy(openShop->gameObject());
    g.game().RunFrames(1);
    // The flag is still false here, yet no shop was passed and the earlier one is destroyed. Yes
    // must then fall back to opening goodsPop instead of reaching for the old shop.
    EXPECT_FALSE(goods->IsCanBuyValue("10", true, nullptr));
    goods->OpenGoldChargePopup();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], shop);

    // A check that does not prompt sets the flag back.
    goods->isShowChargeGold = false;
    // Price 0 against no gold passes, so there is no prompt even though one was allowed, and the
    // cleared flag must not linger into a later one.
    EXPECT_TRUE(goods->IsCanBuyValue("0", true, nullptr));
    EXPECT_TRUE(goods->isShowChargeGold);
}

TEST_F(RGoodsManagerTest, OpenChargeGoodsOpensOnTheAskedTab) {
    goods->OpenChargeGoods(eChargeType::gotya);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(shop->selectChargeType, eChargeType::gotya);
    // Called directly, this asks without comparing any price, so one request arrives though no
    // check was made.
    goods->CreateChargeGoldAlertPop();  // whatever the gold
    EXPECT_EQ(popups.size(), 1u);
}

}  // namespace
}  // namespace hl
