// LocalServer: routes, failure switches and the checks every request passes, behind the gate
// that reads the requests.
#include "tools/webserver/LocalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "tools/webserver/AdCatalog.h"
#include "tools/webserver/ConnectionGate.h"
#include "tools/webserver/CouponService.h"

namespace hl {

namespace {

// Local time of the server's clock as "yyyy-MM-dd HH:mm:ss".
std::string FormatLocal(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// A plain file name inside the folder, or nothing: no sub-folders, no way out of it.
std::optional<std::filesystem::path> FileIn(const std::filesystem::path& dir, const std::string& name) {
    if (dir.empty() || name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return std::nullopt;
    std::error_code ec;
    auto file = dir / name;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

using SteadyClock = std::chrono::steady_clock;

// The client whose request this worker answers (ConnectionGate::ClientOf).
thread_local const std::string* t_Client = nullptr;

// One request as the gate read it, answered on its socket: the routes read from memory, so a
// slow client costs them nothing. An answer stalls at most the library's write timeout at a
// time, and is written within its time in all, counted from its first byte (a route switched
// slow waits before it): a client that reads a little now and then would else hold a worker
// for as long as it likes.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(int fd, const std::string& request, std::chrono::milliseconds answerTime)
        : m_Fd(fd), m_Request(request), m_AnswerTime(answerTime) {}

    bool is_readable() const override { return m_Read < m_Request.size(); }
    bool is_writable() const override {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(Deadline() - SteadyClock::now()).count();
        if (left <= 0) return false;
        pollfd p{m_Fd, POLLOUT, 0};
        const int wait = static_cast<int>(std::min<long long>(left, CPPHTTPLIB_WRITE_TIMEOUT_SECOND * 1000));
        return poll(&p, 1, wait) == 1 && !(p.revents & (POLLERR | POLLHUP));
    }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, m_Request.size() - m_Read);
        std::memcpy(ptr, m_Request.data() + m_Read, n);
        m_Read += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (SteadyClock::now() >= Deadline()) return Cut();
        for (;;) {
            const ssize_t n = send(m_Fd, ptr, size, MSG_NOSIGNAL);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !is_writable()) return Cut();
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
    socket_t socket() const override { return m_Fd; }

private:
    // An answer that cannot be written whole in time ends with a reset when the connection is
    // closed: else the system would go on dripping out what it holds of it to the slow reader.
    ssize_t Cut() const {
        const linger reset{1, 0};
        setsockopt(m_Fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        return -1;
    }
    SteadyClock::time_point Deadline() const {
        if (!m_Deadline) m_Deadline = SteadyClock::now() + m_AnswerTime;
        return *m_Deadline;
    }
    void Address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in at{};
        socklen_t len = sizeof at;
        char text[INET_ADDRSTRLEN] = {};
        if (name(m_Fd, reinterpret_cast<sockaddr*>(&at), &len) == 0 && inet_ntop(AF_INET, &at.sin_addr, text, sizeof text)) {
            ip = text;
            port = ntohs(at.sin_port);
        }
    }

    int m_Fd;
    const std::string& m_Request;
    std::chrono::milliseconds m_AnswerTime;
    mutable std::optional<SteadyClock::time_point> m_Deadline;
    size_t m_Read = 0;
};

// The library's router, fed one request read whole by the gate.
class RoutedServer final : public httplib::Server {
public:
    // The library ends an answer's content provider once it has no listening socket, and it has
    // none of its own here (the gate listens): a stand-in number says it serves. Only its own
    // listen and stop, never called here, would use the number as a socket.
    void SetServing(bool serving) { svr_sock_ = serving ? 0 : INVALID_SOCKET; }

    void Answer(int fd, const std::string& client, const std::string& request, std::chrono::milliseconds answerTime) {
        RequestStream stream(fd, request, answerTime);
        t_Client = &client;
        bool closed = false;
        process_request(stream, /*close_connection=*/true, closed, nullptr);
        t_Client = nullptr;
    }

    // The library makes tables of its own on their first use (the methods it knows, the form of
    // a range) and reads them after that without a lock. One request no route takes, answered
    // here before the workers start, makes them on this thread: the workers' reads then follow
    // their making, which the thread check sees too.
    void MakeTables() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
        const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-0\r\n\r\n";
        const std::string nobody;
        Answer(ends[0], nobody, request, std::chrono::seconds(1));
        close(ends[0]);
        close(ends[1]);
    }
};

std::string FirstBytes(const std::string& text) { return text.substr(0, LocalServer::kLoggedBytes); }

// A browser's page may send requests here (a form post needs no preflight), or reach this
// address under a name of its own (a name that resolves to 127.0.0.1): neither is the game.
// The game names the server as "127.0.0.1:PORT" (or "localhost:PORT"), and so does every
// client it runs; anything else in Host, or none, is no request of the game's.
bool FromAPage(const httplib::Request& req, int port) {
    if (req.has_header("Origin") || req.has_header("Referer")) return true;
    if (req.get_header_value_count("Host") != 1) return true;
    std::string host = req.get_header_value("Host");
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string portText = ":" + std::to_string(port);
    return host != "127.0.0.1" + portText && host != "localhost" + portText;
}

// In time independent of where the texts differ, so the answer's delay tells nothing of the secret.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // In one read: a character at a time, a bundle took a good part of a second in a debug build.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

}  // namespace

std::optional<RouteFailure> ParseRouteFailure(const std::string& text) {
    using M = RouteFailure::Mode;
    if (text == "none") return RouteFailure{M::None, 0};
    if (text == "down") return RouteFailure{M::Down, 0};
    if (text == "500") return RouteFailure{M::Status500, 0};
    if (text == "garbage") return RouteFailure{M::Garbage, 0};
    if (text.starts_with("slow:")) {
        try {
            size_t used = 0;
            int ms = std::stoi(text.substr(5), &used);
            if (used == text.size() - 5 && ms >= 0) return RouteFailure{M::Slow, ms};
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

struct LocalServer::Impl {
    static constexpr size_t kMaxLoggedRequests = 10000;
    LocalServerConfig config;
    RoutedServer server;
    std::unique_ptr<ConnectionGate> gate;
    AdCatalog ads;
    CouponService coupons;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;  // ends slow answers early when stopping
    bool stopping = false;
    std::map<std::string, RouteFailure> failures;
    std::set<std::string> routeNames;
    std::vector<ReceivedRequest> requests;
    double timeOffset = 0;
    bool listEvents = false;

    std::chrono::system_clock::time_point Now() const {
        auto base = config.clock ? config.clock() : std::chrono::system_clock::now();
        double offset;
        {
            std::lock_guard lock(mutex);
            offset = timeOffset;
        }
        return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(offset));
    }

    RouteFailure FailureOf(const std::string& route) const {
        std::lock_guard lock(mutex);
        // A route's own switch, "none" included, wins over "all".
        if (auto it = failures.find(route); it != failures.end()) return it->second;
        // "all" spares the server's own control routes ("_control"), so it can be switched back.
        if (auto it = failures.find(kAll); it != failures.end() && !route.starts_with('_')) return it->second;
        return {};
    }

    // Every route goes through here: log the request, then answer or fail as switched.
    httplib::Server::Handler Wrap(std::string route, Handler handler) {
        {
            std::lock_guard lock(mutex);
            routeNames.insert(route);
        }
        return [this, route = std::move(route), handler = std::move(handler)](const httplib::Request& req,
                                                                            httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                // A long play session must not grow the log without end; tests read far fewer.
                if (requests.size() >= kMaxLoggedRequests)
                    requests.erase(requests.begin(), requests.begin() + kMaxLoggedRequests / 2);
                auto q = req.target.find('?');
                requests.push_back({route, req.method, FirstBytes(req.path),
                                    q == std::string::npos ? std::string() : FirstBytes(req.target.substr(q + 1)),
                                    FirstBytes(req.body)});
            }
            if (route.starts_with('_') && !Authorized(req)) {
                res.status = 403;
                res.set_content("The control routes obey only the games these services serve.\n", "text/plain");
                return;
            }
            RouteFailure f = FailureOf(route);
            using M = RouteFailure::Mode;
            switch (f.mode) {
                case M::Down:
                    // Promise a body and close the connection without it: the client sees a broken transfer.
                    res.set_content_provider(
                        64, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
                    return;
                case M::Status500:
                    res.status = 500;
                    res.set_content("Internal Server Error", "text/plain");
                    return;
                case M::Garbage:
                    res.status = 200;
                    res.set_content("\x01\xff<html>{\"Item\":[{\"server", "application/json");
                    return;
                case M::Slow: {
                    std::unique_lock lock(mutex);
                    if (wake.wait_for(lock, std::chrono::milliseconds(f.delayMs), [this] { return stopping; })) {
                        res.status = 503;
                        return;
                    }
                    break;
                }
                case M::None:
                    break;
            }
            handler(req, res);
        };
    }

    bool Authorized(const httplib::Request& req) const {
        const std::string given = req.get_header_value("Authorization");
        return !config.controlSecret.empty() && given.starts_with("Bearer ") &&
               SameSecret(given.substr(7), config.controlSecret);
    }

    void AddRoutes() {
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            int served;
            {
                std::lock_guard lock(mutex);
                served = port;
            }
            if (!FromAPage(req, served)) return httplib::Server::HandlerResponse::Unhandled;
            res.status = 403;
            res.set_content("The local web services answer only the game, not web pages.\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        });
        server.Get("/GetServerTimer", Wrap(kTime, [this](const httplib::Request&, httplib::Response& res) {
                       res.set_content(ServerTimerBody(FormatLocal(Now())), "text/plain");
                   }));
        server.Post("/kavoAd/excuteGetADList", Wrap(kAdList, [this](const httplib::Request&, httplib::Response& res) {
                        if (!ads.loaded()) {
                            res.status = 404;
                            return;
                        }
                        std::string base;
                        {
                            std::lock_guard lock(mutex);
                            base = "http://127.0.0.1:" + std::to_string(port);
                        }
                        res.set_content(ads.Answer(base, FormatLocal(Now())), "application/json");
                    }));
        server.Post("/kavoAd/statistics", Wrap(kStatistics, [](const httplib::Request&, httplib::Response& res) {
                        res.set_content(R"({"result":"Y"})", "application/json");
                    }));
        server.Get("/kavoAd/images/([^/]+)", Wrap(kAdImages, [this](const httplib::Request& req, httplib::Response& res) {
                       const std::string name = req.matches[1];
                       std::string bytes;
                       if (auto file = FileIn(config.contentDir / "Server/kavoAd/images", name); file && ReadFile(*file, bytes)) {
                           res.set_content(bytes, ContentTypeOf(name));
                       } else if (auto made = ads.PictureBytes(name)) {
                           res.set_content(reinterpret_cast<const char*>(made->data()), made->size(), ContentTypeOf(name));
                       } else {
                           res.status = 404;
                       }
                   }));
        // Where a tapped house ad leads: a stand-in for the store page of the advertised game.
        server.Get("/kavoAd/store/([^/]+)", Wrap(kStore, [](const httplib::Request& req, httplib::Response& res) {
                       std::string name;
                       for (char c : std::string(req.matches[1]))
                           name += std::isalnum(static_cast<unsigned char>(c)) ? c : ' ';
                       res.set_content("<!doctype html><title>" + name + "</title><h1>" + name +
                                           "</h1><p>A store page stand-in of the local web services.</p>",
                                       "text/html; charset=utf-8");
                   }));
        server.Get("/Pellwick2_Global/AOS/([^/]+)", Wrap(kBundles, [this](const httplib::Request& req, httplib::Response& res) {
                       std::string bytes;
                       if (auto file = FileIn(config.bundleDir, req.matches[1]); file && ReadFile(*file, bytes))
                           res.set_content(bytes, "application/octet-stream");
                       else
                           res.status = 404;
                   }));
        AddCouponRoutes();
        // The notice pages the settings popup opens in the browser: placeholders under Server/notice.
        server.Get("/notice/guide/(en|tw)", Wrap(kGuide, [this](const httplib::Request& req, httplib::Response& res) {
                       NoticePage("guide_" + std::string(req.matches[1]) + ".html", res);
                   }));
        server.Get("/notice/personalinfo", Wrap(kPersonalInfo, [this](const httplib::Request&, httplib::Response& res) {
                       NoticePage("personalinfo.html", res);
                   }));
    }

    // Each coupon and event route answers JSON from the coupon services' file.
    void CouponRoute(const char* route, const char* path,
                     std::function<std::string(CouponService&, const httplib::Request&)> answer) {
        server.Get(path, Wrap(route, [this, answer = std::move(answer)](const httplib::Request& req, httplib::Response& res) {
                       if (!coupons.loaded()) {
                           res.status = 404;
                           return;
                       }
                       res.set_content(answer(coupons, req), "application/json; charset=utf-8");
                   }));
    }

    void AddCouponRoutes() {
        auto param = [](const httplib::Request& req, const char* name) { return req.get_param_value(name); };
        CouponRoute(kCouponUser, "/QuolmCoupon/init/excuteGenerateUser.ctv", [param](CouponService& c, const httplib::Request& req) {
            return c.GenerateUser(param(req, "packageNm"), t_Client ? *t_Client : "address:unknown");
        });
        CouponRoute(kCouponCheck, "/QuolmCoupon/couponUs/excuteChkCoupon.ctv", [param](CouponService& c, const httplib::Request& req) {
            return c.CheckCoupon(param(req, "userId"), param(req, "couponNum"));
        });
        CouponRoute(kCouponUse, "/QuolmCoupon/couponUs/excuteUseCoupon.ctv", [param](CouponService& c, const httplib::Request& req) {
            return c.UseCoupon(param(req, "userId"), param(req, "couponNum"));
        });
        CouponRoute(kCouponConfirm, "/QuolmCoupon/couponUs/excuteUseCouponConf.ctv",
                    [param](CouponService& c, const httplib::Request& req) {
                        return c.ConfirmCoupon(param(req, "userId"), param(req, "couponNum"));
                    });
        CouponRoute(kEventList, "/QuolmEventNew/evt/excuteGetEvt.ctv", [this, param](CouponService& c, const httplib::Request& req) {
            bool listed;
            {
                std::lock_guard lock(mutex);
                listed = listEvents;
            }
            return c.ListEvents(param(req, "userId"), listed);
        });
        CouponRoute(kEventConfirm, "/QuolmEventNew/evt/excuteConfEvtOne.ctv", [param](CouponService& c, const httplib::Request& req) {
            return c.ConfirmEvent(param(req, "userId"), param(req, "appId"), param(req, "evtId"));
        });
    }

    void NoticePage(const std::string& name, httplib::Response& res) const {
        std::string html;
        if (auto file = FileIn(config.contentDir / "Server/notice", name); file && ReadFile(*file, html))
            res.set_content(html, "text/html; charset=utf-8");
        else
            res.status = 404;
    }

    static std::string ContentTypeOf(const std::string& name) {
        if (name.ends_with(".png")) return "image/png";
        if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
        if (name.ends_with(".gif")) return "image/gif";
        return "application/octet-stream";
    }
};

std::string ServerTimerBody(const std::string& timeText) {
    // The service escapes its JSON text, so every quote arrives with a backslash before it.
    std::string json = R"({"Item":[{"servertime":")" + timeText + R"("}]})";
    std::string out;
    for (char c : json) {
        if (c == '"' || c == '/') out += '\\';
        out += c;
    }
    return out;
}

LocalServer::LocalServer(LocalServerConfig config) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->config = std::move(config);
    m_Impl->timeOffset = m_Impl->config.timeOffsetSeconds;
    m_Impl->listEvents = m_Impl->config.listEvents;
    m_Impl->AddRoutes();
}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Start() {
    if (IsRunning()) return true;
    if (!m_Impl->config.contentDir.empty() && !m_Impl->ads.Load(m_Impl->config.contentDir / "Server/kavoAd/AdList.json"))
        return false;
    if (!m_Impl->config.contentDir.empty() && !m_Impl->coupons.Load(m_Impl->config.contentDir / "Server/coupon/CouponService.json"))
        return false;
    if (!m_Impl->config.couponStateFile.empty()) m_Impl->coupons.UseStateFile(m_Impl->config.couponStateFile);
    {
        std::lock_guard lock(m_Impl->mutex);
        m_Impl->stopping = false;
    }
    const LocalServerConfig& c = m_Impl->config;
    GateLimits limits;
    limits.requestDeadline = std::chrono::milliseconds(static_cast<long long>(c.requestSeconds * 1000));
    limits.maxClientConnections = c.maxClientConnections;
    m_Impl->gate = std::make_unique<ConnectionGate>(
        limits,
        [](std::string_view method, std::string_view) { return method == "POST" ? kMaxFormBytes : size_t{0}; },
        [impl = m_Impl.get(), answerTime = std::chrono::milliseconds(static_cast<long long>(c.answerSeconds * 1000))](
            int fd, const std::string& client, const std::string& request) {
            impl->server.Answer(fd, client, request, answerTime);
        });
    m_Impl->server.SetServing(true);
    m_Impl->server.MakeTables();
    const int port = m_Impl->gate->Start(c.port);
    if (port <= 0) {
        m_Impl->server.SetServing(false);
        m_Impl->gate.reset();
        Log::Error("webserver: cannot listen on 127.0.0.1:" + std::to_string(c.port));
        return false;
    }
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->port = port;
    return true;
}

void LocalServer::Stop() {
    if (!m_Impl->gate) return;
    {
        std::lock_guard lock(m_Impl->mutex);
        m_Impl->stopping = true;
    }
    m_Impl->wake.notify_all();
    m_Impl->server.SetServing(false);  // ends the answers that stream content
    m_Impl->gate->Stop();
    m_Impl->gate.reset();
}

bool LocalServer::IsRunning() const { return m_Impl->gate && m_Impl->gate->running(); }

int LocalServer::port() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->port;
}

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

std::vector<std::pair<std::string, std::string>> LocalServer::ServiceSettings() const { return ServiceSettings(baseUrl()); }

std::vector<std::pair<std::string, std::string>> LocalServer::ServiceSettings(const std::string& baseUrl) {
    return {{"service.billingBaseUrl", baseUrl},
            {"service.adBaseUrl", baseUrl},
            {"service.bundleBaseUrl", baseUrl + "/"},
            {"service.couponBaseUrl", baseUrl},
            {"service.eventBaseUrl", baseUrl},
            {"settingPopup.guideUrl", baseUrl + "/notice/guide/en"},
            {"settingPopup.guideUrlTW", baseUrl + "/notice/guide/tw"},
            {"settingPopup.personalInfoUrl", baseUrl + "/notice/personalinfo"}};
}

bool LocalServer::SetFailure(const std::string& route, RouteFailure failure) {
    std::lock_guard lock(m_Impl->mutex);
    if (route != kAll && !m_Impl->routeNames.count(route)) return false;
    m_Impl->failures[route] = failure;
    return true;
}

void LocalServer::ClearFailures() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->failures.clear();
}

void LocalServer::SetTimeOffset(double seconds) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->timeOffset = seconds;
}

void LocalServer::SetListEvents(bool listed) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->listEvents = listed;
}

void LocalServer::AddGet(const std::string& route, const std::string& pattern, Handler handler) {
    m_Impl->server.Get(pattern, m_Impl->Wrap(route, std::move(handler)));
}

void LocalServer::AddPost(const std::string& route, const std::string& pattern, Handler handler) {
    m_Impl->server.Post(pattern, m_Impl->Wrap(route, std::move(handler)));
}

void LocalServer::AddBodylessPost(const std::string& route, const std::string& pattern, Handler handler) {
    m_Impl->server.Post(pattern, [wrapped = m_Impl->Wrap(route, std::move(handler))](
                                     const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
        // A body that was sent is read and dropped, so the connection stays usable.
        if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
            reader([](const char*, size_t) { return true; });
        wrapped(req, res);
    });
}

std::vector<ReceivedRequest> LocalServer::Requests() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->requests;
}

std::vector<ReceivedRequest> LocalServer::Requests(const std::string& route) const {
    std::lock_guard lock(m_Impl->mutex);
    std::vector<ReceivedRequest> out;
    for (const auto& r : m_Impl->requests)
        if (r.route == route) out.push_back(r);
    return out;
}

void LocalServer::ClearRequests() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->requests.clear();
}

}  // namespace hl
