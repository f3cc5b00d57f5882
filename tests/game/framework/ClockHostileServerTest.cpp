// The server-corrected clock against a hostile time service on 127.0.0.1: an answer dripped a
// byte at a time ends at the clock's deadline, and a bloated one at its body limit, each in the
// network alert, without the answer's size in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/text/Localization.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "tests/support/DripServer.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

using HostileTimeServer = test::DripServer;

class ClockHostileServerTest : public ::testing::Test {
protected:
    // The clock on its own root with the popup manager, against that server.
    [[nodiscard]] bool StartClockAgainst(HostileTimeServer& server) {
        if (!server.Start()) return false;
        game = std::make_unique<test::TestGame>(test::TestGameOptions{
            .settings = {{"service.billingBaseUrl", server.baseUrl()}, {RConditionManager::kTimeoutSetting, "1"}}});
        Localization::Of(game->engine()).LoadCsv("KEY,ENG\nCOMMON_ALERT,Notice\nNETWORK_CHECK_ALERT,No network\nCOMMON_OK,OK\n");
        Localization::Of(game->engine()).SetLanguage("ENG");
        GameObject* root = game->engine().CreateObject("Root");
        popups = root->AddComponent<RPopupManager>();
        GameObject* clockObj = game->engine().CreateObject("Clock");
        clockObj->SetParent(root);
        clock = clockObj->AddComponent<RConditionManager>();
        return true;
    }
    [[nodiscard]] bool AwaitAlert() {
        return game->AwaitOutside("the network alert", [&] { return clock->FetchingCount() == 0 && !popups->commonPopups.empty(); });
    }

    std::unique_ptr<test::TestGame> game;
    RPopupManager* popups = nullptr;
    RConditionManager* clock = nullptr;
};

TEST_F(ClockHostileServerTest, ADrippedAnswerEndsAtTheDeadlineInTheAlert) {
    // A byte each 300 ms keeps any silence limit away; the whole answer would take 10 minutes.
    HostileTimeServer server(std::string(2000, ' '), 1, 300ms, 15s);
    ASSERT_TRUE(StartClockAgainst(server));
    ASSERT_TRUE(AwaitAlert());
    // The fetch ended while the server still dripped, not when it gave up and hung up.
    EXPECT_TRUE(server.serving());
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_TRUE(game->log().Contains("www error:"));
}

TEST_F(ClockHostileServerTest, ABloatedNestedAnswerIsCutAtItsLimitInTheAlert) {
    // Eight MiB of brackets, sent quickly: a parser that took it would build millions of arrays.
    HostileTimeServer server(std::string(8 << 20, '['), 1 << 20, 1ms, 15s);
    ASSERT_TRUE(StartClockAgainst(server));
    test::PeakMemory peak;
    ASSERT_TRUE(AwaitAlert());
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_TRUE(game->log().Contains("www error:" + std::string(kHttpTooLargeError)));
    EXPECT_LT(peak.RiseKiB(), 64 * 1024);  // a booted engine, not the answer's 8 MiB many times over
}

}  // namespace
}  // namespace hl
