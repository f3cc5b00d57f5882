// The server-corrected clock against a hostile time service on 127.0.0.1: an answer dripped a
// byte at a time ends at the clock's deadline, and a bloated one at its body limit, each in the
// network alert, without the answer's size in memory.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/text/Localization.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// Answers every connection (eight at most) with a 200 of `body`, sending `perTick` bytes of it
// each `tick`. It stops by itself after `lasts`, or when destroyed.
class HostileTimeServer {
public:
    HostileTimeServer(std::string body, size_t perTick, std::chrono::milliseconds tick, std::chrono::seconds lasts)
        : m_Body(std::move(body)), m_PerTick(perTick), m_Tick(tick), m_Lasts(lasts) {}
    ~HostileTimeServer() {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Listen >= 0) close(m_Listen);
    }

    [[nodiscard]] bool Start() {
        m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (m_Listen < 0 || bind(m_Listen, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(m_Listen, 8) != 0 ||
            getsockname(m_Listen, reinterpret_cast<sockaddr*>(&at), &len) != 0)
            return false;
        m_Port = ntohs(at.sin_port);
        m_Thread = std::thread([this] { Serve(); });
        return true;
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // True until it stopped by itself (or was destroyed).
    bool serving() const { return m_Serving; }

private:
    struct Connection {
        int fd;
        size_t sent = 0;
    };

    void Serve() {
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                   std::to_string(m_Body.size()) + "\r\nConnection: close\r\n\r\n" + m_Body;
        std::vector<Connection> open;
        int accepted = 0;
        const auto until = std::chrono::steady_clock::now() + m_Lasts;
        while (!m_Stop && std::chrono::steady_clock::now() < until) {
            for (int fd; accepted < 8 && (fd = accept4(m_Listen, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; ++accepted)
                open.push_back({fd});
            for (auto it = open.begin(); it != open.end();) {
                char request[4096];
                while (recv(it->fd, request, sizeof request, 0) > 0) {
                }
                // The headers at once, then the body a piece a tick.
                const size_t headBytes = answer.size() - m_Body.size();
                const size_t want = std::min(answer.size() - it->sent, it->sent < headBytes ? headBytes + m_PerTick : m_PerTick);
                const ssize_t n = send(it->fd, answer.data() + it->sent, want, MSG_NOSIGNAL);
                if (n > 0) it->sent += static_cast<size_t>(n);
                const bool gone = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
                if (gone || it->sent == answer.size()) {
                    close(it->fd);
                    it = open.erase(it);
                } else {
                    ++it;
                }
            }
            std::this_thread::sleep_for(m_Tick);
        }
        for (const Connection& c : open) close(c.fd);
        m_Serving = false;
    }

    std::string m_Body;
    size_t m_PerTick;
    std::chrono::milliseconds m_Tick;
    std::chrono::seconds m_Lasts;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Serving{true};
    std::thread m_Thread;
};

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
