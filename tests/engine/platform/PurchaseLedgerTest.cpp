// The purchase ledger on disk: a paid order stays pending across restarts until it is consumed,
// then counts as granted for good; older ledgers, lines cut short by a crash and a ledger that
// cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/StandInPurchases.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using S = PurchaseResult::Status;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

[[nodiscard]] bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out.flush());
}

std::vector<std::string> Pending(const PurchaseService& store) {
    std::vector<std::string> out;
    for (const PendingOrder& p : store.PendingOrders()) out.push_back(p.orderId + ":" + p.productId);
    return out;
}

// One run of the program: a store on the ledger, and what it answered.
struct LedgerRun {
    explicit LedgerRun(const std::filesystem::path& ledger)
        : store(ServiceResultQueue::For(game.engine()), ledger) {}
    // Buys with the store's answer; the status the caller heard.
    S Buy(const std::string& product, const std::string& orderId) {
        store.nextResults.push_back({S::Success, "", orderId});
        std::optional<S> heard;
        store.Purchase(product, [&](const PurchaseResult& r) { heard = r.status; });
        game.RunFrames(1);
        return heard.value_or(S::Failure);
    }
    test::TestGame game;
    StandInPurchases store;
};

TEST(PurchaseLedgerTest, APaidOrderIsPendingAcrossRestartsUntilConsumedAndThenGrantedForGood) {
    test::TempDir data;
    const auto ledger = data.path() / "purchases" / "orders.txt";
    {
        LedgerRun first(ledger);
        EXPECT_EQ(first.Buy("gold_1000", "GPA.1"), S::Success);
        EXPECT_EQ(Pending(first.store), std::vector<std::string>{"GPA.1:gold_1000"});
        // The program ends before the caller granted it.
    }
    {
        LedgerRun second(ledger);
        EXPECT_EQ(Pending(second.store), std::vector<std::string>{"GPA.1:gold_1000"});
        // The store reporting it again is no second purchase: the pending one is granted.
        EXPECT_EQ(second.Buy("gold_1000", "GPA.1"), S::AlreadyGranted);
        EXPECT_TRUE(second.store.Consume("GPA.1"));
        EXPECT_TRUE(second.store.PendingOrders().empty());
        EXPECT_FALSE(second.store.Consume("GPA.1")) << "an order ends once";
    }
    LedgerRun third(ledger);
    EXPECT_TRUE(third.store.PendingOrders().empty());
    EXPECT_TRUE(third.store.WasGranted("GPA.1"));
    EXPECT_EQ(third.Buy("gold_1000", "GPA.1"), S::AlreadyGranted);
    EXPECT_EQ(ReadText(ledger), "pending GPA.1 gold_1000\ngranted GPA.1\n");
}

TEST(PurchaseLedgerTest, LedgersAreReadWhateverTheyHold) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> pending;
        std::set<std::string> granted;
        const char* kept;  // the file's text once read
    };
    const Case cases[] = {
        {"older ledger: order ids alone", "GPA.1\nlocal-17-1\n", {}, {"GPA.1", "local-17-1"}, "GPA.1\nlocal-17-1\n"},
        {"pending then consumed", "pending A gold_1000\ngranted A\npending B pass\n", {"B:pass"}, {"A"},
         "pending A gold_1000\ngranted A\npending B pass\n"},
        {"an older granted id is not pending again", "A\npending A gold_1000\n", {}, {"A"}, "A\npending A gold_1000\n"},
        {"a product name with blanks", "pending A Gold Pack\n", {"A:Gold Pack"}, {}, "pending A Gold Pack\n"},
        {"a pending line without its product", "pending A\npending B pass\n", {"B:pass"}, {},
         "pending A\npending B pass\n"},
        {"torn pending line", "pending A gold_1000\npending B pa", {"A:gold_1000"}, {}, "pending A gold_1000\n"},
        {"torn end of an order", "pending A gold_1000\ngranted A", {"A:gold_1000"}, {}, "pending A gold_1000\n"},
        {"torn older line", "GPA.1\nGPA", {}, {"GPA.1"}, "GPA.1\n"},
        {"nothing whole", "pend", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        const auto ledger = data.path() / "orders.txt";
        ASSERT_TRUE(WriteText(ledger, c.text));
        LedgerRun run(ledger);
        EXPECT_EQ(Pending(run.store), c.pending);
        for (const std::string& id : c.granted) EXPECT_TRUE(run.store.WasGranted(id)) << id;
        EXPECT_EQ(ReadText(ledger), c.kept);
        // The next order starts a line of its own.
        EXPECT_EQ(run.Buy("gem", "N"), S::Success);
        EXPECT_EQ(ReadText(ledger), std::string(c.kept) + "pending N gem\n");
    }
}

// A ledger the disk refuses: the order is still granted in this run, and Consume says it could
// not end the order for good.
TEST(PurchaseLedgerTest, AnUnwritableLedgerKeepsOrdersForTheRunOnly) {
    test::TempDir data;
    const auto ledger = data.path() / "orders.txt";
    std::filesystem::create_directories(ledger);  // a folder where the file should be
    LedgerRun run(ledger);
    EXPECT_EQ(run.Buy("gold_1000", "GPA.1"), S::Success);
    EXPECT_EQ(Pending(run.store), std::vector<std::string>{"GPA.1:gold_1000"});
    EXPECT_FALSE(run.store.Consume("GPA.1"));
    EXPECT_TRUE(run.store.PendingOrders().empty());
    EXPECT_EQ(run.Buy("gold_1000", "GPA.1"), S::AlreadyGranted);
}

}  // namespace
}  // namespace hl
