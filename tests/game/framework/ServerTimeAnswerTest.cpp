// The server-time answer: escaped and plain bodies, and every missing piece.
#include "game/framework/clock/ServerTimeAnswer.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/net/HttpClient.h"
#include "game/framework/vocabulary/DateText.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

// Covers the way from a server reply to a usable date: UnescapeServerText takes off one layer of
// backslash escapes, and ParseServerTimeAnswer turns a body into a date or an empty optional. The
// first two tests feed literal strings and compare results as text. The last one starts a
// LocalServer on a fixed clock, fetches its answer through the engine's client and gives the body
// to the same parser, then repeats the fetch with the route set to fail.
TEST(ServerTimeAnswerTest, Unescape) {
    EXPECT_EQ(UnescapeServerText(R"(\{\"a\":\/x\/\})"), R"({"a":/x/})");
    // An unknown escape loses its backslash and keeps its letter, so \q gives q, while a doubled
    // backslash gives one.
    EXPECT_EQ(UnescapeServerText(R"(a\nb\tc\\d\qe)"), "a\nb\tc\\dqe");
    // The last two escapes are a surrogate pair and must be joined: 0x10000 + (0x3D << 10) + 0x200
    // = 0x1F600, which is four UTF-8 bytes.
    EXPECT_EQ(UnescapeServerText(R"(\u00e9\u8A9E\ud83d\ude00)"), "\xC3\xA9\xE8\xAA\x9E\xF0\x9F\x98\x80");
    EXPECT_EQ(UnescapeServerText(R"(\u12)"), "u12");  // no four hex digits: the letter itself
    // A backslash with nothing after it is kept.
    EXPECT_EQ(UnescapeServerText("end\\"), "end\\");
}

TEST(ServerTimeAnswerTest, Answers) {
    struct Case {
        const char* name;
        const char* body;
        // The expected date is in month/day/year form whichever form the body used.
        const char* saved;  // nullptr: no time
    };
    const Case cases[] = {
        {"escaped, as the service sends it", R"({\"Item\":[{\"servertime\":\"2024-03-05 13:00:00\"}]})",
         "03/05/2024 13:00:00"},
        {"plain", R"({"Item":[{"servertime":"03/05/2024 13:00:00","other":1},{"servertime":"x"}],"Result":0})",
         "03/05/2024 13:00:00"},
        {"escaped slashes in a month/day/year date", R"({\"Item\":[{\"servertime\":\"03\/05\/2024 23:59:59\"}]})",
         "03/05/2024 23:59:59"},
        {"empty Item", R"({"Item":[]})", nullptr},
        {"no servertime", R"({"Item":[{"time":"2024-03-05 13:00:00"}]})", nullptr},
        {"servertime not a text", R"({"Item":[{"servertime":20240305}]})", nullptr},
        {"servertime no date", R"({"Item":[{"servertime":"soon"}]})", nullptr},
        {"Item not an array", R"({"Item":{"servertime":"2024-03-05 13:00:00"}})", nullptr},
        {"no Item", R"({"item":[{"servertime":"2024-03-05 13:00:00"}]})", nullptr},
        {"not JSON", "<html>502 Bad Gateway</html>", nullptr},
        {"empty body", "", nullptr},
        {"a member nested no deeper than an answer may", R"({"Item":[{"servertime":"2024-03-05 13:00:00","x":[[[[1]]]]}]})",
         "03/05/2024 13:00:00"},
        // Refused before it is parsed: a pile of brackets costs the parser memory for each.
        {"a member nested deeper than any answer", R"({"Item":[{"servertime":"2024-03-05 13:00:00","x":[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]}]})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = ParseServerTimeAnswer(c.body);
        if (!c.saved) {
            EXPECT_FALSE(t.has_value());
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_EQ(FormatDateText(*t), c.saved);
        }
    }
}

// The local web service's own answer, fetched through the engine's client.
TEST(ServerTimeAnswerTest, ReadsTheLocalServiceAnswer) {
    auto pinned = std::chrono::system_clock::from_time_t(1709643600);  // some day in March 2024
    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir(), .clock = [pinned] { return pinned; }}};
    ASSERT_TRUE(server.Start());
    test::TestGame game;
    HttpClient& client = InstallHttpClient(game.engine());
    // Each call sends a new request. The wait uses EXPECT because ASSERT returns void and cannot
    // stand in a lambda that returns a value.
    auto fetch = [&] {
        auto req = client.Get(server.baseUrl() + "/GetServerTimer");
        EXPECT_TRUE(game.RunUntil([&] { return req->IsDone(); }, 1e9, 120));
        return ParseServerTimeAnswer(req->response().body);
    };
    std::time_t tt = std::chrono::system_clock::to_time_t(pinned);
    std::tm tm{};
    // The expected date is taken in local time, so the check does not depend on the machine's time
    // zone.
    localtime_r(&tt, &tm);
    auto t = fetch();
    ASSERT_TRUE(t.has_value());
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
    EXPECT_EQ(*t, MakeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec));
    server.SetFailure(LocalServer::kTime, RouteFailure{RouteFailure::Mode::Garbage});
    EXPECT_FALSE(fetch().has_value());
}

}  // namespace
}  // namespace hl
