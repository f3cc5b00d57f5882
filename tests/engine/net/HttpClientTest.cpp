// HttpClient against the local web services on an ephemeral port: answers, ordered forms,
// failures, timeouts, cancelling, progress, redirects and waiting in a step.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/DripServer.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/MainThreadWork.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

using test::TestGame;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A few extra routes of the tests' own: a large body sent slowly, redirects, headers.
        server.AddGet("big", "/test/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         std::string chunk(std::min<size_t>(length, 16 * 1024), char('a' + offset % 26));
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        // Small pieces 40 ms apart: slower in total than the trickle's silence limit below, each
        // gap a small part of it, so a server thread a loaded machine keeps waiting keeps within it.
        server.AddGet("trickle", "/test/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kTrickleSize, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                         sink.write("0123456789", 10);
                                         return true;
                                     });
        });
        // A body announced as 4 GiB, and one that never says its length nor ends.
        server.AddGet("huge", "/test/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size_t{4} << 30, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         return sink.write(std::string(16 * 1024, 'h').data(), 16 * 1024);
                                     });
        });
        server.AddGet("endless", "/test/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                return sink.write(std::string(16 * 1024, 'e').data(), 16 * 1024);
            });
        });
        server.AddGet("redirect", "/test/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.AddGet("redirect", "/test/redirect-time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Before", "1");
            res.set_redirect("/GetServerTimer");
        });
        server.AddGet("headers", "/test/headers", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Second", "b");
            res.set_header("X-First", "a");
            res.set_content("ok", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        auto curl = std::make_shared<CurlHttpClient>(game.engine());
        client = curl.get();
        game.engine().SetService<HttpClient>(std::move(curl));
    }

    std::string Url(const std::string& path) const { return server.baseUrl() + path; }

    // Frames run until the request ends (real time bounded: the server answers on its threads).
    bool Finish(const HttpRequestPtr& req, double maxRealSeconds = 10) {
        return game.RunUntil([&] { return req->IsDone(); }, 1e9, maxRealSeconds);
    }

    static constexpr size_t kBigSize = 1024 * 1024;
    static constexpr size_t kTrickleSize = 300;
    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir()}};
    TestGame game;
    CurlHttpClient* client = nullptr;
};

const std::string* Header(const HttpResponse& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
        if (k == name) return &v;
    return nullptr;
}

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
    auto req = client->Get(Url("/GetServerTimer"));
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(client->ActiveCount(), 1u);
    ASSERT_TRUE(Finish(req));
    const auto& r = req->response();
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("servertime"), std::string::npos);
    EXPECT_FLOAT_EQ(req->DownloadProgress(), 1.0f);
    EXPECT_EQ(client->ActiveCount(), 0u);
    EXPECT_EQ(req->url(), Url("/GetServerTimer"));

    auto h = client->Get(Url("/test/headers"));
    ASSERT_TRUE(Finish(h));
    const auto& hs = h->response().headers;
    ASSERT_NE(Header(h->response(), "X-First"), nullptr);
    EXPECT_EQ(*Header(h->response(), "X-First"), "a");
    ASSERT_NE(Header(h->response(), "X-Second"), nullptr);
    EXPECT_EQ(*Header(h->response(), "X-Second"), "b");
    EXPECT_NE(Header(h->response(), "Content-Length"), nullptr);
    EXPECT_TRUE(std::none_of(hs.begin(), hs.end(), [](const auto& p) { return p.first.starts_with("HTTP/"); }));
}

TEST_F(HttpClientTest, FormPostSendsEscapedFieldsInTheGivenOrder) {
    auto req = client->PostForm(Url("/kavoAd/statistics"), {{"zeta", "1"},
                                                            {"appId", "A,B,"},
                                                            {"text", "a b&c=d/é"},
                                                            {"empty", ""},
                                                            {"alpha", "last"}});
    ASSERT_TRUE(Finish(req));
    EXPECT_TRUE(req->response().ok()) << req->response().error;
    auto got = server.Requests(LocalServer::kStatistics);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, "zeta=1&appId=A%2CB%2C&text=a%20b%26c%3Dd%2F%C3%A9&empty=&alpha=last");
}

TEST_F(HttpClientTest, FailingRoutesEndAsTheClientWouldSeeThem) {
    struct Case {
        const char* mode;
        bool transportError;
        long status;
    };
    for (auto c : {Case{"500", false, 500}, Case{"garbage", false, 200}, Case{"down", true, 0}}) {
        SCOPED_TRACE(c.mode);
        server.SetFailure(LocalServer::kTime, *ParseRouteFailure(c.mode));
        auto req = client->Get(Url("/GetServerTimer"));
        ASSERT_TRUE(Finish(req));
        const auto& r = req->response();
        EXPECT_EQ(r.ok(), c.status == 200);  // garbage comes with a 200: only its body is wrong
        EXPECT_EQ(!r.error.empty(), c.transportError) << r.error;
        if (!c.transportError) {
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.body.find("servertime\":\""), std::string::npos);
        }
    }
    // "all" reaches every route without a switch of its own, and clearing brings them back.
    server.SetFailure(LocalServer::kAll, {RouteFailure::Mode::Status500});
    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::None});
    auto all = client->PostForm(Url("/kavoAd/statistics"), {{"a", "1"}});
    auto spared = client->Get(Url("/GetServerTimer"));
    ASSERT_TRUE(Finish(all));
    ASSERT_TRUE(Finish(spared));
    EXPECT_EQ(all->response().status, 500);
    EXPECT_EQ(spared->response().status, 200);
    server.ClearFailures();
    auto back = client->Get(Url("/GetServerTimer"));
    ASSERT_TRUE(Finish(back));
    EXPECT_TRUE(back->response().ok());
}

TEST_F(HttpClientTest, TimeoutEndsASlowAnswerWithAnErrorAndZeroMeansNone) {
    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 3000});
    auto start = std::chrono::steady_clock::now();
    auto req = client->Get(Url("/GetServerTimer"), {.timeoutSeconds = 0.2});
    ASSERT_TRUE(Finish(req));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(req->response().ok());
    EXPECT_FALSE(req->response().error.empty());

    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 300});
    auto patient = client->Get(Url("/GetServerTimer"));
    ASSERT_TRUE(Finish(patient));
    EXPECT_TRUE(patient->response().ok()) << patient->response().error;
}

// Silence ends a request; a slow answer that keeps arriving is not cut off; the limit comes
// from the setting unless the request names its own.
TEST_F(HttpClientTest, SilenceLimitEndsOnlyARequestThatStoppedArriving) {
    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 5000});
    struct Case {
        const char* what;
        std::string path;
        std::string setting;  // "net.silenceSeconds"; empty: not set
        HttpRequestOptions options;
        bool ok;
    } cases[] = {
        {"silent answer, own limit", "/GetServerTimer", "", {.silenceSeconds = 0.3}, false},
        {"silent answer, the setting's limit", "/GetServerTimer", "0.3", {}, false},
        {"trickle, each gap within the limit", "/test/trickle", "", {.silenceSeconds = 1}, true},
        {"trickle under the setting", "/test/trickle", "1", {}, true},
    };
    for (const auto& c : cases) {
        if (!c.setting.empty()) game.engine().settings().Set(kHttpSilenceSetting, c.setting);
        auto start = std::chrono::steady_clock::now();
        auto req = client->Get(Url(c.path), c.options);
        ASSERT_TRUE(Finish(req)) << c.what;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(req->response().ok(), c.ok) << c.what << ": " << req->response().error;
        if (c.ok) {
            EXPECT_EQ(req->response().body.size(), kTrickleSize) << c.what;
            EXPECT_GT(took, std::chrono::milliseconds(1100)) << c.what;  // longer than the limit in total
        } else {
            EXPECT_EQ(req->response().error, "timed out: nothing arrived for 0.3 s") << c.what;
            EXPECT_LT(took, std::chrono::seconds(3)) << c.what;
        }
        EXPECT_EQ(client->ActiveCount(), 0u) << c.what;
        game.engine().settings().Set(kHttpSilenceSetting, "0");
    }
}

// A body over the request's limit ends it as too large, announced or not, and keeps nothing of
// it; the limit comes from the setting unless the request names its own.
TEST_F(HttpClientTest, BodyOverItsLimitEndsTheRequestWithoutReservingIt) {
    struct Case {
        const char* what;
        std::string path;
        std::string setting;  // "net.maxBodyBytes"; empty: not set
        HttpRequestOptions options;
    } cases[] = {
        {"4 GiB announced", "/test/huge", "", {.maxBodyBytes = 1024 * 1024}},
        {"4 GiB announced, the default limit", "/test/huge", "", {}},
        {"no length, more than the limit arriving", "/test/endless", "", {.maxBodyBytes = 1024 * 1024}},
        {"1 MiB announced, the setting's limit", "/test/big", "65536", {}},
    };
    for (const auto& c : cases) {
        if (!c.setting.empty()) game.engine().settings().Set(kHttpMaxBodySetting, c.setting);
        test::PeakMemory peak;
        auto req = client->Get(Url(c.path), c.options);
        ASSERT_TRUE(Finish(req, 20)) << c.what;
        EXPECT_EQ(req->response().error, kHttpTooLargeError) << c.what;
        EXPECT_FALSE(req->response().ok()) << c.what;
        EXPECT_TRUE(req->response().body.empty()) << c.what;
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB) << c.what;
        game.engine().settings().Set(kHttpMaxBodySetting, std::to_string(kHttpMaxBodyDefault));
    }
    // Exactly at the limit is whole.
    auto whole = client->Get(Url("/test/big"), {.maxBodyBytes = kBigSize});
    ASSERT_TRUE(Finish(whole, 20));
    EXPECT_TRUE(whole->response().ok()) << whole->response().error;
    EXPECT_EQ(whole->response().body.size(), kBigSize);
}

// No transfer coding but chunked, and no content coding (none is asked for): such an answer
// ends before curl unpacks any of it in the frame's poll, so a few kilobytes of gzip cannot
// become a quarter of a GiB of body and seconds of the main thread.
TEST_F(HttpClientTest, AnAnswerInACodingNotAskedForEndsBeforeItIsUnpacked) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        test::DripAnswer answer;
        bool taken;
    } cases[] = {
        {"gzip as a transfer coding", test::GzipOfZeros(250, "Transfer-Encoding: gzip, chunked"), false},
        {"deflate as a transfer coding, in a second header",
         test::GzipOfZeros(4, "Transfer-Encoding: chunked\r\nTransfer-Encoding: deflate"), false},
        {"gzip as a content coding", test::GzipOfZeros(4, "Content-Encoding: gzip\r\nTransfer-Encoding: chunked"), false},
        {"plain chunks", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n", "5\r\nhello\r\n", 1, "0\r\n\r\n"}, true},
        {"no content coding", {"HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 5\r\n\r\n", "hello"}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::DripServer hostile(c.answer, 1 << 20, 1ms, 60s);
        ASSERT_TRUE(hostile.Start());
        test::PeakMemory peak;
        const double cpu = test::ThreadCpuSeconds();
        auto req = client->Get(hostile.baseUrl() + "/bundle");
        ASSERT_TRUE(Finish(req, 20));
        EXPECT_LT(test::ThreadCpuSeconds() - cpu, 0.25);
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
        if (c.taken) {
            EXPECT_TRUE(req->response().ok()) << req->response().error;
            EXPECT_EQ(req->response().body, "hello");
        } else {
            EXPECT_TRUE(req->response().error.starts_with(kHttpCodingError)) << req->response().error;
            EXPECT_TRUE(req->response().body.empty());
        }
    }
}

// Requests that share a budget start only as the room of earlier ones comes back, never more
// at once than it has room for; one still waiting can be cancelled; a request of no budget is
// answered alongside, and the budget's room is all back at the end.
TEST_F(HttpClientTest, RequestsSharingABudgetStartAsItsRoomComesBack) {
    using namespace std::chrono_literals;
    test::DripServer endless(test::EndlessZeros(64), 64 * 1024, 1ms, 60s, 16);
    ASSERT_TRUE(endless.Start());
    auto budget = std::make_shared<HttpBodyBudget>(2 << 20);
    std::vector<HttpRequestPtr> reqs;
    for (int i = 0; i < 6; ++i)
        reqs.push_back(client->Get(endless.baseUrl() + "/b" + std::to_string(i), {.maxBodyBytes = 1 << 20, .bodyBudget = budget}));
    auto free = client->Get(Url("/GetServerTimer"));
    reqs[5]->Cancel();
    EXPECT_TRUE(reqs[5]->IsDone());
    EXPECT_EQ(reqs[5]->response().error, "cancelled");
    int mostAtOnce = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const int done = static_cast<int>(std::count_if(reqs.begin(), reqs.end() - 1, [](const auto& r) { return r->IsDone(); }));
            mostAtOnce = std::max(mostAtOnce, endless.connections() - done);
            return done == 5 && free->IsDone();
        },
        1e9, 20));
    EXPECT_LE(mostAtOnce, 2);
    EXPECT_EQ(endless.connections(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reqs[i]->response().error, kHttpTooLargeError) << i;
    EXPECT_TRUE(free->response().ok()) << free->response().error;
    EXPECT_EQ(budget->taken(), 0);
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST_F(HttpClientTest, CancelEndsAtOnceAndLeavesOthersRunning) {
    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 500});
    auto a = client->Get(Url("/GetServerTimer"));
    auto b = client->Get(Url("/GetServerTimer"));
    game.RunFrames(2);
    a->Cancel();
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(a->response().error, "cancelled");
    EXPECT_FALSE(a->response().ok());
    EXPECT_EQ(client->ActiveCount(), 1u);
    a->Cancel();  // twice is harmless
    ASSERT_TRUE(Finish(b));
    EXPECT_TRUE(b->response().ok()) << b->response().error;
    EXPECT_EQ(a->response().error, "cancelled");
    b->Cancel();  // after the end: keeps its answer
    EXPECT_TRUE(b->response().ok());
}

TEST_F(HttpClientTest, ClientGoingAwayCancelsWhatIsRunning) {
    server.SetFailure(LocalServer::kTime, {RouteFailure::Mode::Slow, 2000});
    HttpRequestPtr req;
    {
        CurlHttpClient own(game.engine());
        req = own.Get(Url("/GetServerTimer"));
        game.RunFrames(1);
    }
    EXPECT_TRUE(req->IsDone());
    EXPECT_EQ(req->response().error, "cancelled");
    req->Cancel();
    game.RunFrames(1);  // its frame hook is gone
}

TEST_F(HttpClientTest, ProgressRisesFromZeroToOneOnALargeBody) {
    auto req = client->Get(Url("/test/big"));
    std::vector<float> seen;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            seen.push_back(req->DownloadProgress());
            return req->IsDone();
        },
        1e9, 20));
    ASSERT_TRUE(req->response().ok()) << req->response().error;
    EXPECT_EQ(req->response().body.size(), kBigSize);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAlsoAfterARedirect) {
    auto followed = client->Get(Url("/test/redirect-time"));
    ASSERT_TRUE(Finish(followed));
    EXPECT_TRUE(followed->response().ok()) << followed->response().error;
    EXPECT_NE(followed->response().body.find("servertime"), std::string::npos);
    EXPECT_EQ(Header(followed->response(), "X-Before"), nullptr);  // only the final answer's headers

    for (std::string url : {Url("/test/redirect-file"), std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        auto req = client->Get(url);
        ASSERT_TRUE(Finish(req));
        EXPECT_FALSE(req->response().error.empty());
        EXPECT_TRUE(req->response().body.empty());
    }
}

TEST_F(HttpClientTest, ServerNotThereIsAnError) {
    std::string url = Url("/GetServerTimer");
    server.Stop();
    auto req = client->Get(url, {.timeoutSeconds = 5});
    ASSERT_TRUE(Finish(req));
    EXPECT_FALSE(req->response().ok());
    EXPECT_FALSE(req->response().error.empty());
    EXPECT_EQ(req->response().status, 0);
}

class Fetcher : public ComponentT<Fetcher> {
public:
    std::string url;
    long status = -1;
    int framesWaited = 0;
    void Start() override { StartStep(Run()); }
    Step Run() {
        auto req = Engine::Current().GetService<HttpClient>()->Get(url);
        co_await WaitRequest(req);
        status = req->response().status;
    }
    void Update() override {
        if (status < 0) ++framesWaited;
    }
};

TEST_F(HttpClientTest, AStepWaitsForItsRequest) {
    EXPECT_EQ(&InstallHttpClient(game.engine()), client);  // one service per engine
    auto* f = game.engine().CreateObject("fetcher")->AddComponent<Fetcher>();
    f->url = Url("/GetServerTimer");
    ASSERT_TRUE(game.RunUntil([&] { return f->status >= 0; }, 1e9, 120));
    EXPECT_EQ(f->status, 200);
    EXPECT_GE(f->framesWaited, 1);
}

// A request asked for in a frame's updates is sent before that frame ends: the server has it
// without another frame's input, so its answer can be read in the next one.
TEST_F(HttpClientTest, ARequestAskedInAFrameGoesOutBeforeItEnds) {
    auto* f = game.engine().CreateObject("fetcher")->AddComponent<Fetcher>();
    f->url = Url("/GetServerTimer");
    game.RunFrames(1);
    // Still on its way, or already answered within the frame's own turns.
    ASSERT_LE(client->ActiveCount(), 1u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests(LocalServer::kTime).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(server.Requests(LocalServer::kTime).size(), 1u) << "the request waited for the next frame to be sent";
    ASSERT_TRUE(game.RunUntil([&] { return f->status >= 0; }, 1e9, 20));
    EXPECT_EQ(f->status, 200);
}

// The wait between frames ends once an answer has come in on a transfer's socket, far from its
// deadline, and the frame after reads it; with no transfer left a wait runs to its time, even
// with the connection kept open for later.
TEST_F(HttpClientTest, AnAnswerArrivingEndsTheFrameWait) {
    using Clock = std::chrono::steady_clock;
    Wake& wake = game.engine().wake();
    auto req = client->Get(Url("/GetServerTimer"));
    game.RunFrames(1);
    int waits = 0;
    // Headers and body may come in apart, each ending a wait of its own.
    for (; !req->IsDone() && waits < 20; ++waits) {
        ASSERT_EQ(wake.Wait(Clock::now() + std::chrono::seconds(30)), Wake::Ended::Work)
            << "the answer was only seen once the wait ran out";
        game.RunFrames(1);
    }
    ASSERT_TRUE(req->IsDone());
    EXPECT_TRUE(req->response().ok()) << req->response().error;
    EXPECT_EQ(wake.Wait(Clock::now() + std::chrono::milliseconds(30)), Wake::Ended::Time)
        << "a client with nothing in flight woke the wait";
}

}  // namespace
}  // namespace hl
