// The coupon client against the local coupon service on loopback: a redeem's three steps, each
// route down, slow past the time limit, answering 500 or garbage (four attempts each, counted
// from the client's own record), the refusal codes, the user-id chain, and a second redeem
// while one runs.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/rewards/CouponClientFixture.h"

namespace hl::test {
namespace {

// Drives a coupon redeem from the user id through check, use and confirm, and judges it by
// requests sent, rewards and failures heard, and log lines. Tests that call Boot(true) talk to the
// local service; those that call Boot(false) script each answer on a fake client. A test boots
// first, then fetches or sets the id or leaves it missing on purpose, and starts the redeem with
// CouponCheck. Counts run on from boot, so a second redeem in a test adds to the first one's
// numbers.
constexpr const char* kUserPath = CouponID::kUserIdPath;
constexpr const char* kCheck = CouponManager::kCheckPath;
constexpr const char* kUse = CouponManager::kUsePath;
constexpr const char* kConfirm = CouponManager::kConfirmPath;

TEST_F(CouponClientTest, ARedeemChecksUsesAndConfirmsOnceAndTheCodeIsThenUsed) {
    Boot(true);
    // With the id in hand before the redeem, the counts below belong to the coupon steps alone.
    ASSERT_TRUE(ObtainUserId());
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on an
    // empty one.
    ASSERT_EQ(listener->rewards.size(), 1u);
    const auto& got = listener->rewards[0];
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].compIdx, 0);
    EXPECT_EQ(got[0].compCnt, 500);
    EXPECT_EQ(got[0].compDesc, "500 gold");
    EXPECT_EQ(got[1].compIdx, 1);
    EXPECT_EQ(got[1].compCnt, 3);
    EXPECT_TRUE(listener->failures.empty());
    EXPECT_EQ(Sent(kCheck), 1);
    EXPECT_EQ(Sent(kUse), 1);
    EXPECT_EQ(Sent(kConfirm), 1);
    EXPECT_TRUE(coupons->confirmCouponStep.success);
    // The Korean text says that it succeeded. It is matched as written, so the file has to stay in
    // UTF-8.
    EXPECT_TRUE(log().Contains("CouponManager confirmCoupon. Y : 성공 하였습니다."));

    // The service now knows the code as used by this player: refused, at the first check.
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());
    ASSERT_EQ(listener->failures.size(), 1u);
    EXPECT_EQ(listener->failures[0].code, "CUA");
    // One check from each redeem. The use stays at 1 and the rewards at one entry, so the second
    // redeem stopped at its check.
    EXPECT_EQ(Sent(kCheck), 1 + 1);
    EXPECT_EQ(Sent(kUse), 1);
    EXPECT_EQ(listener->rewards.size(), 1u);
}

TEST_F(CouponClientTest, ACouponWithoutRewardsIsNeitherUsedNorConfirmed) {
    Boot(true);
    ASSERT_TRUE(ObtainUserId());
    coupons->CouponCheck("EMPT-YBOX-0000");
    ASSERT_TRUE(RedeemEnds());
    EXPECT_TRUE(listener->rewards.empty());
    ASSERT_EQ(listener->failures.size(), 1u);
    // The failure code is the client's own constant: the check went through, but there was nothing
    // to grant.
    EXPECT_EQ(listener->failures[0].code, CouponManager::kNoReward);
    EXPECT_EQ(Sent(kCheck), 1);
    EXPECT_EQ(Sent(kUse), 0);
    EXPECT_EQ(Sent(kConfirm), 0);
    // Asked of the service as well as of the client's record, so a use sent without being recorded
    // would still show.
    EXPECT_TRUE(server.Requests(LocalServer::kCouponUse).empty());
}

struct RefusalCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold no spaces or
    // dashes.
    const char* name;
    const char* code;
    // The code the service answers with, expected to reach the listener unchanged, even one the
    // game does not know.
    const char* answer;
    const char* desc;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Without it a failing case is printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CouponRefusalTest : public CouponClientTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal is the service's last word: one check, then the code and description. Only the
// service's own trouble ("N") is tried four times.
TEST_P(CouponRefusalTest, OneCheckThenTheServicesCodeAndDescription) {
    const RefusalCase& c = GetParam();
    Boot(true);
    ASSERT_TRUE(ObtainUserId());
    coupons->CouponCheck(c.code);
    ASSERT_TRUE(RedeemEnds());
    ASSERT_EQ(listener->failures.size(), 1u);
    EXPECT_EQ(listener->failures[0].code, c.answer);
    EXPECT_EQ(listener->failures[0].desc, c.desc);
    // The std::string makes this a comparison of text; two const char* would compare addresses.
    // "CEA" expects 1 check, "N" expects 4.
    EXPECT_EQ(Sent(kCheck), c.answer == std::string("N") ? 4 : 1);
    EXPECT_EQ(Sent(kUse), 0);
    EXPECT_TRUE(listener->rewards.empty());
    // The line marks the end of the step, not that repeats were made: a code refused after a
    // single check logs it too. Exactly one is also what gives the loop below something to judge;
    // with none, it would pass without checking a level.
    EXPECT_EQ(log().CountExact("CouponManager CouponCheck. over retry"), 1);
    // A refused code is no fault of the game; the service's own trouble is a warning.
    for (const auto& [level, line] : log().lines()) {
        if (line == "CouponManager CouponCheck. over retry") {
            EXPECT_EQ(level, c.answer == std::string("N") ? LogLevel::Warning : LogLevel::Info);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CouponRefusalTest,
    ::testing::Values(RefusalCase{"OnePerPerson", "ONCE-PERP-ERSN", "CUBU", "One coupon of this kind per person."},
                      RefusalCase{"AlreadyRegistered", "USED-ELSE-WHER", "CUA", "Coupon number already registered."},
                      RefusalCase{"Expired", "LATE-OVER-2025", "CEA", "The coupon has expired."},
                      RefusalCase{"WrongNumber", "NOPE-NOPE-NOPE", "IC", "Wrong coupon number."},
                      RefusalCase{"NotRegistered", "GONE-USER-0000", "NEU", "Not a registered user."},
                      RefusalCase{"ServerTrouble", "BUSY-SERV-ER00", "N", "Server trouble, try again later."},
                      RefusalCase{"UnknownCode", "ODDC-ODEX-0000", "XQ", "An answer the game does not know."}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// One route fails in one way; the steps before it succeed.
struct RouteCase {
    const char* name;
    const char* route;
    RouteFailure failure;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class CouponRouteFailureTest : public CouponClientTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    // A slow answer comes long after the time limit, which stays well above a loopback answer.
    static constexpr const char* kTimeLimit = "3";
};

// The failing step alone is repeated: four uses still go with one check, and four confirms with
// one check and one use. Whatever the route, the player hears of the failure once.
TEST_P(CouponRouteFailureTest, FourAttemptsThenOneReport) {
    const RouteCase& c = GetParam();
    Boot(true, {{kServiceTimeoutSetting, kTimeLimit}});
    // With a std::string on one side, the comparisons of route below are of text, not of pointers.
    const std::string route = c.route;
    // Done before the failure is set, so the id is already there and the redeem reaches the later
    // steps. For the user-id route it is left out, so the redeem has to fetch the id itself and
    // meets the failure.
    if (route != LocalServer::kCouponUser) { ASSERT_TRUE(ObtainUserId()); }
    ASSERT_TRUE(server.SetFailure(c.route, c.failure));
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());

    const int users = id->sent.Sent(kUserPath);
    if (route == LocalServer::kCouponUser) {
        EXPECT_EQ(users, 4);
        EXPECT_EQ(log().CountExact("CouponID getUserID. over retry"), 1);
        // Unlike the separate lists of rewards and failures, reports keeps both kinds in the order
        // they were told.
        EXPECT_EQ(listener->reports, std::vector<std::string>{"failed NoUserID"});
        EXPECT_EQ(Sent(kCheck), 0);
        EXPECT_TRUE(CouponID::UserID().empty());
        return;
    }
    // The one fetch made before the redeem; the redeem reuses that id.
    EXPECT_EQ(users, 1);
    const std::string giveUp = "failed " + std::string(CouponManager::kConnectionError);
    if (route == LocalServer::kCouponCheck) {
        EXPECT_EQ(Sent(kCheck), 4);
        EXPECT_EQ(Sent(kUse), 0);
        EXPECT_EQ(listener->reports, std::vector<std::string>{giveUp});
    } else if (route == LocalServer::kCouponUse) {
        EXPECT_EQ(Sent(kCheck), 1);
        EXPECT_EQ(Sent(kUse), 4);
        EXPECT_EQ(Sent(kConfirm), 0);
        EXPECT_EQ(listener->reports, std::vector<std::string>{giveUp});
    } else {
        // The rewards were told when the use was accepted; the confirm's end follows.
        EXPECT_EQ(Sent(kCheck), 1);
        EXPECT_EQ(Sent(kUse), 1);
        EXPECT_EQ(Sent(kConfirm), 4);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((listener->reports), (std::vector<std::string>{"reward", giveUp}));
    }
    ASSERT_FALSE(listener->failures.empty());
    EXPECT_EQ(listener->failures.back().desc, CouponManager::kConnectionErrorDesc);
    int errors = 0;
    for (const auto& [level, line] : log().lines()) {
        // Matches the give-up line of whichever step failed, and adds 1 only if it was logged as
        // an error. A service that answers "N" is logged as a warning instead, as the refusal
        // cases check.
        if (line.starts_with("CouponManager ") && line.ends_with(". over retry")) errors += level == LogLevel::Error;
    }
    EXPECT_EQ(errors, 1);  // a service that never answered is the game's trouble
}

using M = RouteFailure::Mode;

// Four routes by four ways to fail, 16 cases.
INSTANTIATE_TEST_SUITE_P(
    Routes, CouponRouteFailureTest,
    ::testing::Values(RouteCase{"UserIdDown", LocalServer::kCouponUser, {M::Down, 0}},
                      RouteCase{"UserIdSlow", LocalServer::kCouponUser, {M::Slow, 60000}},
                      RouteCase{"UserId500", LocalServer::kCouponUser, {M::Status500, 0}},
                      RouteCase{"UserIdGarbage", LocalServer::kCouponUser, {M::Garbage, 0}},
                      RouteCase{"CheckDown", LocalServer::kCouponCheck, {M::Down, 0}},
                      RouteCase{"CheckSlow", LocalServer::kCouponCheck, {M::Slow, 60000}},
                      RouteCase{"Check500", LocalServer::kCouponCheck, {M::Status500, 0}},
                      RouteCase{"CheckGarbage", LocalServer::kCouponCheck, {M::Garbage, 0}},
                      RouteCase{"UseDown", LocalServer::kCouponUse, {M::Down, 0}},
                      RouteCase{"UseSlow", LocalServer::kCouponUse, {M::Slow, 60000}},
                      RouteCase{"Use500", LocalServer::kCouponUse, {M::Status500, 0}},
                      RouteCase{"UseGarbage", LocalServer::kCouponUse, {M::Garbage, 0}},
                      RouteCase{"ConfirmDown", LocalServer::kCouponConfirm, {M::Down, 0}},
                      RouteCase{"ConfirmSlow", LocalServer::kCouponConfirm, {M::Slow, 60000}},
                      RouteCase{"Confirm500", LocalServer::kCouponConfirm, {M::Status500, 0}},
                      RouteCase{"ConfirmGarbage", LocalServer::kCouponConfirm, {M::Garbage, 0}}),
    [](const ::testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.name); });

TEST_F(CouponClientTest, WithoutAnIdOneIsFetchedAndTheCodeIsEscapedOnce) {
    Boot(true);
    // The id is static, not part of a client object, so make sure none is left from elsewhere
    // before counting the fetch.
    ASSERT_TRUE(CouponID::UserID().empty());
    coupons->CouponCheck("A B&C=%");
    ASSERT_TRUE(RedeemEnds());
    EXPECT_EQ(id->sent.Sent(kUserPath), 1);
    EXPECT_FALSE(CouponID::UserID().empty());
    const auto checks = server.Requests(LocalServer::kCouponCheck);
    ASSERT_EQ(checks.size(), 1u);  // the sample service does not know the code: one refusal
    // Space becomes +, & becomes %26, = becomes %3D and % becomes %25. Encoded twice, the & would
    // arrive as %2526.
    EXPECT_NE(checks[0].query.find("&couponNum=A+B%26C%3D%25"), std::string::npos) << checks[0].query;
    // The service read the code as typed.
    ASSERT_EQ(listener->failures.size(), 1u);
    EXPECT_EQ(listener->failures[0].code, "IC");
}

// --- On the fake client: answers the local service never gives.

std::string Body(const char* code, const char* desc) {
    // Both texts are pasted in without escaping, so a quote or backslash in them would break the
    // JSON.
    return std::string(R"({"code":")") + code + R"(","desc":")" + desc + R"("})";
}

TEST_F(CouponClientTest, AnIdAnswerWithoutAnIdIsAFailedAttempt) {
    Boot(false);
    // The id travels in "desc", so a "Y" with an empty "desc" is an accepted answer that brings no
    // id.
    fake->On(kUserPath, [](FakeHttpRequest& r, size_t) { r.Answer(200, Body("Y", "")); });
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());
    EXPECT_EQ(id->sent.Sent(kUserPath), 4);
    EXPECT_FALSE(id->getUserIDSuccess);
    EXPECT_TRUE(CouponID::UserID().empty());
    EXPECT_EQ(listener->reports, std::vector<std::string>{"failed NoUserID"});
    EXPECT_EQ(Sent(kCheck), 0);

    // A later request has repeats of its own: four more attempts, then its own end.
    id->getUserID();
    // No redeem is running here, so frames are run by hand to let the repeats happen.
    game->RunFrames(10);
    // Four from the redeem and four from this request.
    EXPECT_EQ(id->sent.Sent(kUserPath), 8);
    EXPECT_EQ(log().CountExact("CouponID getUserID. over retry"), 2);
}

TEST_F(CouponClientTest, TheIdAndThePackageAreEncodedAndAnEmptyPackageReportsAtOnce) {
    Boot(false, {{"app.package", "pkg/x y"}});
    // Sets the id directly, so the redeem goes straight to its check.
    CouponID::UserID("a b&c");
    coupons->CouponCheck("GIFT-GOLD-0500");
    // No frame has run since CouponCheck, so the request must go out within the call itself.
    ASSERT_EQ(fake->RequestsTo(kCheck).size(), 1u);
    // Each value is encoded on its own: the & inside the id becomes %26, while the ones between
    // parameters stay. The / of the package becomes %2F.
    EXPECT_NE(fake->RequestsTo(kCheck)[0]->url().find("?userId=a+b%26c&packageNm=pkg%2Fx+y&couponNum=GIFT-GOLD-0500"),
              std::string::npos)
        << fake->RequestsTo(kCheck)[0]->url();

    id->packageName.clear();
    coupons->CouponCheck("GIFT-GOLD-0500");
    EXPECT_TRUE(log().Contains("CouponManager CouponCheck error. Empty package name."));
    // The only report is the second redeem's; the first, replaced while it ran, adds none.
    EXPECT_EQ(listener->reports, std::vector<std::string>{"failed NoPackageName"});
    // The earlier redeem's request is the only one.
    EXPECT_EQ(fake->RequestsTo(kCheck).size(), 1u);
}

TEST_F(CouponClientTest, OfflineAtStartNoIdIsAskedFor) {
    Boot(false, {{"device.networkReachable", "false"}});
    TestGame& g = *game;
    GameObject* more = g.engine().CreateObject("MoreClients");
    more->AddComponent<CouponID>();
    g.RunFrames(2);
    EXPECT_TRUE(log().Contains("CouponID Offline"));
    // No request to any path, not just none for the id.
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(CouponClientTest, AnEscapedQuoteInTheDescriptionStaysText) {
    Boot(false);
    CouponID::UserID("u1");
    // Read once with its escapes resolved, this text would hold a usable "code" and a "data".
    fake->On(kCheck, [](FakeHttpRequest& r, size_t) {
        r.Answer(200, R"({"code":"IC","desc":"\",\"code\":\"NUC\",\"data\":[{\"compIdx\":0,\"compCnt\":9}],\"x\":\""})");
    });
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());
    // Had "NUC" been taken for the code, a use would have followed.
    EXPECT_EQ(fake->RequestsTo(kCheck).size(), 1u);
    EXPECT_TRUE(fake->RequestsTo(kUse).empty());
    ASSERT_EQ(listener->failures.size(), 1u);
    EXPECT_EQ(listener->failures[0].code, "IC");
    EXPECT_EQ(listener->failures[0].desc, R"(","code":"NUC","data":[{"compIdx":0,"compCnt":9}],"x":")");
}

TEST_F(CouponClientTest, AnEscapedAnswerIsReadOnceItsEscapesAreResolved) {
    Boot(false);
    CouponID::UserID("u1");
    fake->On(kCheck, [](FakeHttpRequest& r, size_t) {
        // Here the quotes around the keys are escaped too, so the text is not JSON until its
        // escapes are resolved. In the test above it is valid JSON as it stands, and must not be
        // resolved first.
        r.Answer(200, R"({\"code\":\"NUC\",\"desc\":\"\uCFE0\uD3F0\",\"data\":[{\"compIdx\":1,\"compCnt\":2.9,\"compDesc\":\"x\"}]})");
    });
    fake->On(kUse, [](FakeHttpRequest& r, size_t) { r.Answer(200, Body("Y", "")); });
    fake->On(kConfirm, [](FakeHttpRequest& r, size_t) { r.Answer(200, Body("Y", "")); });
    coupons->CouponCheck("GIFT-GOLD-0500");
    ASSERT_TRUE(RedeemEnds());
    ASSERT_EQ(listener->rewards.size(), 1u);
    ASSERT_EQ(listener->rewards[0].size(), 1u);
    EXPECT_EQ(listener->rewards[0][0].compIdx, 1);
    EXPECT_EQ(listener->rewards[0][0].compCnt, 2);  // read as a float, cut toward zero
    EXPECT_EQ(AnswerText(*coupons->couponCheck.answer, "desc"), "쿠폰");
}

TEST_F(CouponClientTest, ASecondRedeemEndsTheFirstWithoutAReport) {
    Boot(false);
    CouponID::UserID("u1");
    // The first check hangs; the second one's answers come at once.
    fake->On(kCheck, [](FakeHttpRequest& r, size_t index) {
        // index counts the requests to this path from 0, so only the first redeem's check goes
        // unanswered.
        if (index > 0) r.Answer(200, R"({"code":"NUC","desc":"","data":[{"compIdx":0,"compCnt":100}]})");
    });
    fake->On(kUse, [](FakeHttpRequest& r, size_t) { r.Answer(200, Body("Y", "")); });
    fake->On(kConfirm, [](FakeHttpRequest& r, size_t) { r.Answer(200, Body("Y", "")); });
    coupons->CouponCheck("FIRST-CODE");
    // Leaves the first check waiting for its answer when the second redeem starts.
    game->RunFrames(2);
    coupons->CouponCheck("SECOND-CODE");
    ASSERT_TRUE(RedeemEnds());
    const auto checks = fake->RequestsTo(kCheck);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_TRUE(checks[0]->cancelled);
    // One reward and no failure: the replaced redeem is neither granted nor reported as failed.
    EXPECT_EQ(listener->reports, std::vector<std::string>{"reward"});
    ASSERT_EQ(fake->RequestsTo(kUse).size(), 1u);
    // The use carries the second code, so nothing of the first redeem leaks into the later steps.
    EXPECT_NE(fake->RequestsTo(kUse)[0]->url().find("couponNum=SECOND-CODE"), std::string::npos);
}

}  // namespace
}  // namespace hl::test
