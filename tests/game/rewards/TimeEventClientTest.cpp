// The timed-event client: against the local event service on loopback (each route failing in
// each way, the events per user, a confirmation that gives up and the next visit), and on the
// fake client for what the local service never answers (an event listed twice, a visit while
// one runs, the order of grants and confirmations).
#include <gtest/gtest.h>

#include <string>

#include "tests/game/rewards/CouponClientFixture.h"

namespace hl::test {
namespace {

// The client's own paths, used both to count what it sent and to set answers on the fake client.
// Failures on the local service are set with LocalServer's route names instead.
constexpr const char* kList = TimeEventManager::kCheckPath;
constexpr const char* kConfirm = TimeEventManager::kConfirmPath;

// Keeps the order of the grants, so comparing the result checks the order as well as the events.
std::vector<std::string> Ids(const std::vector<ClientListener::Granted>& granted) {
    std::vector<std::string> out;
    for (const auto& g : granted) out.push_back(g.appId + "/" + g.evtId);
    return out;
}

TEST_F(CouponClientTest, EventsAreGrantedThenConfirmedAndNotListedAgain) {
    // True runs the client against the local service; the fake client tests further down pass
    // false.
    Boot(true);
    events->CheckEvent();  // without an id: one is fetched first
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(id->sent.Sent(CouponID::kUserIdPath), 1);
    EXPECT_EQ(Ids(listener->granted), (std::vector<std::string>{"A1/E1", "A1/E2"}));
    EXPECT_EQ(events->sent.Sent(kList), 1);
    EXPECT_EQ(events->sent.Sent(kConfirm), 2);
    // This list holds events granted but not yet confirmed, so it is empty once both confirmations
    // have been answered.
    EXPECT_TRUE(TimeEventManager::GrantedEvents().empty());
    // One event a frame: the second is granted in a later frame than the first.
    EXPECT_LT(listener->granted[0].frame, listener->granted[1].frame);

    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(listener->granted.size(), 2u);
    EXPECT_EQ(events->sent.Sent(kList), 2);
    // The second visit asks for the list once more, but with nothing listed the grants and
    // confirmations stay at 2.
    EXPECT_EQ(events->sent.Sent(kConfirm), 2);

    // Another player of the same service has them all still to come.
    CouponID::DeleteUserID();
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(listener->granted.size(), 4u);
    EXPECT_EQ(events->sent.Sent(kConfirm), 4);
}

// The route decides which half of the test's checks applies, and the name becomes part of the
// test's name.
struct EventRouteCase {
    const char* name;
    const char* route;
    RouteFailure failure;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const EventRouteCase& c, std::ostream* os) { *os << c.name; }

class EventRouteFailureTest : public CouponClientTest, public ::testing::WithParamInterface<EventRouteCase> {};

TEST_P(EventRouteFailureTest, FourAttemptsEachAndNothingPaidTwice) {
    const EventRouteCase& c = GetParam();
    Boot(true, {{kServiceTimeoutSetting, "3"}});
    // The id is fetched before the failure is set, so the visit can start with the list request.
    ASSERT_TRUE(ObtainUserId());
    ASSERT_TRUE(server.SetFailure(c.route, c.failure));
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    // Compared as std::string because both sides are character pointers, and == on those would
    // compare addresses. Without a list there is nothing to grant or confirm, so the visit ends
    // after four attempts with one reported failure.
    if (std::string(c.route) == LocalServer::kEventList) {
        EXPECT_EQ(events->sent.Sent(kList), 4);
        EXPECT_TRUE(listener->granted.empty());
        EXPECT_EQ(events->sent.Sent(kConfirm), 0);
        EXPECT_EQ(listener->connectionFailures, 1);
        EXPECT_EQ(log().CountExact("TimeEventManager CheckEvent_Process. over retry"), 1);
        return;
    }
    // Each confirmation makes its own four attempts; the granted events wait on the device.
    EXPECT_EQ(Ids(listener->granted), (std::vector<std::string>{"A1/E1", "A1/E2"}));
    // Two events with four attempts each make 8, and each event reports one failure. The first
    // event giving up does not keep the second from being granted and tried.
    EXPECT_EQ(events->sent.Sent(kConfirm), 8);
    EXPECT_EQ(listener->connectionFailures, 2);
    EXPECT_EQ(TimeEventManager::GrantedEvents(), (std::vector<std::string>{"A1&E1", "A1&E2"}));

    // The next visit: listed again, confirmed without a second grant.
    server.ClearFailures();
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(listener->granted.size(), 2u);
    // One confirmation for each of the two events on top of the earlier 8. The grants stay at 2
    // because the events kept on the device are recognised when they are listed again.
    EXPECT_EQ(events->sent.Sent(kConfirm), 10);
    EXPECT_TRUE(TimeEventManager::GrantedEvents().empty());
    // The service's own record has the same 10, so the failed attempts did reach it.
    EXPECT_EQ(server.Requests(LocalServer::kEventConfirm).size(), 10u);
}

using M = RouteFailure::Mode;

// Two routes with four ways of failing make eight tests. GoogleTest takes only letters, digits and
// underscores in the generated names, so the case names must keep to these and differ from one
// another.
INSTANTIATE_TEST_SUITE_P(
    Routes, EventRouteFailureTest,
    ::testing::Values(EventRouteCase{"ListDown", LocalServer::kEventList, {M::Down, 0}},
                      EventRouteCase{"ListSlow", LocalServer::kEventList, {M::Slow, 60000}},
                      EventRouteCase{"List500", LocalServer::kEventList, {M::Status500, 0}},
                      EventRouteCase{"ListGarbage", LocalServer::kEventList, {M::Garbage, 0}},
                      EventRouteCase{"ConfirmDown", LocalServer::kEventConfirm, {M::Down, 0}},
                      EventRouteCase{"ConfirmSlow", LocalServer::kEventConfirm, {M::Slow, 60000}},
                      EventRouteCase{"Confirm500", LocalServer::kEventConfirm, {M::Status500, 0}},
                      EventRouteCase{"ConfirmGarbage", LocalServer::kEventConfirm, {M::Garbage, 0}}),
    [](const ::testing::TestParamInfo<EventRouteCase>& i) { return std::string(i.param.name); });

// --- On the fake client

std::string Event(const char* appId, const char* evtId) {
    // The ids go into the JSON text unescaped, so callers must not pass quotes or backslashes.
    return std::string(R"({"evtId":")") + evtId + R"(","evtName":"Sale","evtStartTime":"","evtEndTime":"","appId":")" +
           appId + R"(","compList":[{"compIdx":0,"compCnt":100,"compDesc":""}]})";
}

std::string List(const std::vector<std::string>& list) {
    std::string data;
    // A comma goes before an entry once data holds something, so an empty list gives "data":[] and
    // one event gives no comma.
    for (const auto& e : list) data += (data.empty() ? "" : ",") + e;
    return R"({"code":"310000","desc":"","data":[)" + data + "]}";
}

class FakeEventsTest : public CouponClientTest {
protected:
    void SetUp() override {
        Boot(false);
        // With an id already set no fetch is needed. Its space lets a test see how the id is
        // written into the address.
        CouponID::UserID("u 1");
        fake->On(kConfirm, [this](FakeHttpRequest& r, size_t) {
            // Notes how many grants had been made when a confirmation arrives, which is how the
            // order of the two is checked.
            grantsAtConfirm.push_back(listener->granted.size());
            r.Answer(200, R"({"code":"310000"})");
        });
    }
    void Answer(std::string body) {
        // The body is captured by value, since the handler runs after this function has returned.
        // A later handler for the same path takes over from the earlier one.
        fake->On(kList, [body](FakeHttpRequest& r, size_t) { r.Answer(200, body); });
    }
    std::vector<size_t> grantsAtConfirm;
};

TEST_F(FakeEventsTest, EachEventIsGrantedBeforeItsConfirmationIsSent) {
    Answer(List({Event("A1", "E1"), Event("A1", "E2")}));
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    // One grant at the first confirmation and two at the second. Granting both events first would
    // give 2 and 2, confirming before granting 0 and 1.
    EXPECT_EQ(grantsAtConfirm, (std::vector<size_t>{1, 2}));
    const auto confirms = fake->RequestsTo(kConfirm);
    ASSERT_EQ(confirms.size(), 2u);
    EXPECT_NE(confirms[0]->url().find("?userId=u+1&appPackage=com.heartline.game&appId=A1&evtId=E1"), std::string::npos)
        << confirms[0]->url();
}

TEST_F(FakeEventsTest, AnEventNobodyGrantedIsNotConfirmed) {
    // The listener turns the event down. A confirmed event is not listed again, so confirming this
    // one would lose it for the player; it must not be kept as granted either.
    listener->grant = false;
    Answer(List({Event("A1", "E1")}));
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_TRUE(fake->RequestsTo(kConfirm).empty());
    EXPECT_TRUE(TimeEventManager::GrantedEvents().empty());
}

TEST_F(FakeEventsTest, AnEventListedTwiceIsGrantedAndConfirmedOnce) {
    // The third entry repeats the first. The ids contain "&" and a space, which must be escaped in
    // the address: a bare "&" would start a new parameter.
    Answer(List({Event("A&1", "E 1"), Event("A1", "E2"), Event("A&1", "E 1")}));
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(Ids(listener->granted), (std::vector<std::string>{"A&1/E 1", "A1/E2"}));
    const auto confirms = fake->RequestsTo(kConfirm);
    ASSERT_EQ(confirms.size(), 2u);
    EXPECT_NE(confirms[0]->url().find("&appId=A%261&evtId=E+1"), std::string::npos) << confirms[0]->url();
}

TEST_F(FakeEventsTest, AKeptEventTheServiceNoLongerListsIsForgotten) {
    // Granted at an earlier visit whose confirmation answer was lost.
    Engine::Current().preferences().SetString(TimeEventManager::kGrantedKey, "A1&E1\nA1&E9\n");
    // The saved text holds one event per line as app id, "&" and event id. E1 is listed again and
    // gets its confirmation without a second grant; E9 is not listed.
    Answer(List({Event("A1", "E1")}));
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_TRUE(listener->granted.empty());
    EXPECT_EQ(fake->RequestsTo(kConfirm).size(), 1u);
    // Both entries are gone for different reasons: E1 was confirmed, and E9 was dropped because
    // the list no longer has it.
    EXPECT_TRUE(TimeEventManager::GrantedEvents().empty());
}

TEST_F(FakeEventsTest, ASecondVisitWhileOneRunsEndsTheFirst) {
    // The first check hangs.
    fake->On(kList, [](FakeHttpRequest& r, size_t index) {
        // The index counts the requests to this path from 0, so the first one stays unanswered and
        // the second gets the event.
        if (index > 0) r.Answer(200, List({Event("A1", "E1")}));
    });
    events->CheckEvent();
    // Lets the first check go out before the second visit starts.
    game->RunFrames(2);
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    const auto checks = fake->RequestsTo(kList);
    ASSERT_EQ(checks.size(), 2u);
    // The first request has to be cancelled, not just ignored, so that no late answer can start a
    // second round of grants.
    EXPECT_TRUE(checks[0]->cancelled);
    EXPECT_EQ(listener->granted.size(), 1u);
    EXPECT_EQ(fake->RequestsTo(kConfirm).size(), 1u);
}

TEST_F(FakeEventsTest, OtherCodesAreRetriedAndLoggedAndAnEmptyListEndsQuietly) {
    // The HTTP status is fine here; the code inside the answer is what makes it a failed attempt.
    // Four attempts log it four times, and giving up is logged once.
    fake->On(kList, [](FakeHttpRequest& r, size_t) { r.Answer(200, R"({"code":"310009","desc":"no"})"); });
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(fake->RequestsTo(kList).size(), 4u);
    EXPECT_EQ(log().CountExact("TimeEventManager CheckEvent_Process. code result : 310009"), 4);
    EXPECT_EQ(log().CountExact("TimeEventManager CheckEvent_Process. over retry"), 1);
    // A refusal the player never sees is a warning, not an error of the game.
    for (const auto& [level, line] : log().lines()) {
        if (line.starts_with("TimeEventManager")) {
            EXPECT_EQ(level, LogLevel::Warning) << line;
        }
    }

    // The answer has no data member at all, which counts as an empty list and not as a failure:
    // one request, bringing the total from 4 to 5.
    Answer(R"({"code":"310000","desc":""})");
    events->CheckEvent();
    ASSERT_TRUE(EventsEnd());
    EXPECT_EQ(fake->RequestsTo(kList).size(), 5u);
    EXPECT_TRUE(events->check.success);
    EXPECT_TRUE(listener->granted.empty());

    // Without a package name the check ends inside the call: the message is there before another
    // frame runs, and the requests stay at 5.
    id->packageName.clear();
    events->CheckEvent();
    EXPECT_TRUE(log().Contains("TimeEventManager CheckEvent error. Empty package name."));
    EXPECT_EQ(fake->RequestsTo(kList).size(), 5u);
}

}  // namespace
}  // namespace hl::test
