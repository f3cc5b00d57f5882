// The local coupon and timed-event services: user ids, the codes of the shipped file with what
// each answers, codes remembered as used, events listed per user until confirmed, the event
// switch, and the routes' failure switches.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/SyncLog.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/CouponService.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

class CouponServiceTest : public ::testing::Test {
protected:
    void Start(bool listEvents = true, std::filesystem::path stateFile = {}) {
        server = std::make_unique<LocalServer>(LocalServerConfig{
            .contentDir = test::SourceContentDir(), .listEvents = listEvents, .couponStateFile = std::move(stateFile)});
        ASSERT_TRUE(server->Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(10, 0);
    }
    nlohmann::json Get(const std::string& target) {
        auto res = client->Get(target);
        if (!res || res->status != 200) return {{"status", res ? res->status : 0}};
        return nlohmann::json::parse(res->body, nullptr, false);
    }
    std::string NewUser() { return Get("/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=com.heartline.game")["desc"]; }
    std::string Step(const char* step, const std::string& user, const std::string& code) {
        return Get(std::string("/QuolmCoupon/couponUs/") + step + ".ctv?userId=" + user +
                   "&packageNm=com.heartline.game&couponNum=" + code)["code"];
    }
    std::vector<std::string> Listed(const std::string& user) {
        auto answer = Get("/QuolmEventNew/evt/excuteGetEvt.ctv?userId=" + user + "&appPackage=com.heartline.game");
        std::vector<std::string> ids;
        EXPECT_EQ(answer["code"], "310000");
        for (const auto& e : answer["data"]) ids.push_back(e["appId"].get<std::string>() + "/" + e["evtId"].get<std::string>());
        return ids;
    }

    std::unique_ptr<LocalServer> server;
    std::unique_ptr<httplib::Client> client;
};

// A user id is all a request needs to spend that player's coupons, so no one may find another
// player's id by counting: ids of the earlier sequence name no user.
TEST_F(CouponServiceTest, UsersAreMadeOnlyForAPackageWithIdsNoOneCanGuess) {
    Start();
    const std::string a = NewUser(), b = NewUser();
    for (const char* guessed : {"CU000001", "CU000002", "CU000003"})
        EXPECT_EQ(Step("excuteUseCoupon", guessed, "GIFT-GOLD-0500"), "NEU") << guessed;
    for (const std::string& id : {a, b}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id.size(), 34u);
        EXPECT_TRUE(id.starts_with("CU"));
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF", 2), std::string::npos);  // sent in addresses unescaped
    }
    EXPECT_NE(a, b);
    EXPECT_EQ(Get("/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=")["code"], "N");
}

// A game keeps the id an earlier run gave it: a state file of the counted ids still serves.
TEST_F(CouponServiceTest, AStateFileOfCountedIdsStillServesItsUsers) {
    test::TempDir dir;
    const auto state = dir.path() / "state.json";
    std::ofstream(state) << R"({"nextUser": 3, "users": ["CU000001", "CU000002"],
                                "usedCodes": {"CU000001": ["GIFT-GOLD-0500"]},
                                "confirmedEvents": {"CU000002": [["A1", "E1"]]}})";
    Start(true, state);
    EXPECT_EQ(Step("excuteChkCoupon", "CU000001", "GIFT-GOLD-0500"), "CUA");
    EXPECT_EQ(Step("excuteChkCoupon", "CU000002", "GIFT-GOLD-0500"), "NUC");
    EXPECT_EQ(Listed("CU000002"), (std::vector<std::string>{"A1/E2"}));
    const std::string fresh = NewUser();
    EXPECT_NE(fresh, "CU000003");
    EXPECT_EQ(fresh.size(), 34u);
    // The file goes on naming the old users beside the new one.
    client.reset();
    server.reset();
    Start(true, state);
    EXPECT_EQ(Step("excuteChkCoupon", "CU000001", "GIFT-GOLD-0500"), "CUA");
    EXPECT_EQ(Step("excuteChkCoupon", fresh, "GIFT-GOLD-0500"), "NUC");
}

TEST_F(CouponServiceTest, EachShippedCodeAnswersAsItsFileSays) {
    Start();
    const std::string user = NewUser();
    struct Case {
        const char* code;
        const char* check;
        size_t rewards;
    };
    const Case cases[] = {{"GIFT-GOLD-0500", "NUC", 2}, {"FAIR-YSET-2026", "CTBU", 2}, {"EMPT-YBOX-0000", "NUC", 0},
                          {"ONCE-PERP-ERSN", "CUBU", 0}, {"USED-ELSE-WHER", "CUA", 0}, {"LATE-OVER-2025", "CEA", 0},
                          {"GONE-USER-0000", "NEU", 0}, {"BUSY-SERV-ER00", "N", 0}, {"NO-SUCH-CODE", "IC", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto answer = Get("/QuolmCoupon/couponUs/excuteChkCoupon.ctv?userId=" + user + "&packageNm=p&couponNum=" + c.code);
        EXPECT_EQ(answer["code"], c.check);
        EXPECT_FALSE(answer["desc"].get<std::string>().empty());
        EXPECT_EQ(answer.contains("data") ? answer["data"].size() : 0u, c.rewards);
    }
    // A user the service never made.
    EXPECT_EQ(Step("excuteChkCoupon", "CU999999", "GIFT-GOLD-0500"), "NEU");
}

TEST_F(CouponServiceTest, AUsedCodeIsRefusedToItsUserOnly) {
    Start();
    const std::string a = NewUser(), b = NewUser();
    // A form-encoded code is read as typed.
    EXPECT_EQ(Step("excuteUseCouponConf", a, "GIFT-GOLD-0500"), "N");  // not used yet
    EXPECT_EQ(Step("excuteUseCoupon", a, "GIFT%2DGOLD-0500"), "Y");
    EXPECT_EQ(Step("excuteUseCouponConf", a, "GIFT-GOLD-0500"), "Y");
    EXPECT_EQ(Step("excuteChkCoupon", a, "GIFT-GOLD-0500"), "CUA");
    EXPECT_EQ(Step("excuteUseCoupon", a, "GIFT-GOLD-0500"), "CUA");
    EXPECT_EQ(Step("excuteChkCoupon", b, "GIFT-GOLD-0500"), "NUC");
    EXPECT_EQ(Step("excuteUseCoupon", b, "LATE-OVER-2025"), "CEA");
}

TEST_F(CouponServiceTest, EventsAreListedPerUserUntilConfirmed) {
    Start();
    const std::string a = NewUser(), b = NewUser();
    EXPECT_EQ(Listed(a), (std::vector<std::string>{"A1/E1", "A1/E2"}));
    auto confirm = [&](const std::string& user, const char* evt) {
        return Get("/QuolmEventNew/evt/excuteConfEvtOne.ctv?userId=" + user + "&appPackage=p&appId=A1&evtId=" + evt)["code"];
    };
    EXPECT_EQ(confirm(a, "E1"), "310000");
    EXPECT_EQ(confirm(a, "E7"), "310002");
    EXPECT_EQ(confirm("CU999999", "E1"), "310001");
    EXPECT_EQ(Listed(a), (std::vector<std::string>{"A1/E2"}));
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"A1/E1", "A1/E2"}));
    auto first = Get("/QuolmEventNew/evt/excuteGetEvt.ctv?userId=" + b + "&appPackage=p")["data"][0];
    EXPECT_EQ(first["evtName"], "Spring Login Bonus");
    EXPECT_EQ(first["compList"].size(), 2u);
}

// A game keeps its user id on the device: a server started again with its state file still
// knows the user, the codes used and the events confirmed, and makes no id twice.
TEST_F(CouponServiceTest, WithAStateFileAServerStartedAgainRemembersItsUsers) {
    test::TempDir dir;
    const auto state = dir.path() / "state.json";
    Start(true, state);
    const std::string a = NewUser();
    EXPECT_EQ(Step("excuteUseCoupon", a, "GIFT-GOLD-0500"), "Y");
    EXPECT_EQ(Get("/QuolmEventNew/evt/excuteConfEvtOne.ctv?userId=" + a + "&appPackage=p&appId=A1&evtId=E1")["code"],
              "310000");
    client.reset();
    server.reset();

    Start(true, state);
    EXPECT_EQ(Listed(a), (std::vector<std::string>{"A1/E2"}));
    EXPECT_EQ(Step("excuteChkCoupon", a, "GIFT-GOLD-0500"), "CUA");
    EXPECT_EQ(Step("excuteChkCoupon", a, "FAIR-YSET-2026"), "CTBU");  // a known user, not "NEU"
    EXPECT_NE(NewUser(), a);
    client.reset();
    server.reset();

    // Without the file a new server knows nobody.
    Start(true);
    EXPECT_EQ(Get("/QuolmEventNew/evt/excuteGetEvt.ctv?userId=" + a + "&appPackage=p")["code"], "310001");
}

// A page can send the new-user request without a header of its own (an image tag), as often
// as it likes: one client makes a few users at once and then one now and then, while another
// client, and the users already made, are served as before.
TEST(CouponServiceUsers, OneClientMakesBoundedNewUsersInATime) {
    using Clock = CouponService::Clock;
    CouponService service;
    const Clock::time_point t0{};
    auto made = [&](const std::string& client, Clock::time_point at, int asked) {
        int n = 0;
        for (int i = 0; i < asked; ++i)
            n += nlohmann::json::parse(service.GenerateUser("com.heartline.game", client, at))["code"] == "Y";
        return n;
    };
    EXPECT_EQ(made("user:1000", t0, 200), CouponService::kNewUserBurst);
    EXPECT_EQ(made("user:1000", t0 + CouponService::kNewUserEvery, 200), 1);
    EXPECT_EQ(made("user:1001", t0 + CouponService::kNewUserEvery, 3), 3);
    EXPECT_EQ(made("user:1000", t0 + 100 * CouponService::kNewUserEvery, 200), CouponService::kNewUserBurst);
}

// The same through the route: the flood's client is the user whose socket sends it.
TEST_F(CouponServiceTest, TheNewUserRouteBoundsWhatOneClientMakes) {
    Start();
    int made = 0;
    std::string first;
    for (int i = 0; i < 3 * CouponService::kNewUserBurst; ++i) {
        auto answer = Get("/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=com.heartline.game");
        if (answer["code"] == "Y") {
            ++made;
            if (first.empty()) first = answer["desc"];
        } else {
            EXPECT_EQ(answer["code"], "N") << answer.dump();
        }
    }
    // One more may have been earned while the test ran.
    EXPECT_GE(made, CouponService::kNewUserBurst);
    EXPECT_LE(made, CouponService::kNewUserBurst + 2);
    EXPECT_EQ(Step("excuteChkCoupon", first, "GIFT-GOLD-0500"), "NUC");
}

// Every change is on the disk before it is answered, and costs the same however many users
// the service remembers: a line of the journal, with the state written whole only now and then.
TEST(CouponServiceState, EachChangeIsOneSyncedLineNotTheWholeState) {
    test::TempDir dir;
    const auto state = std::filesystem::canonical(dir.path()) / "state.json";
    const std::string journal = state.string() + ".journal";
    CouponService service;
    service.UseStateFile(state);
    test::SyncLog log;
    const int users = 3000;
    for (int i = 0; i < users; ++i) service.GenerateUser("com.heartline.game");
    const auto lines = log.Lines();
    const auto rewrites = std::count(lines.begin(), lines.end(), "rename " + state.string() + ".tmp " + state.string());
    const auto journalSyncs = std::count(lines.begin(), lines.end(), "sync " + journal);
    EXPECT_LE(rewrites, 4) << "the whole state was written for every change";
    EXPECT_GE(journalSyncs + rewrites, users) << "changes were answered before they were on the disk";
}

// A server that ended without writing its state whole (killed, or the power cut) knows on
// its next start what its journal holds, all but a line the cut tore.
TEST(CouponServiceState, AStartReadsTheJournalAndSkipsATornLine) {
    test::TempDir dir;
    const auto state = dir.path() / "state.json";
    const auto content = test::SourceContentDir() / "Server/coupon/CouponService.json";
    std::string user;
    {
        CouponService service;
        ASSERT_TRUE(service.Load(content));
        service.UseStateFile(state);
        user = nlohmann::json::parse(service.GenerateUser("com.heartline.game"))["desc"];
        EXPECT_EQ(nlohmann::json::parse(service.UseCoupon(user, "GIFT-GOLD-0500"))["code"], "Y");
        EXPECT_EQ(nlohmann::json::parse(service.ConfirmEvent(user, "A1", "E1"))["code"], "310000");
    }
    std::ofstream(state.string() + ".journal", std::ios::app) << R"(["user","CU12)";
    CouponService again;
    ASSERT_TRUE(again.Load(content));
    again.UseStateFile(state);
    EXPECT_EQ(nlohmann::json::parse(again.CheckCoupon(user, "GIFT-GOLD-0500"))["code"], "CUA");
    const auto events = nlohmann::json::parse(again.ListEvents(user, true));
    ASSERT_EQ(events["data"].size(), 1u) << events.dump();
    EXPECT_EQ(events["data"][0]["evtId"], "E2");
    EXPECT_EQ(nlohmann::json::parse(again.CheckCoupon("CU12", "GIFT-GOLD-0500"))["code"], "NEU");
}

TEST_F(CouponServiceTest, WithEventsSwitchedOffNoneIsListed) {
    Start(false);
    const std::string user = NewUser();
    EXPECT_TRUE(Listed(user).empty());
    server->SetListEvents(true);
    EXPECT_EQ(Listed(user).size(), 2u);
}

TEST_F(CouponServiceTest, EachRouteHasItsSwitch) {
    Start();
    const std::string user = NewUser();
    struct Route {
        const char* name;
        std::string target;
    };
    const Route routes[] = {
        {LocalServer::kCouponUser, "/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=p"},
        {LocalServer::kCouponCheck, "/QuolmCoupon/couponUs/excuteChkCoupon.ctv?userId=" + user + "&couponNum=x"},
        {LocalServer::kCouponUse, "/QuolmCoupon/couponUs/excuteUseCoupon.ctv?userId=" + user + "&couponNum=x"},
        {LocalServer::kCouponConfirm, "/QuolmCoupon/couponUs/excuteUseCouponConf.ctv?userId=" + user + "&couponNum=x"},
        {LocalServer::kEventList, "/QuolmEventNew/evt/excuteGetEvt.ctv?userId=" + user},
        {LocalServer::kEventConfirm, "/QuolmEventNew/evt/excuteConfEvtOne.ctv?userId=" + user + "&appId=A1&evtId=E1"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        const size_t before = server->Requests(r.name).size();
        ASSERT_TRUE(server->SetFailure(r.name, {RouteFailure::Mode::Status500}));
        auto failed = client->Get(r.target);
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, 500);
        ASSERT_TRUE(server->SetFailure(r.name, {RouteFailure::Mode::Garbage}));
        auto garbage = client->Get(r.target);
        ASSERT_TRUE(garbage);
        EXPECT_TRUE(nlohmann::json::parse(garbage->body, nullptr, false).is_discarded());
        ASSERT_TRUE(server->SetFailure(r.name, {RouteFailure::Mode::None}));
        auto fine = client->Get(r.target);
        ASSERT_TRUE(fine);
        EXPECT_EQ(fine->status, 200);
        EXPECT_EQ(server->Requests(r.name).size(), before + 3);
    }
}

TEST(CouponServiceFile, WithoutTheFileTheRoutesAnswerNotFound) {
    LocalServer server{LocalServerConfig{}};
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=p");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

}  // namespace
}  // namespace hl
