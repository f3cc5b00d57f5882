// Purchases across the end of the program: an order paid in one run and not yet granted is
// granted at the next start, as it would have been, and never twice; a grant the save store
// could not keep is granted again at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/StandInPurchases.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/StoreWrites.h"

namespace hl::test {
namespace {

class PurchaseRestartTest : public RewardsTest {
protected:
    void SetUp() override { ASSERT_TRUE(Restart()); }

    // Ends the running game, as a quit would, and starts it again on the same data folder with
    // the desktop's purchase ledger.
    [[nodiscard]] bool Restart() {
        store.reset();
        booted.reset();
        BootOptions o;
        o.dataDir = folder.path();
        booted = std::make_unique<BootedGame>(o);
        store = std::make_shared<StandInPurchases>(ServiceResultQueue::For(booted->engine()), Ledger());
        booted->engine().SetService<PurchaseService>(store);
        booted->services().purchases = store;
        RewardsTest::SetUp();
        if (HasFatalFailure()) return false;
        game().RunFrames(3);
        return true;
    }
    std::filesystem::path Ledger() const { return folder.path() / "purchases" / "orders.txt"; }
    // Buys and lets the store answer; the grant waits for the next frame.
    void PayOnly(const std::string& productId, const std::string& orderId = "GPA.5") {
        store->nextResults.push_back({PurchaseResult::Status::Success, "", orderId});
        inApp().InAppPurchase(productId);
        game().RunFrames(1);
    }

    TempDir folder;
    std::shared_ptr<StandInPurchases> store;
};

TEST_F(PurchaseRestartTest, AnOrderPaidJustBeforeTheEndIsGrantedOnceAtTheNextStart) {
    PayOnly("Tamsel2_gold_1000");
    ASSERT_EQ(store->PendingOrders().size(), 1u);
    EXPECT_EQ(Gold(), 0);

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Stored("buy_gold_1000"), "true");
    EXPECT_EQ(Stored("rewardPack"), "gold_1000");
    // The player hears of it as at the purchase.
    EXPECT_EQ(FrontText(), "You received 1000 Gold!");
    ASSERT_TRUE(CloseFront());
    EXPECT_TRUE(store->PendingOrders().empty());

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Stored("rewardPack"), "gold_1000");
    EXPECT_EQ(ShownPopups(), 0);
}

// At start the pictures are not loaded yet: the ticket popup would show empty cells, and the
// wait room offers the ticket at its own start.
TEST_F(PurchaseRestartTest, ABoyTicketPaidInAnEarlierRunOpensNoTicketPopupAtStart) {
    PayOnly("Tamsel2_pk_glo_boyticket");
    ASSERT_TRUE(Restart());
    GameObject* tmpl = root()->gameObject()->CreateChild("TicketPopTemplate");
    tmpl->SetActive(false);
    inApp().boyTicketPop = tmpl->AddComponent<RPopupController>();
    EXPECT_EQ(Stored("boyTicketCount"), "1");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
}

// The grant was saved but the ledger could not record the order's end: the save's mark of the
// order keeps the next start from paying it again.
TEST_F(PurchaseRestartTest, AGrantSavedBeforeItsOrderEndedIsNotPaidAgain) {
    PayOnly("Tamsel2_gold_1000");
    auto kept = Ledger();
    kept += ".kept";
    std::filesystem::rename(Ledger(), kept);
    std::filesystem::create_directories(Ledger());  // the ledger's next line cannot be written
    game().RunFrames(2);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Stored("InAppGranted_GPA.5"), "Tamsel2_gold_1000");
    ASSERT_TRUE(CloseFront());
    std::filesystem::remove(Ledger());
    std::filesystem::rename(kept, Ledger());

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_TRUE(store->PendingOrders().empty());
    EXPECT_EQ(Stored("InAppGranted_GPA.5"), "absent");
}

TEST_F(PurchaseRestartTest, AGrantTheStoreCouldNotSaveIsGrantedAtTheNextStart) {
    ASSERT_TRUE(RefuseWrites(folder.path()));
    PayOnly("Tamsel2_gold_1000");
    game().RunFrames(3);
    EXPECT_EQ(store->PendingOrders().size(), 1u);
    bool told = false;
    for (const CommonPopupRequest& r : root()->popupManager->commonPopups)
        told = told || r.message == LocalizeText("SAVE_WRITE_FAILED");
    EXPECT_TRUE(told) << "the player hears that progress is not saved";
    ASSERT_TRUE(AllowWrites(folder.path()));

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(FrontText(), "You received 1000 Gold!");
    ASSERT_TRUE(CloseFront());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_TRUE(store->PendingOrders().empty());
}

}  // namespace
}  // namespace hl::test
