// ConnectionGate: the listener in front of the local web services' routes. It reads every
// request whole (its head and its small body) on one thread of its own before a worker sees it,
// so a client that sends slowly, or opens connections and sends nothing, holds no worker.
//
// Rules:
// - It listens on 127.0.0.1 only. Each connection carries one request; Serve answers it on a
//   worker thread and the gate closes the connection afterwards.
// - A request that is not whole within GateLimits::requestDeadline of its connection is
//   answered 408 and dropped; a head larger than maxHeadBytes 431; a body larger than the
//   BodyLimit of its method and target 413 (nothing of it is read); a body of unsaid length
//   (Transfer-Encoding) 411.
// - A client is the user that opened the connection (the peer socket's owner), or, when that
//   cannot be told, the peer address. A client keeps at most maxClientConnections open; a new
//   one beyond that drops that client's oldest connection still sending its request, so the
//   new request of a client is never refused because its own idle connections linger.
// - Requests of the server's own user may take every worker; another user's at most
//   maxStrangerServing at once, so a stranger's slow readers cannot hold the game's answers.
// - A worker that has answered closes the connection outside the lock the workers share, and
//   wakes another only when its answer freed a stranger's place another request waits for: a
//   busy server does not wake every worker after every answer.
// - Stop ends the listener, drops what waits, ends the answers in progress (their sockets are
//   shut down) and joins every thread. Start and Stop are called from one thread.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hl {

struct GateLimits {
    std::chrono::milliseconds requestDeadline{20000};
    size_t maxHeadBytes = 16 * 1024;
    int maxClientConnections = 64;
    int maxStrangerServing = 4;
    int workers = 16;
};

class ConnectionGate {
public:
    // Answers one whole request (its bytes as received) of `client` (ClientOf) on the connected
    // socket `fd`, which it must not close. Runs on a worker thread.
    using Serve = std::function<void(int fd, const std::string& client, const std::string& request)>;
    // The most bytes of body a request of this method and target may carry.
    using BodyLimit = std::function<size_t(std::string_view method, std::string_view target)>;

    ConnectionGate(GateLimits limits, BodyLimit bodyLimit, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Binds 127.0.0.1:port (0: a free port the system chooses) and starts serving; the port,
    // or -1 when it cannot be bound (a taken port is never shared with another listener).
    int Start(int port);
    void Stop();
    bool running() const;

    // The client a connected socket counts for: "user:UID", else "address:IP".
    static std::string ClientOf(int fd);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hl
