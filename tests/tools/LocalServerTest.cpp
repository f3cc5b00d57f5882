// The local web services, in-process on an ephemeral port: what each route answers, the
// failure switches, file serving limits, stopping, and what hostile clients of the test's own
// on 127.0.0.1 cannot do (order the control routes, send from a page, hold the workers with
// slow or idle connections, make the server keep large bodies).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <set>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/image/Image.h"
#include "game/ads/AdGifDecoder.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ProcessWait.h"
#include "tests/support/TestGame.h"
#include "tools/bundlebuilder/Painter.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

using Clock = std::chrono::system_clock;

Clock::time_point DateTimePoint(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

// What the game does to the time answer before reading it as JSON.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// A hostile client's raw connection to 127.0.0.1:port, or -1. Without waiting for the
// handshake, a server that takes connections slowly cannot stall the test at the connect.
int Connect(int port, bool waitForHandshake = true) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (waitForHandshake ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 || (!waitForHandshake && errno == EINPROGRESS)))
        return fd;
    if (fd >= 0) close(fd);
    return -1;
}

bool Send(int fd, const std::string& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Whether the server has closed the connection (after answering or not): what it sent, read
// now, ends. Waits for nothing.
bool ClosedByServer(int fd) {
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) != 1) return false;
        const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n <= 0) return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
}

// Everything the server sends until it closes the connection, or until it sent nothing for the
// stall stretch.
std::string AnswerOf(int fd) {
    std::string answer;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(test::TestGame::StallSeconds() * 1000)) != 1) return answer + "<no answer>";
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return answer;
        answer.append(buf, static_cast<size_t>(n));
    }
}

// A child process of another user (nobody) that runs `body` and ends; its id, or -1. It keeps
// no descriptor but `keep`: holding no copy of the server's sockets, it sees the server's
// closing of one.
pid_t AsAnotherUser(int keep, const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    close_range(3, static_cast<unsigned>(keep) - 1, 0);
    close_range(static_cast<unsigned>(keep) + 1, ~0u, 0);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    body();
    _exit(0);
}

class LocalServerTest : public ::testing::Test {
protected:
    [[nodiscard]] bool StartWith(LocalServerConfig config) {
        return test::PassedSteps([&] {
            server = std::make_unique<LocalServer>(std::move(config));
            ASSERT_TRUE(server->Start());
            client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
            // A request stuck behind hostile clients fails after the stall stretch, not at once.
            client->set_read_timeout(static_cast<time_t>(test::TestGame::StallSeconds()), 0);
        });
    }
    LocalServerConfig Config() {
        LocalServerConfig c;
        c.contentDir = test::SourceContentDir();
        c.bundleDir = dir.path() / "bundles";
        c.clock = [] { return DateTimePoint(2026, 12, 18, 9, 0, 0); };
        std::filesystem::create_directories(c.bundleDir);
        return c;
    }
    void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    test::TempDir dir;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST(RouteFailureTest, ParsesTheSwitchTexts) {
    using M = RouteFailure::Mode;
    struct Case {
        const char* text;
        bool valid;
        M mode;
        int delay;
    };
    for (auto c : {Case{"none", true, M::None, 0}, Case{"down", true, M::Down, 0}, Case{"500", true, M::Status500, 0},
                   Case{"garbage", true, M::Garbage, 0}, Case{"slow:250", true, M::Slow, 250},
                   Case{"slow:0", true, M::Slow, 0}, Case{"slow:", false, M::None, 0}, Case{"slow:-1", false, M::None, 0},
                   Case{"slow:12x", false, M::None, 0}, Case{"404", false, M::None, 0}, Case{"", false, M::None, 0}}) {
        SCOPED_TRACE(c.text);
        auto f = ParseRouteFailure(c.text);
        ASSERT_EQ(f.has_value(), c.valid);
        if (!f) continue;
        EXPECT_EQ(f->mode, c.mode);
        EXPECT_EQ(f->delayMs, c.delay);
    }
}

TEST_F(LocalServerTest, ServerTimeIsEscapedJsonWithTheClockAndItsOffset) {
    auto config = Config();
    config.timeOffsetSeconds = 90;
    ASSERT_TRUE(StartWith(config));
    auto res = client->Get("/GetServerTimer");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({\"Item\":[{\"servertime\":\"2026-12-18 09:01:30\"}]})");
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).is_discarded());  // only readable unescaped
    auto j = nlohmann::json::parse(Unescape(res->body));
    EXPECT_EQ(j["Item"][0]["servertime"], "2026-12-18 09:01:30");

    server->SetTimeOffset(-86400);
    res = client->Get("/GetServerTimer");
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(Unescape(res->body))["Item"][0]["servertime"], "2026-12-17 09:00:00");
}

TEST_F(LocalServerTest, AdListAnswersWithOwnAddressesAndServesItsPictures) {
    ASSERT_TRUE(StartWith(Config()));
    httplib::Params form{{"appPackage", "com.example.heartline"}, {"appOs", "Android"}, {"appOrientation", "Portrait"},
                         {"appLanguag", "EN"}};
    auto res = client->Post("/kavoAd/excuteGetADList", form);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    auto j = nlohmann::json::parse(res->body);
    const auto& data = j["data"];
    EXPECT_TRUE(data["appId"].is_string());
    EXPECT_EQ(data["serverTime"], "2026-12-18 09:00:00");
    EXPECT_EQ(server->Requests(LocalServer::kAdList).size(), 1u);

    int pictures = 0;
    for (const char* list : {"frontAd", "mainAd", "midAd", "endAd"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(data[list].is_array());
        EXPECT_FALSE(data[list].empty());
        for (const auto& ad : data[list]) {
            for (const char* key : {"appImageUrl", "appGraphicImageUrl"}) {
                std::string url = ad[key];
                if (url.empty()) continue;
                ASSERT_TRUE(url.starts_with(server->baseUrl() + "/")) << url;
                EXPECT_GT(std::count(url.begin(), url.end(), '/'), 4) << url;  // more than 4 pieces
                auto pic = client->Get(url.substr(server->baseUrl().size()));
                ASSERT_TRUE(pic);
                ASSERT_EQ(pic->status, 200) << url;
                if (url.ends_with(".gif")) {
                    // The animated mid ad: a GIF the game's own decoder reads.
                    EXPECT_EQ(pic->get_header_value("Content-Type"), "image/gif");
                    KavoSDK::AdGifDecoder gif;
                    ASSERT_EQ(gif.Read({reinterpret_cast<const uint8_t*>(pic->body.data()), pic->body.size()}),
                              KavoSDK::AdGifDecoder::StatusOk);
                    EXPECT_EQ(gif.GetFrameWidth(), 560);
                    while (!gif.Error() && !gif.AllFramesRead()) gif.ReadNextFrame(false);
                    EXPECT_FALSE(gif.Error());
                    EXPECT_GT(gif.NumberOfFrames(), 1);
                    ++pictures;
                    continue;
                }
                EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");
                auto img = DecodePng({reinterpret_cast<const uint8_t*>(pic->body.data()), pic->body.size()});
                ASSERT_TRUE(img) << url;
                if (std::string(list) == "mainAd") {
                    EXPECT_EQ(img->width, 120);
                }
                // Readable art, not a flat rectangle: a drawn scene with the game's name on it.
                std::set<uint32_t> colours;
                for (size_t i = 0; i + 3 < img->rgba.size(); i += 4)
                    colours.insert(img->rgba[i] << 16 | img->rgba[i + 1] << 8 | img->rgba[i + 2]);
                EXPECT_GE(colours.size(), 16u) << url;
                const std::string fileName = url.substr(url.rfind('/') + 1);
                EXPECT_NE(tools::DrawAdPicture(fileName, "", img->width, img->height).rgba, img->rgba)
                    << url << " does not carry " << std::string(ad["appName"]);
                ++pictures;
            }
            std::string link = ad["urlLink"];
            ASSERT_TRUE(link.starts_with(server->baseUrl() + "/")) << link;
            auto page = client->Get(link.substr(server->baseUrl().size()));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->status, 200) << link;
        }
    }
    EXPECT_GT(pictures, 10);
    auto notice = client->Get(std::string(data["appNoticeImageUrl"]).substr(server->baseUrl().size()));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->status, 200);
    auto missing = client->Get("/kavoAd/images/no_such_picture.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(LocalServerTest, StatisticsAreLoggedWithTheFormAsSent) {
    ASSERT_TRUE(StartWith(Config()));
    auto res = client->Post("/kavoAd/statistics", "appId=a1%2Ca2%2C&adType=main&actionType=View&os=Android",
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto got = server->Requests(LocalServer::kStatistics);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/kavoAd/statistics");
    EXPECT_EQ(got[0].body, "appId=a1%2Ca2%2C&adType=main&actionType=View&os=Android");
    server->ClearRequests();
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(LocalServerTest, BundlesAreServedByPlainNameOnly) {
    auto config = Config();
    std::string bytes = std::string("PK\x03\x04", 4) + std::string(5000, '\0') + "end";
    WriteFile(config.bundleDir / "bg", bytes);
    WriteFile(dir.path() / "secret", "do not serve");
    ASSERT_TRUE(StartWith(config));
    auto res = client->Get("/Pellwick2_Global/AOS/bg");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, bytes);
    for (const char* path : {"/Pellwick2_Global/AOS/..%2Fsecret", "/Pellwick2_Global/AOS/%2e%2e",
                             "/Pellwick2_Global/AOS/../secret", "/Pellwick2_Global/AOS/missing", "/Pellwick2_Global/AOS/"}) {
        SCOPED_TRACE(path);
        auto r = client->Get(path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        EXPECT_EQ(r->body.find("do not serve"), std::string::npos);
    }
}

TEST_F(LocalServerTest, SlowAnswersLateAndStopDoesNotWaitForIt) {
    ASSERT_TRUE(StartWith(Config()));
    server->SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 150});
    auto t0 = std::chrono::steady_clock::now();
    auto res = client->Get("/GetServerTimer");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));

    server->SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 60000});
    std::thread waiting([port = server->port()] {
        httplib::Client c("127.0.0.1", port);
        c.Get("/GetServerTimer");
    });
    const bool reached = test::AwaitProgram(getpid(), "the slow request to reach the server",
                                            [&] { return server->Requests(LocalServer::kTime).size() >= 2; });
    t0 = std::chrono::steady_clock::now();
    server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_FALSE(server->IsRunning());
    waiting.join();
    ASSERT_TRUE(reached);
}

TEST_F(LocalServerTest, LaterRoutesGetTheSameSwitches) {
    auto s = std::make_unique<LocalServer>(Config());
    s->AddGet("later", "/later/excuteRoute.ctv", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"result":"Y"})", "application/json");
    });
    server = std::move(s);
    ASSERT_TRUE(server->Start());
    httplib::Client c("127.0.0.1", server->port());
    auto ok = c.Get("/later/excuteRoute.ctv?packageName=p&x=1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    ASSERT_EQ(server->Requests("later").size(), 1u);
    EXPECT_EQ(server->Requests("later")[0].query, "packageName=p&x=1");
    EXPECT_FALSE(server->SetFailure("laters", {RouteFailure::Mode::Status500}));  // no such route
    EXPECT_TRUE(server->SetFailure("later", {RouteFailure::Mode::Status500}));
    auto failed = c.Get("/later/excuteRoute.ctv");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    auto other = c.Get("/GetServerTimer");  // a switch touches only its own route
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
}

TEST_F(LocalServerTest, StartFailsOnAPortInUseOrAMissingAdList) {
    ASSERT_TRUE(StartWith(Config()));
    auto taken = Config();
    taken.port = server->port();
    LocalServer second(taken);
    test::LogCapture log;
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(log.Contains("cannot listen"));

    auto noAds = Config();
    noAds.contentDir = dir.path();
    LocalServer third(noAds);
    EXPECT_FALSE(third.Start());
    EXPECT_TRUE(log.Contains("no ad list"));
}

TEST_F(LocalServerTest, NoticePagesAnswerTheSettingsPagesInEachLanguage) {
    ASSERT_TRUE(StartWith(Config()));
    struct Case {
        const char* path;
        int status;
        const char* holds;  // a piece of the page
    } cases[] = {
        {"/notice/guide/en", 200, "Heartline guide"},
        {"/notice/guide/tw", 200, "遊戲指南"},
        {"/notice/personalinfo", 200, "Personal information"},
        {"/notice/guide/fr", 404, ""},
        {"/notice/guide/..%2Fpersonalinfo", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = client->Get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(res->body.find(c.holds), std::string::npos);
    }
    // Only the two languages reach the route.
    EXPECT_EQ(server->Requests(LocalServer::kGuide).size(), 2u);
    EXPECT_EQ(server->Requests(LocalServer::kPersonalInfo).size(), 1u);
}

TEST_F(LocalServerTest, ShippedSettingsNameTheServerAtItsDefaultPort) {
    Settings shipped;
    ASSERT_TRUE(shipped.LoadFile(test::SourceContentDir() / "settings.json"));
    // Every address is made from the one port the scripts start the services on.
    const std::string port = shipped.GetString("service.localPort");
    ASSERT_FALSE(port.empty());
    for (const auto& [key, value] : LocalServer::ServiceSettings("http://127.0.0.1:" + port)) {
        SCOPED_TRACE(key);
        EXPECT_EQ(shipped.GetString(key), value);
    }
    ASSERT_TRUE(StartWith(Config()));
    test::TestGame game({.settings = server->ServiceSettings()});
    EXPECT_EQ(game.engine().settings().GetString("service.adBaseUrl"), server->baseUrl());
    EXPECT_EQ(game.engine().settings().GetString("service.bundleBaseUrl"), server->baseUrl() + "/");
}

// A page in a browser reaches 127.0.0.1 too: a form post needs no preflight, and a name of the
// page's own may resolve here. What the game sends carries neither an Origin nor a Referer,
// and names the loopback host.
TEST_F(LocalServerTest, RequestsOfAWebPageOrForAnotherHostAreRefused) {
    ASSERT_TRUE(StartWith(Config()));
    const std::string port = std::to_string(server->port());
    struct Case {
        const char* header;
        std::string value;
        int status;
    } cases[] = {
        {"Origin", "http://pages.example", 403},
        {"Origin", "null", 403},
        {"Referer", "http://pages.example/coupons.html", 403},
        {"Host", "pages.example:" + port, 403},
        {"Host", "127.0.0.2:" + port, 403},
        // A page's own name that begins as ours does.
        {"Host", "127.0.0.1:" + port + ".pages.example", 403},
        {"Host", "localhost:" + port + "@pages.example", 403},
        {"Host", "", 403},
        {"Host", "127.0.0.1", 403},
        {"Host", "127.0.0.1:1" + port, 403},
        // What the game sends, for either name.
        {"Host", "127.0.0.1:" + port, 200},
        {"Host", "localhost:" + port, 200},
        {"Host", "LOCALHOST:" + port, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + ": " + c.value);
        auto res = client->Post("/kavoAd/statistics", httplib::Headers{{c.header, c.value}}, "adType=main",
                                "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
    // Without a Host, or with two.
    for (const std::string& head : std::vector<std::string>{"GET /GetServerTimer HTTP/1.1\r\n\r\n", "GET /GetServerTimer HTTP/1.0\r\n\r\n",
                                   "GET /GetServerTimer HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nHost: pages.example\r\n\r\n"}) {
        SCOPED_TRACE(head);
        const int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(Send(fd, head));
        const std::string answer = AnswerOf(fd);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 403")) << answer;
        close(fd);
    }
    // Only the requests that were served reach the routes.
    EXPECT_EQ(server->Requests(LocalServer::kStatistics).size(), 3u);
    EXPECT_TRUE(server->Requests(LocalServer::kTime).empty());
}

TEST_F(LocalServerTest, ControlRoutesObeyOnlyTheirSecret) {
    for (const std::string secret : {"", "the-services-secret"}) {
        SCOPED_TRACE(secret.empty() ? "no secret set" : "a secret set");
        auto config = Config();
        config.controlSecret = secret;
        server = std::make_unique<LocalServer>(config);
        std::atomic<int> obeyed{0};
        server->AddPost("_control", "/__control/order", [&](const httplib::Request&, httplib::Response&) { ++obeyed; });
        ASSERT_TRUE(server->Start());
        httplib::Client c("127.0.0.1", server->port());
        for (const std::string& given : std::vector<std::string>{"", "Bearer", "Bearer ", "the-services-secret",
                                                                "Bearer the-services-secreT", "Bearer the-services-secret2"}) {
            SCOPED_TRACE(given);
            auto res = given.empty() ? c.Post("/__control/order", "", "text/plain")
                                     : c.Post("/__control/order", httplib::Headers{{"Authorization", given}}, "", "text/plain");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 403);
        }
        auto right = c.Post("/__control/order", httplib::Headers{{"Authorization", "Bearer the-services-secret"}}, "",
                            "text/plain");
        ASSERT_TRUE(right);
        EXPECT_EQ(right->status, secret.empty() ? 403 : 200);
        EXPECT_EQ(obeyed, secret.empty() ? 0 : 1);
        server.reset();
    }
}

// A POST takes a form and nothing larger; any other request no body. A larger body is refused
// on its head, unread, so what a client sends never piles up in the server, and the log keeps
// the first bytes of what was taken.
TEST_F(LocalServerTest, BodiesBeyondWhatTheirRoutesTakeAreRefusedUnread) {
    ASSERT_TRUE(StartWith(Config()));
    struct Case {
        const char* what;
        std::string head;
        const char* status;
    } cases[] = {
        {"a post claiming 200 MiB", "POST /kavoAd/statistics HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 209715200\r\n\r\n",
         "HTTP/1.1 413"},
        {"a form one byte over", "POST /kavoAd/statistics HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: " + std::to_string(LocalServer::kMaxFormBytes + 1) + "\r\n\r\n",
         "HTTP/1.1 413"},
        {"a get with a body", "GET /GetServerTimer HTTP/1.1\r\nContent-Length: 10\r\n\r\n", "HTTP/1.1 413"},
        {"a body of unsaid length", "POST /kavoAd/statistics HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
        {"a length that is no number", "POST /kavoAd/statistics HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(Send(fd, c.head));
        EXPECT_TRUE(AnswerOf(fd).starts_with(c.status));  // without a byte of the body sent
        close(fd);
    }
    EXPECT_TRUE(server->Requests().empty());

    // A form of the most a post takes is served, and logged by its first bytes.
    const std::string form = "appId=" + std::string(LocalServer::kMaxFormBytes - 6, 'a');
    auto res = client->Post("/kavoAd/statistics", form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ASSERT_EQ(server->Requests(LocalServer::kStatistics).size(), 1u);
    EXPECT_EQ(server->Requests(LocalServer::kStatistics)[0].body, form.substr(0, LocalServer::kLoggedBytes));
}

// Bodies actually sent, a 64 MiB form and a 64 MiB upload four times each: the server refuses
// them on their heads and keeps nothing of them.
TEST_F(LocalServerTest, LargePostsRaiseTheServersPeakByFewMiB) {
    ASSERT_TRUE(StartWith(Config()));
    const std::string mib(1 << 20, 'a');
    test::PeakMemory peak;
    for (int i = 0; i < 8; ++i) {
        const int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        const char* type = i % 2 ? "application/x-www-form-urlencoded" : "application/octet-stream";
        Send(fd, std::string("POST /kavoAd/statistics HTTP/1.1\r\nContent-Type: ") + type +
                     "\r\nContent-Length: 67108864\r\n\r\n");
        for (int m = 0; m < 64 && Send(fd, mib); ++m) {
        }
        close(fd);
    }
    EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
    EXPECT_TRUE(server->Requests().empty());
}

// Slow clients (a header line every tenth of a second, never the end of the head) hold no
// worker: while forty of them hang, more than the server has workers, the game's request is
// answered at once.
TEST_F(LocalServerTest, SlowClientsHoldUpNoRequest) {
    ASSERT_TRUE(StartWith(Config()));
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(Connect(server->port()));
        ASSERT_GE(slow.back(), 0);
        ASSERT_TRUE(Send(slow.back(), "GET /GetServerTimer HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->port()) + "\r\n"));
    }
    std::atomic<bool> answered{false};
    std::atomic<int> dropped{0};
    std::thread drip([&] {
        for (int line = 0; !answered && line < 3000; ++line) {
            for (int fd : slow)
                if (!Send(fd, "X-Line-" + std::to_string(line) + ": slow\r\n")) ++dropped;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    auto res = client->Get("/GetServerTimer");
    answered = true;
    drip.join();
    ASSERT_TRUE(res) << "the request waited behind the slow clients";
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(dropped, 0) << "the slow clients were dropped, so they proved nothing";
    for (int fd : slow) close(fd);
}

// A request must be whole within its deadline of the connection: one dripped a header line at
// a time, and one connection that sends nothing, are dropped once it is past.
TEST_F(LocalServerTest, ARequestNotWholeInTimeIsDropped) {
    auto config = Config();
    config.requestSeconds = 0.3;
    ASSERT_TRUE(StartWith(config));
    const int dripped = Connect(server->port()), silent = Connect(server->port());
    ASSERT_GE(dripped, 0);
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(Send(dripped, "GET /GetServerTimer HTTP/1.1\r\n"));
    // Each line comes well within the library's own read timeout; the whole head never does.
    // Until the deadline the wait is the point; past it nothing the client or the server does is
    // progress (a server that never drops it keeps reading lines), so the drop may come late by
    // the stall stretch alone: a busy machine's listener waiting for a core.
    using SteadyClock = std::chrono::steady_clock;
    const auto givenUp = SteadyClock::now() + std::chrono::duration<double>(config.requestSeconds + test::TestGame::StallSeconds());
    bool dropped = false;
    for (int line = 0; !dropped && SteadyClock::now() < givenUp; ++line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dropped = !Send(dripped, "X-Line: " + std::to_string(line) + "\r\n") || ClosedByServer(dripped);
    }
    EXPECT_TRUE(dropped) << "a request dripped for " << test::TestGame::StallSeconds()
                         << " s past its deadline was still awaited";
    EXPECT_TRUE(AnswerOf(silent).starts_with("HTTP/1.1 408"));
    EXPECT_TRUE(server->Requests().empty());
    close(dripped);
    close(silent);
}

// An answer is written within its time or not at all: a client that reads a little of a large
// answer now and then, each time before the library's own write timeout, would else hold a
// worker for as long as it likes.
TEST_F(LocalServerTest, AnAnswerReadSlowlyEndsAtItsDeadline) {
    auto config = Config();
    config.answerSeconds = 0.5;
    WriteFile(config.bundleDir / "large", std::string(16 << 20, 'b'));
    ASSERT_TRUE(StartWith(config));
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<uint16_t>(server->port()));
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_TRUE(Send(fd, "GET /Pellwick2_Global/AOS/large HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->port()) +
                             "\r\n\r\n"));
    // A kilobyte every 20 ms: the whole answer would take a quarter of an hour.
    using SteadyClock = std::chrono::steady_clock;
    const auto givenUp = SteadyClock::now() + std::chrono::duration<double>(config.answerSeconds + test::TestGame::StallSeconds());
    size_t got = 0;
    bool ended = false;
    while (!ended && SteadyClock::now() < givenUp) {
        char buf[1024];
        const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ended = true;
        else if (n > 0) got += static_cast<size_t>(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fd);
    EXPECT_TRUE(ended) << "the answer was still being written " << test::TestGame::StallSeconds()
                       << " s past its deadline (" << got << " bytes read)";
    EXPECT_LT(got, size_t{16 << 20});
    // The worker it held answers again.
    auto res = client->Get("/GetServerTimer");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

// A head sent a byte at a time, its empty line split over several reads, is still taken
// whole and answered at once, with line endings of either kind (bare ones the routes then
// refuse, but not for want of the head's end).
TEST_F(LocalServerTest, AHeadSentAByteAtATimeIsTakenWhole) {
    ASSERT_TRUE(StartWith(Config()));
    for (auto [end, status] : {std::pair{"\r\n", "HTTP/1.1 200"}, std::pair{"\n", "HTTP/1.1 400"}}) {
        SCOPED_TRACE(end[0] == '\r' ? "CRLF" : "LF");
        const int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::string head = std::string("GET /GetServerTimer HTTP/1.1") + end + "Host: 127.0.0.1:" +
                           std::to_string(server->port()) + end;
        for (int line = 0; line < 20; ++line) head += "X-Line: " + std::to_string(line) + end;
        head += std::string("Connection: close") + end + end;
        for (char c : head) {
            ASSERT_TRUE(Send(fd, std::string(1, c)));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const std::string answer = AnswerOf(fd);
        EXPECT_TRUE(answer.starts_with(status)) << answer;
        close(fd);
    }
}

// Idle connections cost the game nothing, and a client keeps only its newest connections
// open: five hundred that send nothing, then the game's request, answered at once; the server
// then holds only the newest of the idle ones, up to the client's cap with the game's own.
TEST_F(LocalServerTest, IdleConnectionsGiveWayToANewRequest) {
    auto config = Config();
    config.maxClientConnections = 8;
    ASSERT_TRUE(StartWith(config));
    std::vector<int> idle;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(Connect(server->port(), false));
        ASSERT_GE(idle.back(), 0);
    }
    auto res = client->Get("/GetServerTimer");
    ASSERT_TRUE(res) << "the request waited behind the idle connections";
    EXPECT_EQ(res->status, 200);
    // The request came after every idle connection, so the server had taken them all.
    const size_t kept = static_cast<size_t>(config.maxClientConnections - 1);
    for (size_t i = 0; i < idle.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ClosedByServer(idle[i]), i < idle.size() - kept);
    }
    for (int fd : idle) close(fd);
}

// On 127.0.0.1 every client has the same address: a client is the user whose socket it is.
// Another user's flood of connections drops none of the game's own, and another user's
// requests take at most a few workers, so the game's are answered while the stranger's wait.
TEST_F(LocalServerTest, AnotherUsersConnectionsCannotCrowdOutTheGame) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    auto config = Config();
    config.maxClientConnections = 8;
    ASSERT_TRUE(StartWith(config));
    // The game's request, begun before the flood and finished after it.
    const int game = Connect(server->port());
    ASSERT_GE(game, 0);
    ASSERT_TRUE(Send(game, "GET /GetServerTimer HTTP/1.1\r\n"));
    ASSERT_TRUE(server->SetFailure(LocalServer::kStore, {RouteFailure::Mode::Slow, 600000}));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const int port = server->port();  // the child takes no lock another thread may hold at the fork
    const pid_t stranger = AsAnotherUser(ready[1], [&] {
        std::vector<int> held;
        // Twenty requests to a route that answers late (more than the server's workers), and a
        // hundred connections that send nothing.
        for (int i = 0; i < 20; ++i) {
            held.push_back(Connect(port));
            Send(held.back(), "GET /kavoAd/store/slow HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
        }
        for (int i = 0; i < 100; ++i) held.push_back(Connect(port));
        [[maybe_unused]] ssize_t w = write(ready[1], "x", 1);
        pause();
    });
    ASSERT_GE(stranger, 0);
    close(ready[1]);
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    close(ready[0]);
    const bool strangerServed = test::AwaitProgram(getpid(), "the stranger's requests to reach the route", [&] {
        return server->Requests(LocalServer::kStore).size() >= 4;
    });
    ASSERT_TRUE(Send(game, "Host: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n"));
    EXPECT_TRUE(AnswerOf(game).starts_with("HTTP/1.1 200")) << "the game's request was dropped or waited";
    EXPECT_EQ(server->Requests(LocalServer::kStore).size(), 4u) << "another user took more than its share of workers";
    auto time = client->Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    close(game);
    kill(stranger, SIGKILL);
    waitpid(stranger, nullptr, 0);
    EXPECT_TRUE(strangerServed);
}

// Another user's requests beyond its share wait for its earlier ones, and go on as each ends:
// a worker that ends one of them lets the next one of that user go on, none is left waiting.
TEST_F(LocalServerTest, AnotherUsersRequestsBeyondItsShareAreAnsweredInTurn) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    ASSERT_TRUE(StartWith(Config()));
    ASSERT_TRUE(server->SetFailure(LocalServer::kStore, {RouteFailure::Mode::Slow, 100}));
    const int port = server->port();  // the child takes no lock another thread may hold at the fork
    const int stallMs = static_cast<int>(test::TestGame::StallSeconds() * 1000);
    constexpr int kRequests = 13;  // more than three times its share
    int answered[2];
    ASSERT_EQ(pipe(answered), 0);
    const pid_t stranger = AsAnotherUser(answered[1], [&] {
        std::vector<int> held;
        for (int i = 0; i < kRequests; ++i) {
            held.push_back(Connect(port));
            Send(held.back(), "GET /kavoAd/store/turn HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
        }
        char ok = 0;
        for (int fd : held) {
            char head[16] = {};
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, stallMs) == 1 && recv(fd, head, sizeof head - 1, MSG_WAITALL) > 12 &&
                std::string_view(head).starts_with("HTTP/1.1 200"))
                ++ok;
        }
        [[maybe_unused]] ssize_t w = write(answered[1], &ok, 1);
    });
    ASSERT_GE(stranger, 0);
    close(answered[1]);
    char ok = 0;
    EXPECT_EQ(read(answered[0], &ok, 1), 1);
    close(answered[0]);
    waitpid(stranger, nullptr, 0);
    EXPECT_EQ(ok, kRequests) << "some of another user's requests were never taken up";
}

}  // namespace
}  // namespace hl
