// The local web services, in-process on an ephemeral port: what each route answers, the
// failure switches, file serving limits, and stopping.
#include <gtest/gtest.h>
#include <unistd.h>
#include <httplib.h>

#include <ctime>
#include <set>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/image/Image.h"
#include "game/ads/AdGifDecoder.h"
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

class LocalServerTest : public ::testing::Test {
protected:
    [[nodiscard]] bool StartWith(LocalServerConfig config) {
        return test::PassedSteps([&] {
            server = std::make_unique<LocalServer>(std::move(config));
            ASSERT_TRUE(server->Start());
            client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
            client->set_read_timeout(10, 0);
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

}  // namespace
}  // namespace hl
