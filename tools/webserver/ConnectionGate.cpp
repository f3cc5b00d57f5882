// ConnectionGate: whole requests read under a deadline, connections capped per client, and the
// workers that answer them.
#include "tools/webserver/ConnectionGate.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace hl {

namespace {

using Clock = std::chrono::steady_clock;

// The owner of the peer's socket, asked of the kernel's socket table by the connection's four
// addresses: on 127.0.0.1 every client has the same address, and only its user tells them apart.
std::optional<uid_t> PeerUser(const sockaddr_in& peer, const sockaddr_in& self) {
    const int diag = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diag < 0) return std::nullopt;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = ~0u;
    // The peer's own socket: its source is the peer's address, its destination ours.
    ask.request.id.idiag_sport = peer.sin_port;
    ask.request.id.idiag_dport = self.sin_port;
    ask.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    ask.request.id.idiag_dst[0] = self.sin_addr.s_addr;
    ask.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    ask.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<uid_t> user;
    if (sendto(diag, &ask, sizeof ask, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) == sizeof ask) {
        alignas(nlmsghdr) char answer[4096];
        ssize_t n = recv(diag, answer, sizeof answer, 0);
        for (auto* h = reinterpret_cast<nlmsghdr*>(answer); n > 0 && NLMSG_OK(h, static_cast<size_t>(n));
             h = NLMSG_NEXT(h, n)) {
            if (h->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
                h->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                user = static_cast<const inet_diag_msg*>(NLMSG_DATA(h))->idiag_uid;
                break;
            }
            if (h->nlmsg_type == NLMSG_ERROR || h->nlmsg_type == NLMSG_DONE) break;
        }
    }
    close(diag);
    return user;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// What a request's head says that the gate needs to know.
struct Head {
    std::string_view method, target;
    size_t bodyBytes = 0;
    bool badLength = false;
    bool lengthUnsaid = false;  // a Transfer-Encoding: the body's end is told only by the body
    bool expectsContinue = false;
};

Head ReadHead(std::string_view head) {
    Head h;
    size_t at = head.find('\n');
    const std::string_view line = Trim(head.substr(0, at));
    const size_t methodEnd = line.find(' ');
    h.method = line.substr(0, methodEnd);
    if (methodEnd != std::string_view::npos) {
        const std::string_view rest = line.substr(methodEnd + 1);
        h.target = rest.substr(0, rest.find(' '));
    }
    while (at != std::string_view::npos) {
        const size_t next = head.find('\n', at + 1);
        const std::string_view field = head.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        at = next;
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(field.substr(0, colon)), value = Trim(field.substr(colon + 1));
        if (SameText(name, "Content-Length")) {
            size_t bytes = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), bytes);
            if (ec != std::errc() || end != value.data() + value.size() || value.empty()) h.badLength = true;
            h.bodyBytes = std::max(h.bodyBytes, bytes);
        } else if (SameText(name, "Transfer-Encoding")) {
            h.lengthUnsaid = true;
        } else if (SameText(name, "Expect") && SameText(value, "100-continue")) {
            h.expectsContinue = true;
        }
    }
    return h;
}

// Where the head ends (after its empty line), or npos while it has not all arrived. `scanned`:
// the bytes an earlier call found no end in; only a line break among their last few may begin
// the empty line, so the search resumes there rather than from the start (a head sent a byte
// at a time would otherwise cost its length squared on the gate's one thread).
size_t HeadEnd(std::string_view bytes, size_t scanned) {
    const size_t from = scanned < 3 ? 0 : scanned - 3;
    for (size_t at = bytes.find('\n', from); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
        if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
    }
    return std::string_view::npos;
}

// A short answer of the gate's own, sent without waiting: a refused request gets no more.
void Answer(int fd, int status, const char* reason) {
    const std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] ssize_t sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

struct ConnectionGate::Impl {
    GateLimits limits;
    BodyLimit bodyLimit;
    Serve serve;
    const std::string owner = "user:" + std::to_string(geteuid());

    int listener = -1;
    int wake = -1;  // an eventfd that ends the gate's wait when stopping
    std::thread gate;
    std::vector<std::thread> workers;

    // A connection whose request is still arriving (the gate thread's own).
    struct Arriving {
        int fd;
        std::string client;
        Clock::time_point deadline;
        std::string bytes;
        size_t whole = 0;    // the request's size, once its head has arrived
        size_t scanned = 0;  // the bytes searched for the head's end so far
        bool continued = false;
    };
    std::list<Arriving> arriving;  // oldest first

    // Shared with the workers.
    struct Ready {
        int fd;
        std::string client;
        std::string bytes;
    };
    struct Count {
        int open = 0;
        int serving = 0;
    };
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::deque<Ready> ready;
    std::map<std::string, Count> clients;
    std::set<int> answering;
    bool stopping = false;

    // Called with the mutex held.
    void Forget(const std::string& client) {
        auto it = clients.find(client);
        if (it != clients.end() && --it->second.open <= 0 && it->second.serving == 0) clients.erase(it);
    }

    void Drop(std::list<Arriving>::iterator it) {
        close(it->fd);
        {
            std::lock_guard lock(mutex);
            Forget(it->client);
        }
        arriving.erase(it);
    }

    enum class Got { More, Whole, Gone };

    Got Read(Arriving& a) {
        char chunk[16 * 1024];
        for (;;) {
            const ssize_t n = recv(a.fd, chunk, sizeof chunk, 0);
            if (n == 0) return Got::Gone;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Got::More : Got::Gone;
            a.bytes.append(chunk, static_cast<size_t>(n));
            if (!a.whole) {
                const size_t headEnd = HeadEnd(a.bytes, a.scanned);
                a.scanned = a.bytes.size();
                if (headEnd == std::string::npos) {
                    if (a.bytes.size() > limits.maxHeadBytes) return Refuse(a, 431, "Request Header Fields Too Large");
                    continue;
                }
                if (headEnd > limits.maxHeadBytes) return Refuse(a, 431, "Request Header Fields Too Large");
                const Head head = ReadHead(std::string_view(a.bytes).substr(0, headEnd));
                if (head.badLength) return Refuse(a, 400, "Bad Request");
                if (head.lengthUnsaid) return Refuse(a, 411, "Length Required");
                // Refused on the head alone: a body larger than the route takes is never read.
                if (head.bodyBytes > bodyLimit(head.method, head.target)) return Refuse(a, 413, "Payload Too Large");
                a.whole = headEnd + head.bodyBytes;
                if (head.expectsContinue && a.bytes.size() < a.whole && !a.continued) {
                    const char go[] = "HTTP/1.1 100 Continue\r\n\r\n";
                    [[maybe_unused]] ssize_t sent = send(a.fd, go, sizeof go - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    a.continued = true;
                }
            }
            if (a.bytes.size() >= a.whole) {
                a.bytes.resize(a.whole);  // one request per connection: anything after it is not read
                return Got::Whole;
            }
        }
    }

    Got Refuse(Arriving& a, int status, const char* reason) {
        Answer(a.fd, status, reason);
        return Got::Gone;
    }

    // A request that has arrived whole goes to the workers; a connection that is gone is forgotten.
    void Settle(std::list<Arriving>::iterator it, Got got) {
        if (got == Got::Gone) {
            Drop(it);
        } else if (got == Got::Whole) {
            {
                std::lock_guard lock(mutex);
                ready.push_back({it->fd, std::move(it->client), std::move(it->bytes)});
            }
            readyChanged.notify_one();
            arriving.erase(it);
        }
    }

    void Accept(Clock::time_point now, Clock::time_point& listenerRestsUntil) {
        for (;;) {
            const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors: let the ones in use end before taking more.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    listenerRestsUntil = now + std::chrono::milliseconds(50);
                return;
            }
            std::string client = ClientOf(fd);
            bool full;
            {
                std::lock_guard lock(mutex);
                Count& count = clients[client];
                full = count.open >= limits.maxClientConnections;
                if (!full) ++count.open;
            }
            if (full) {
                auto oldest = std::find_if(arriving.begin(), arriving.end(),
                                           [&](const Arriving& a) { return a.client == client; });
                if (oldest == arriving.end()) {
                    close(fd);  // every one of its connections is being answered
                    continue;
                }
                // The new connection takes the place of the client's oldest one still arriving.
                close(oldest->fd);
                arriving.erase(oldest);
            }
            arriving.push_back({fd, std::move(client), now + limits.requestDeadline, {}, 0, 0, false});
            // Read at once: a request sent whole is not the oldest one still arriving when the
            // same burst of connections brings its client over the cap.
            Settle(std::prev(arriving.end()), Read(arriving.back()));
        }
    }

    void Run() {
        std::vector<pollfd> polled;
        Clock::time_point listenerRestsUntil{};
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
            }
            auto now = Clock::now();
            const bool listening = now >= listenerRestsUntil;
            auto wakeAt = listening ? Clock::time_point::max() : listenerRestsUntil;
            polled.clear();
            polled.push_back({wake, POLLIN, 0});
            polled.push_back({listening ? listener : -1, POLLIN, 0});
            for (const Arriving& a : arriving) {
                polled.push_back({a.fd, POLLIN, 0});
                wakeAt = std::min(wakeAt, a.deadline);
            }
            int timeoutMs = -1;
            if (wakeAt != Clock::time_point::max())
                timeoutMs = static_cast<int>(std::clamp<long long>(
                    std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count(), 0, 60000));
            if (poll(polled.data(), polled.size(), timeoutMs) < 0 && errno != EINTR) {
                Log::Error(std::string("webserver: cannot wait for connections: ") + std::strerror(errno));
                break;
            }
            if (polled[0].revents) {
                uint64_t n;
                [[maybe_unused]] ssize_t r = read(wake, &n, sizeof n);
            }
            // What arrived is read before new connections are taken, so a request already sent
            // is whole before a flood of connections after it can make its connection give way.
            now = Clock::now();
            size_t i = 2;
            for (auto it = arriving.begin(); it != arriving.end(); ++i) {
                Got got = polled[i].revents ? Read(*it) : Got::More;
                if (got == Got::More && now >= it->deadline) {
                    Answer(it->fd, 408, "Request Timeout");
                    got = Got::Gone;
                }
                Settle(it++, got);
            }
            if (listening && (polled[1].revents & POLLIN)) Accept(now, listenerRestsUntil);
        }
        for (const Arriving& a : arriving) close(a.fd);
        arriving.clear();
    }

    bool Stranger(const std::string& client) const { return client != owner && client.starts_with("user:"); }

    // The oldest ready request that may be answered now; called with the mutex held.
    std::deque<Ready>::iterator NextReady() {
        return std::find_if(ready.begin(), ready.end(), [&](const Ready& r) {
            return !Stranger(r.client) || clients[r.client].serving < limits.maxStrangerServing;
        });
    }

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            auto next = ready.end();
            readyChanged.wait(lock, [&] { return stopping || (next = NextReady()) != ready.end(); });
            if (stopping) return;
            Ready job = std::move(*next);
            ready.erase(next);
            ++clients[job.client].serving;
            answering.insert(job.fd);
            lock.unlock();
            serve(job.fd, job.client, job.bytes);
            lock.lock();
            answering.erase(job.fd);
            // At its cap a stranger's next request waited for this answer to end.
            const bool freedPlace = Stranger(job.client) && clients[job.client].serving-- == limits.maxStrangerServing;
            Forget(job.client);
            lock.unlock();
            // Out of Stop's sight (answering) before it is closed, so a number the system hands
            // out again is never shut down by it.
            close(job.fd);
            // This worker takes the oldest request that may go on; another is woken only for the
            // one more that this answer let go on.
            if (freedPlace) readyChanged.notify_one();
            lock.lock();
        }
    }
};

ConnectionGate::ConnectionGate(GateLimits limits, BodyLimit bodyLimit, Serve serve) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->limits = limits;
    m_Impl->bodyLimit = std::move(bodyLimit);
    m_Impl->serve = std::move(serve);
}

ConnectionGate::~ConnectionGate() { Stop(); }

int ConnectionGate::Start(int port) {
    if (running()) return -1;
    Impl& g = *m_Impl;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // SO_REUSEADDR only: sharing the port (SO_REUSEPORT) would let a forgotten server answer
    // half of the requests, so a taken port must fail instead.
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof at;
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        close(fd);
        return -1;
    }
    g.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (g.wake < 0) {
        close(fd);
        return -1;
    }
    g.listener = fd;
    g.stopping = false;
    g.gate = std::thread([&g] { g.Run(); });
    for (int i = 0; i < g.limits.workers; ++i) g.workers.emplace_back([&g] { g.Work(); });
    return ntohs(at.sin_port);
}

void ConnectionGate::Stop() {
    Impl& g = *m_Impl;
    if (!g.gate.joinable()) return;
    {
        std::lock_guard lock(g.mutex);
        g.stopping = true;
        // An answer being written to a client that does not read ends now.
        for (int fd : g.answering) shutdown(fd, SHUT_RDWR);
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t w = write(g.wake, &one, sizeof one);
    g.readyChanged.notify_all();
    g.gate.join();
    for (auto& t : g.workers) t.join();
    g.workers.clear();
    for (const auto& r : g.ready) close(r.fd);
    g.ready.clear();
    g.clients.clear();
    close(g.listener);
    close(g.wake);
    g.listener = g.wake = -1;
}

bool ConnectionGate::running() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->gate.joinable() && !m_Impl->stopping;
}

std::string ConnectionGate::ClientOf(int fd) {
    sockaddr_in peer{}, self{};
    socklen_t peerLen = sizeof peer, selfLen = sizeof self;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&self), &selfLen) != 0 || peer.sin_family != AF_INET)
        return "address:unknown";
    if (auto user = PeerUser(peer, self)) return "user:" + std::to_string(*user);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    return std::string("address:") + text;
}

}  // namespace hl
