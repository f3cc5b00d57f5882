// DripServer: a hostile web service of a test's own on 127.0.0.1, answering slowly.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace hl::test {

// Answers every connection (eight at most) with a 200 of `body`, sending `perTick` bytes of it
// each `tick`. It stops by itself after `lasts`, or when destroyed.
class DripServer {
public:
    DripServer(std::string body, size_t perTick, std::chrono::milliseconds tick, std::chrono::seconds lasts)
        : m_Body(std::move(body)), m_PerTick(perTick), m_Tick(tick), m_Lasts(lasts) {}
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

}  // namespace hl::test
