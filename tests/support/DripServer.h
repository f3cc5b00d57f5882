// DripServer: a hostile web service of a test's own on 127.0.0.1, answering slowly, or with
// an answer of its own making (any head, a body far larger than it keeps in memory).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace hl::test {

// An answer sent as it stands: `head` (the status line and headers through the blank line),
// then `body` sent `repeat` times over, so a test serves hundreds of MiB from one MiB, then
// `tail`.
struct DripAnswer {
    std::string head;
    std::string body;
    uint64_t repeat = 1;
    std::string tail;
};

// Answers every connection (`maxConnections` at most) with its answer, sending `perTick`
// bytes of the body each `tick` once the head has gone. It stops by itself after `lasts`,
// or when destroyed.
class DripServer {
public:
    // A 200 of `body` with its length.
    DripServer(std::string body, size_t perTick, std::chrono::milliseconds tick, std::chrono::seconds lasts)
        : DripServer(DripAnswer{"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                                    "\r\nConnection: close\r\n\r\n",
                                std::move(body)},
                     perTick, tick, lasts) {}
    DripServer(DripAnswer answer, size_t perTick, std::chrono::milliseconds tick, std::chrono::seconds lasts,
               int maxConnections = 8)
        : m_Answer(std::move(answer)), m_PerTick(perTick), m_Tick(tick), m_Lasts(lasts), m_MaxConnections(maxConnections) {}
    ~DripServer() {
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
    // Connections taken so far.
    int connections() const { return m_Accepted; }

private:
    struct Connection {
        int fd;
        uint64_t sent = 0;
        bool said = false;  // all sent: waits for the client to hang up
    };

    uint64_t BodyEnd() const { return m_Answer.head.size() + m_Answer.body.size() * m_Answer.repeat; }
    uint64_t Total() const { return BodyEnd() + m_Answer.tail.size(); }

    // Sends what this tick allows from where the connection stands; false once it is gone.
    bool SendSome(Connection& c) {
        const uint64_t headBytes = m_Answer.head.size();
        uint64_t budget = c.sent < headBytes ? headBytes - c.sent + m_PerTick : m_PerTick;
        while (budget > 0 && c.sent < Total()) {
            const char* from;
            uint64_t left;
            if (c.sent < headBytes) {
                from = m_Answer.head.data() + c.sent;
                left = headBytes - c.sent;
            } else if (c.sent >= BodyEnd()) {
                from = m_Answer.tail.data() + (c.sent - BodyEnd());
                left = Total() - c.sent;
            } else {
                const uint64_t at = (c.sent - headBytes) % m_Answer.body.size();
                from = m_Answer.body.data() + at;
                left = m_Answer.body.size() - at;
            }
            const ssize_t n = send(c.fd, from, static_cast<size_t>(std::min(left, budget)), MSG_NOSIGNAL);
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
            c.sent += static_cast<uint64_t>(n);
            budget -= static_cast<uint64_t>(n);
        }
        return c.sent < Total();
    }

    void Serve() {
        std::vector<Connection> open;
        const auto until = std::chrono::steady_clock::now() + m_Lasts;
        while (!m_Stop && std::chrono::steady_clock::now() < until) {
            for (int fd; m_Accepted < m_MaxConnections && (fd = accept4(m_Listen, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;
                 ++m_Accepted)
                open.push_back({fd});
            for (auto it = open.begin(); it != open.end();) {
                char request[4096];
                ssize_t got;
                while ((got = recv(it->fd, request, sizeof request, 0)) > 0) {
                }
                // Closed only once the client hung up (or after a failed send): a close with its
                // request unread would reset the connection before the answer is read.
                const bool hungUp = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
                if (!it->said && !SendSome(*it)) {
                    it->said = true;
                    shutdown(it->fd, SHUT_WR);
                }
                if (hungUp) {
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

    DripAnswer m_Answer;
    size_t m_PerTick;
    std::chrono::milliseconds m_Tick;
    std::chrono::seconds m_Lasts;
    int m_MaxConnections;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<int> m_Accepted{0};
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Serving{true};
    std::thread m_Thread;
};

}  // namespace hl::test
