// Purchases against the purchase stand-in: a product is granted only once paid, once per order;
// its records, the order of the two purchase events, the cloud upload, the daily-gold pass's
// record, the boy-ticket popup and the catalogue's look-ups.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/StandInPurchases.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/playerdata/PlayerDataHost.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace hl::test {
namespace {

using Status = PurchaseResult::Status;

class PurchaseTest : public RewardsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RewardsTest::SetUp());
        // Signed in, so every cloud save uploads.
        booted->services().cloud->SignIn({});
        game().RunFrames(2);
    }
    StandInPurchases& store() { return *booted->services().purchases; }
    int Uploads() { return booted->services().cloud->saveCount; }
    bool Loading() { return root()->loadingObj->IsShown(); }
    void Buy(const std::string& productId) {
        inApp().InAppPurchase(productId);
        // The store's answer comes in one frame and the grant in a later one, so a single frame
        // would show a paid order with nothing granted yet.
        game().RunFrames(3);
    }
    // Results are used in the order queued, so call this before the Buy it is meant for. The order
    // id is what tells a new payment from a repeated report.
    void Script(Status status, const std::string& orderId = "") {
        PurchaseResult r;
        r.status = status;
        r.orderId = orderId;
        store().nextResults.push_back(r);
    }
};

TEST_F(PurchaseTest, APaidProductIsRecordedGrantedAndUploaded) {
    InAppTrace trace;
    const int uploads = Uploads();
    // Asked directly and not through Buy, because the checks before the frames run need the moment
    // when the store has been asked but has not answered: loading shown, nothing recorded.
    inApp().InAppPurchase("Tamsel2_gold_1000");
    EXPECT_TRUE(Loading());
    EXPECT_EQ(store().asked, std::vector<std::string>{"Tamsel2_gold_1000"});
    EXPECT_EQ(Stored("buy_gold_1000"), "absent");
    game().RunFrames(3);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Stored("buy_gold_1000"), "true");
    EXPECT_TRUE(inApp().GetIsBuyCompleteItem("gold_1000"));
    EXPECT_EQ(Stored("rewardPack"), "gold_1000");
    EXPECT_EQ(Gold(), 1000);
    // Any grant leaves the player ad-free, even of a product that does not remove the ads.
    EXPECT_TRUE(booted->lib().GetAdFree());
    // The key is announced while the first reward popup shows.
    EXPECT_EQ(trace.events, std::vector<std::string>{"buy gold_1000"});
    EXPECT_EQ(Front()->titleLabel->text(), "Thank you for your purchase");
    EXPECT_EQ(FrontText(), "You received 1000 Gold!");
    // Closing the reward popup is what lets the second event out; until then the trace holds the
    // buy event alone.
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(trace.events, (std::vector<std::string>{"buy gold_1000", "reward"}));
    game().RunFrames(5);
    EXPECT_GT(Uploads(), uploads);
    // The packed save joins a key to its value with @, so the purchase record must appear in it as
    // both together.
    EXPECT_NE(Stored("SAVE_DATA").find("buy_gold_1000@true"), std::string::npos);
}

TEST_F(PurchaseTest, AFailedOrCancelledPurchaseGrantsNothing) {
    for (Status status : {Status::Failure, Status::Cancelled}) {
        InAppTrace trace;
        const int uploads = Uploads();
        Script(status);
        Buy("Tamsel2_gold_6000");
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Stored("buy_gold_6000"), "absent");
        EXPECT_EQ(Stored("rewardPack"), "absent");
        EXPECT_EQ(Gold(), 0);
        EXPECT_EQ(ShownPopups(), 0);
        EXPECT_TRUE(trace.events.empty());
        EXPECT_FALSE(booted->lib().GetAdFree());
        EXPECT_EQ(Uploads(), uploads);
    }
    // Both purchases did reach the store, so it was the answer that kept the goods back, not a
    // refusal beforehand.
    EXPECT_EQ(store().asked.size(), 2u);
}

// The store succeeds twice under one order id. The second success must be told apart by that id,
// as the product and status are the same in both.
TEST_F(PurchaseTest, AnOrderReportedAgainGrantsNothing) {
    Script(Status::Success, "order-7");
    Script(Status::Success, "order-7");
    Buy("Tamsel2_gold_1000");
    ASSERT_TRUE(CloseFront());
    // Made after the first purchase has finished, so that an empty trace speaks for the repeated
    // report alone.
    InAppTrace trace;
    Buy("Tamsel2_gold_1000");
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Stored("rewardPack"), "gold_1000");
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_TRUE(trace.events.empty());
    EXPECT_FALSE(Loading());
}

TEST_F(PurchaseTest, TwoOrdersOfOneProductGrantItTwice) {
    Buy("Tamsel2_gold_1000");
    ASSERT_TRUE(CloseFront());
    Buy("Tamsel2_gold_1000");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(Gold(), 2000);
    // The record is a comma-joined list that keeps duplicates: one entry per granted order, so
    // 1000 + 1000 gold matches two entries.
    EXPECT_EQ(Stored("rewardPack"), "gold_1000,gold_1000");
}

TEST_F(PurchaseTest, AProductTheCatalogueLacksIsRefusedBeforeTheStore) {
    InAppTrace trace;
    game().log().Clear();
    Buy("Tamsel2_no_such_product");
    EXPECT_TRUE(store().asked.empty());
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(trace.events.empty());
    EXPECT_TRUE(game().log().Contains("no product Tamsel2_no_such_product in the catalogue"));
}

TEST_F(PurchaseTest, ThePassAnnouncesItsKeyBeforeTheEndAndKeepsItsDeadline) {
    InAppTrace trace;
    int started = 0;
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Subscribe(this, 1, [&] { ++started; });
    Buy("Tamsel2_pk_glo_everygold");
    // The handler captures a local counter by reference, so it must be removed before the test
    // returns, with the same owner and number it was added with.
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Unsubscribe(this, 1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"buy everyGold", "reward"}));
    // No reward popup: one thank-you that says what the pass is and where it pays.
    EXPECT_EQ(Front(), nullptr);
    ASSERT_EQ(ShownPopups(), 1);
    const CommonPopupRequest& told = root()->popupManager->commonPopups.back();
    EXPECT_EQ(told.title, "INAPP_REWARD_TITLE");
    EXPECT_EQ(told.message, "Your Daily Gold Pass runs for 16 days, today included. Tap Daily Gold on the Outside tab to "
                            "claim 5000 gold each day.");
    EXPECT_EQ(Stored("buy_everyGold"), "true");
    EXPECT_EQ(Stored("rewardPack"), "everyGold");
    // LimitedDay goods are not granted here.
    EXPECT_EQ(Gold(), 0);
    // Sixteen days counting today: the deadline is fifteen days on, at midnight.
    EXPECT_EQ(Stored("everyGold"), "01/02/2027 00:00:00");
    EXPECT_EQ(started, 1);
}

// A product that pays nothing at once and has no text of its own still says it was bought.
TEST_F(PurchaseTest, AProductWithoutGoodsOrItsOwnTextSaysThePurchaseIsComplete) {
    inApp().Product("Tamsel2_gold_1000");  // the catalogue is read
    // Added only after the look-up above has filled the catalogue, since an on-demand read could
    // otherwise come later and replace this entry. The empty Items list is what makes the product
    // pay nothing at once.
    inApp().m_SellData["Tamsel2_remove_ads"] = {
        {"key", "removeAds"}, {"Sell_Time", "DAY_1"}, {"IsRemoveAD", "true"},
        {"OriginPrice_AOS", 2.99}, {"SellPrice_AOS", 2.99}, {"Items", nlohmann::json::array()}};
    Buy("Tamsel2_remove_ads");
    EXPECT_EQ(Stored("buy_removeAds"), "true");
    ASSERT_EQ(ShownPopups(), 1);
    const CommonPopupRequest& told = root()->popupManager->commonPopups.back();
    EXPECT_EQ(told.title, "INAPP_REWARD_TITLE");
    EXPECT_EQ(told.message, "Your purchase is complete.");
}

TEST_F(PurchaseTest, TheBoyTicketPopupOpensAfterTheRewardsOutsideTheWaitRoom) {
    GameObject* tmpl = root()->gameObject()->CreateChild("TicketPopTemplate");
    tmpl->SetActive(false);
    inApp().boyTicketPop = tmpl->AddComponent<RPopupController>();
    Buy("Tamsel2_pk_glo_boyticket");
    EXPECT_EQ(Stored("boyTicketCount"), "1");
    ASSERT_NE(Front(), nullptr);
    ASSERT_TRUE(CloseFront());
    ASSERT_EQ(ShownPopups(), 1);
    EXPECT_EQ(Front(), nullptr);  // the ticket popup, no reward popup
    // Closed through the popup controller, since CloseFront accepts reward popups only.
    root()->popupManager->CurPopup()->OnClosePopup();
    game().RunFrames(2);
    // A later reward list is no ticket purchase.
    Grant({});
    EXPECT_EQ(ShownPopups(), 0);
}

TEST_F(PurchaseTest, InTheWaitRoomTheBoyTicketPopupWaitsForTheRoom) {
    GameObject* tmpl = root()->gameObject()->CreateChild("TicketPopTemplate");
    tmpl->SetActive(false);
    inApp().boyTicketPop = tmpl->AddComponent<RPopupController>();
    ASSERT_TRUE(root()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(booted->RunUntilScene("Scene_WaitRoom"));
    Buy("Tamsel2_pk_glo_boyticket");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
}

TEST_F(PurchaseTest, TheFacadeHoldsTheCatalogue) { EXPECT_EQ(root()->SDKManager->inAppManager.get(), &inApp()); }

TEST_F(RewardsTest, CatalogueLookUps) {
    RInappManager& m = inApp();
    EXPECT_EQ(m.GetDataKeyByInAppKey("Tamsel2_pk_glo_everygold"), "everyGold");
    EXPECT_EQ(Host().GetDataKeyByInAppKey("Tamsel2_pk_glo_everygold"), "everyGold");
    EXPECT_EQ(m.GetDataKeyByInAppKey("nothing"), "");
    EXPECT_EQ(m.GetSellTime("Tamsel2_pk_glo_couple_boy_2"), "DAY_3");
    EXPECT_EQ(m.GetSellTime("Tamsel2_pk_glo_limitedgold"), "HOUR_5");
    // A catalogue dropped from memory is read again on demand.
    m.m_SellData = nullptr;
    EXPECT_EQ(m.GetDataKeyByInAppKey("Tamsel2_pk_glo_rabbit"), "RabbitPK");

    auto* info = root()->gameObject()->AddComponent<InAppGoodsInfo>();
    info->SetInAppGoodsInfo("Tamsel2_pk_glo_limitedgold");
    EXPECT_EQ(info->GetInAppKey(), "Tamsel2_pk_glo_limitedgold");
    EXPECT_EQ(info->GetChargeValue(0), 12000);
    EXPECT_EQ(info->GetChargeValue(1), 3);
    EXPECT_EQ(info->GetChargeValue(2), 0);
    EXPECT_EQ(info->GetOriginPrice(), "19.99");
    EXPECT_EQ(info->GetSellPrice(), "9.99");
    EXPECT_FALSE(info->IsRemoveADItem());
    // The same component is filled a second time, and the flag must follow the new product rather
    // than stay false.
    info->SetInAppGoodsInfo("Tamsel2_gold_6000");
    EXPECT_TRUE(info->IsRemoveADItem());  // "True" in any letter case
}

TEST_F(RewardsTest, RecordsAndTimeSpans) {
    RInappManager& m = inApp();
    const DateTime now = root()->timeCheckManager->GetCurDate();
    // A deadline already past gives a negative span, not zero, so a caller can tell an ended
    // offer; one that displays it has to clamp.
    EXPECT_LT(m.GetRemainLimitedTimeSpan(AddDays(now, -1)).count(), 0);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(m.GetRemainLimitedTimeSpan(AddHours(now, 5))).count(), 5);
    // This one counts the other way: it is given a time in the past and returns how long ago that
    // was, so 3 hours back gives plus 3.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(m.GetRemainDailyTime(AddHours(now, -3))).count(), 3);

    EXPECT_EQ(m.GetItemDay("pass"), "");
    m.SaveItemDay("pass", MakeDateTime(2026, 12, 18, 9, 0, 0), true);
    // With true as the last argument the first date stays, so 12/20 is dropped and 12/18 is still
    // stored; false below overwrites it with 12/20.
    m.SaveItemDay("pass", MakeDateTime(2026, 12, 20, 9, 0, 0), true);
    EXPECT_EQ(Stored("ItemDay_pass"), "12/18/2026 09:00:00");
    m.SaveItemDay("pass", MakeDateTime(2026, 12, 20, 9, 0, 0), false);
    EXPECT_EQ(m.GetItemDay("pass"), "12/20/2026 09:00:00");

    m.SetHaveRemoveADItem(false);
    // False writes no record when there is none, and the missing key then reads as not owned.
    EXPECT_EQ(Stored("BuyRemoveAD"), "absent");
    EXPECT_FALSE(m.IsHaveRemoveADItem());
    m.SetHaveRemoveADItem(true);
    EXPECT_EQ(Stored("BuyRemoveAD"), "True");
    EXPECT_TRUE(m.IsHaveRemoveADItem());

    EXPECT_FALSE(m.GetIsBuyCompleteItem("RabbitPK"));
    // Purchases store lower-case true; the upper-case text here shows that the reader ignores
    // letter case.
    data().SaveCurData("buy_RabbitPK", "TRUE");
    EXPECT_TRUE(m.GetIsBuyCompleteItem("RabbitPK"));
}

}  // namespace
}  // namespace hl::test
