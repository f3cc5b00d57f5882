// LocalServer: the local stand-in for the game's web services (server time, house-ad list and
// statistics, ad pictures, asset bundles, the notice pages the settings open): cpp-httplib's
// routes behind a ConnectionGate, bound to 127.0.0.1 only.
//
// Rules:
// - Start binds 127.0.0.1 on the configured port (0 = a free port chosen by the system) and
//   serves on worker threads; Stop (or the destructor) ends it and waits for the workers.
// - Every request arrives whole before a route sees it (ConnectionGate: a deadline on the
//   request, a cap on each client's connections), one request per connection. A POST may
//   carry a form of kMaxFormBytes, any other request no body. An answer not written whole
//   within LocalServerConfig::answerSeconds is cut off, so a client that reads it slowly
//   holds a worker that long at most.
// - A request from a web page (one that carries an Origin or a Referer) or for another host
//   than "127.0.0.1:PORT" or "localhost:PORT" (a page's name pointed at this address; a
//   request without a Host) is refused (403).
// - The coupon service makes a bounded number of new users for each client in a time
//   (CouponService): the route a page can reach without any header of its own costs little.
// - Routes whose name begins with "_" are control routes: they obey only a request that
//   carries LocalServerConfig::controlSecret ("Authorization: Bearer SECRET"); without a
//   secret set they obey none.
// - Every route has a short name; SetFailure makes a route (or "all") fail at run time:
//   down (the connection drops before a full answer), slow (answers after a delay), status
//   500, or a garbage body. All public methods are safe to call from any thread.
// - Files are only served from the configured folders, by plain file name.
// - Routes added with AddGet/AddPost get a name of their own and the same failure switches
//   and request log; the log keeps the first kLoggedBytes of each path, query and body.
// - The coupon and timed-event routes answer from Server/coupon/CouponService.json; without
//   that file they answer 404.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/webserver/ConnectionGate.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace hl {

struct RouteFailure {
    enum class Mode { None, Down, Slow, Status500, Garbage } mode = Mode::None;
    int delayMs = 0;  // for Slow
};
// "none", "down", "slow:MS", "500", "garbage"; nothing when the text is none of these.
std::optional<RouteFailure> ParseRouteFailure(const std::string& text);
// The server-time answer for a time text: the JSON object with its quotes and slashes escaped.
std::string ServerTimerBody(const std::string& timeText);

struct LocalServerConfig {
    int port = 0;
    // Holds Server/kavoAd/AdList.json, Server/coupon/CouponService.json and, optionally,
    // Server/kavoAd/images/ with real pictures.
    std::filesystem::path contentDir;
    // The bundle files served under "/Pellwick2_Global/AOS/"; empty: that route answers 404.
    std::filesystem::path bundleDir;
    double timeOffsetSeconds = 0;
    // Whether the event service lists the file's timed events; off, it lists none for anyone
    // (as for a player who received them all), so a game under test meets no event popups
    // unless its test asks for them. The hl_webserver program lists them.
    bool listEvents = false;
    // Where the coupon and timed-event services keep their users, used codes and confirmed
    // events between runs; empty: they remember for this run only.
    std::filesystem::path couponStateFile;
    // The machine clock by default; tests may pin it.
    std::function<std::chrono::system_clock::time_point()> clock;
    // What the control routes ("_" names) require; empty: they refuse every request.
    std::string controlSecret;
    // Seconds from a connection to the last byte of its request; later it is dropped (408).
    double requestSeconds = std::chrono::duration<double>(GateLimits{}.requestDeadline).count();
    // Seconds an answer may take to be written whole; later the connection is dropped.
    double answerSeconds = 30;
    // Connections one client (the user that opened them) holds open at once.
    int maxClientConnections = GateLimits{}.maxClientConnections;
};

struct ReceivedRequest {
    std::string route;   // the route's name
    std::string method;  // "GET", "POST"
    std::string path;
    std::string query;   // raw, without "?"
    std::string body;    // raw, for form posts "a=1&b=2" in the order sent
};

class LocalServer {
public:
    // Route names.
    static constexpr const char* kTime = "time";              // GET /GetServerTimer
    static constexpr const char* kAdList = "adlist";          // POST /kavoAd/excuteGetADList
    static constexpr const char* kStatistics = "statistics";  // POST /kavoAd/statistics
    static constexpr const char* kAdImages = "adimages";      // GET /kavoAd/images/<file>
    static constexpr const char* kStore = "store";            // GET /kavoAd/store/<app> (ad links)
    static constexpr const char* kBundles = "bundles";        // GET /Pellwick2_Global/AOS/<file>
    static constexpr const char* kGuide = "guide";                // GET /notice/guide/en|tw
    static constexpr const char* kPersonalInfo = "personalinfo";  // GET /notice/personalinfo
    // The coupon service and the timed-event service (Server/coupon/CouponService.json).
    static constexpr const char* kCouponUser = "couponuser";        // GET /QuolmCoupon/init/excuteGenerateUser.ctv
    static constexpr const char* kCouponCheck = "couponcheck";      // GET .../couponUs/excuteChkCoupon.ctv
    static constexpr const char* kCouponUse = "couponuse";          // GET .../couponUs/excuteUseCoupon.ctv
    static constexpr const char* kCouponConfirm = "couponconfirm";  // GET .../couponUs/excuteUseCouponConf.ctv
    static constexpr const char* kEventList = "eventlist";          // GET /QuolmEventNew/evt/excuteGetEvt.ctv
    static constexpr const char* kEventConfirm = "eventconfirm";    // GET /QuolmEventNew/evt/excuteConfEvtOne.ctv
    static constexpr const char* kAll = "all";
    // The largest body a POST may carry: the routes take forms, and the library reads no larger form.
    static constexpr size_t kMaxFormBytes = 8192;
    // How much of a request's path, query and body the request log keeps.
    static constexpr size_t kLoggedBytes = 2048;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LocalServer(LocalServerConfig config);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // False (with an error line) when the port cannot be bound or the ad list is unreadable.
    bool Start();
    void Stop();
    bool IsRunning() const;
    int port() const;
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    // The game's service address settings pointed at this server, for a test game's options:
    // "service.billingBaseUrl", "service.adBaseUrl" (the base address),
    // "service.bundleBaseUrl" (the base address and "/", since the bundle path is appended),
    // "service.couponBaseUrl", "service.eventBaseUrl" and the settings popup's page addresses.
    std::vector<std::pair<std::string, std::string>> ServiceSettings() const;
    static std::vector<std::pair<std::string, std::string>> ServiceSettings(const std::string& baseUrl);

    // False (and nothing changes) for a name that is neither a route's nor "all".
    bool SetFailure(const std::string& route, RouteFailure failure);
    void ClearFailures();
    void SetTimeOffset(double seconds);
    // Switches the listing of timed events (LocalServerConfig::listEvents) at run time.
    void SetListEvents(bool listed);

    // Call before Start. The pattern is a cpp-httplib path pattern.
    void AddGet(const std::string& route, const std::string& pattern, Handler handler);
    void AddPost(const std::string& route, const std::string& pattern, Handler handler);
    // A POST that needs no body: answered at once even when the request says nothing of a body
    // (a plain `curl -X POST`), which the server would otherwise wait on until its read times out.
    void AddBodylessPost(const std::string& route, const std::string& pattern, Handler handler);

    std::vector<ReceivedRequest> Requests() const;
    std::vector<ReceivedRequest> Requests(const std::string& route) const;
    void ClearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hl
