// LocalServer: routes, failure switches and the listener thread of the local web services.
#include "tools/webserver/LocalServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cctype>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "tools/webserver/AdCatalog.h"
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
    httplib::Server server;
    std::thread thread;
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
                requests.push_back({route, req.method, req.path,
                                    q == std::string::npos ? std::string() : req.target.substr(q + 1), req.body});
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

    void AddRoutes() {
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
            return c.GenerateUser(param(req, "packageNm"));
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
    // The library's default shares the port with any other listener (SO_REUSEPORT), which would
    // let a forgotten server answer half of the requests; a taken port must fail instead.
    m_Impl->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    m_Impl->server.set_keep_alive_timeout(1);  // a kept-alive client must not hold Stop up for long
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
    int port = m_Impl->config.port;
    if (port == 0) {
        port = m_Impl->server.bind_to_any_port("127.0.0.1");
    } else if (!m_Impl->server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        Log::Error("webserver: cannot listen on 127.0.0.1:" + std::to_string(m_Impl->config.port));
        return false;
    }
    {
        std::lock_guard lock(m_Impl->mutex);
        m_Impl->port = port;
        m_Impl->stopping = false;
    }
    m_Impl->thread = std::thread([this] { m_Impl->server.listen_after_bind(); });
    // stop() before the listener runs would be lost, so wait until it does.
    while (!m_Impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalServer::Stop() {
    if (!m_Impl->thread.joinable()) return;
    {
        std::lock_guard lock(m_Impl->mutex);
        m_Impl->stopping = true;
    }
    m_Impl->wake.notify_all();
    m_Impl->server.stop();
    m_Impl->thread.join();
}

bool LocalServer::IsRunning() const { return m_Impl->thread.joinable() && m_Impl->server.is_running(); }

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
