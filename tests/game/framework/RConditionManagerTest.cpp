// The server-corrected clock against the local web services: answers, failures with the
// network alert and its retry, success then silence, pause and resume.
#include "game/framework/clock/RConditionManager.h"

#include <gtest/gtest.h>

#include "game/framework/vocabulary/EventManager.h"

#include <ctime>

#include "engine/net/HttpClient.h"
#include "engine/text/Localization.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/playerdata/DataManager.h"
#include "tests/game/framework/PopupTestSupport.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// The server's clock, pinned, and the local fields it writes for it.
const auto kServerNow = std::chrono::system_clock::from_time_t(1709643600);

DateTime ServerFields() {
    std::time_t tt = std::chrono::system_clock::to_time_t(kServerNow);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return MakeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

class RConditionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        game = std::make_unique<test::TestGame>(
            test::TestGameOptions{.settings = {{"service.billingBaseUrl", server.baseUrl()}}});
        Localization::Of(engine()).LoadCsv("KEY,ENG\nCOMMON_ALERT,Notice\nNETWORK_CHECK_ALERT,No network\nCOMMON_OK,OK\n");
        Localization::Of(engine()).SetLanguage("ENG");
        GameObject* root = engine().CreateObject("Root");
        popups = root->AddComponent<RPopupManager>();
        clockObj = engine().CreateObject("Clock");
        clockObj->SetParent(root);
    }

    Engine& engine() { return game->engine(); }
    // Adds the clock (its Start fetches at the next frame) and runs until that fetch ended.
    RConditionManager* StartClock() {
        clock = clockObj->AddComponent<RConditionManager>();
        game->RunFrames(1);
        WaitFetches();
        return clock;
    }
    void WaitFetches() {
        EXPECT_TRUE(game->RunUntil([&] { return clock->FetchingCount() == 0; }, 1e9, 120));
    }
    void Fail(RouteFailure::Mode mode) { server.SetFailure(LocalServer::kTime, RouteFailure{mode}); }

    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir(), .clock = [] { return kServerNow; }}};
    std::unique_ptr<test::TestGame> game;
    RPopupManager* popups = nullptr;
    GameObject* clockObj = nullptr;
    RConditionManager* clock = nullptr;
};

TEST_F(RConditionManagerTest, NowFollowsTheServerFromTheFirstSuccess) {
    clock = clockObj->AddComponent<RConditionManager>();
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_EQ(clock->Now(), engine().wallClock().Now());  // the device's own time until then
    game->RunFrames(1);
    WaitFetches();
    ASSERT_TRUE(clock->isSuccess());
    EXPECT_TRUE(popups->commonPopups.empty());
    DateTime at = clock->Now();
    EXPECT_EQ(TruncateToSeconds(at), ServerFields());
    // Moving the device clock moves Now by the same amount.
    game->wallClock().Advance(90min);
    EXPECT_EQ(clock->Now() - at, TimeSpan(90min));
    EXPECT_EQ(clock->curServerTime(), FormatDateText(clock->Now()));
}

TEST_F(RConditionManagerTest, ServiceDownThenUpThroughTheAlertsRetry) {
    Fail(RouteFailure::Mode::Down);
    StartClock();
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_TRUE(game->log().Contains("www error:"));
    ASSERT_EQ(popups->commonPopups.size(), 1u);
    const auto& alert = popups->commonPopups[0];
    EXPECT_EQ(alert.target.get(), clockObj);
    EXPECT_EQ(alert.okMethod, "OnNetworkOK");
    EXPECT_EQ(alert.cancelMethod, "");
    EXPECT_EQ(alert.title, "Notice");
    EXPECT_EQ(alert.message, "No network");
    EXPECT_EQ(alert.okCaption, "OK");
    EXPECT_FALSE(alert.useClose);

    // A second failure while the alert is up opens no second one.
    clock->GetCurDateTime();
    WaitFetches();
    EXPECT_EQ(popups->commonPopups.size(), 1u);

    // OK retries; failing again opens the alert again; then the service comes back.
    ASSERT_TRUE(clock->InvokeMethod("OnNetworkOK"));
    WaitFetches();
    EXPECT_EQ(popups->commonPopups.size(), 2u);
    Fail(RouteFailure::Mode::None);
    ASSERT_TRUE(clock->InvokeMethod("OnNetworkOK"));
    WaitFetches();
    EXPECT_TRUE(clock->isSuccess());
    EXPECT_EQ(popups->commonPopups.size(), 2u);
    EXPECT_EQ(TruncateToSeconds(clock->Now()), ServerFields());
}

TEST_F(RConditionManagerTest, AnotherPopupClosingLeavesTheAlertUp) {
    Fail(RouteFailure::Mode::Down);
    StartClock();
    ASSERT_EQ(popups->commonPopups.size(), 1u);
    // Some other popup closes while the alert is still on show; two more failures follow.
    EventManager::EVENT_CLOSE_CURPOP.Raise();
    for (int i = 0; i < 2; ++i) {
        clock->GetCurDateTime();
        WaitFetches();
    }
    EXPECT_EQ(popups->commonPopups.size(), 1u);
    EXPECT_TRUE(clock->IsNetworkAlertOpen());
}

TEST_F(RConditionManagerTest, FailuresAfterASuccessAreSilentAndUnreadableAnswersFail) {
    StartClock();
    ASSERT_TRUE(clock->isSuccess());
    DateTime before = clock->Now();
    for (auto mode : {RouteFailure::Mode::Down, RouteFailure::Mode::Status500, RouteFailure::Mode::Garbage}) {
        Fail(mode);
        clock->GetCurDateTime();
        WaitFetches();
    }
    EXPECT_TRUE(clock->isSuccess());
    EXPECT_TRUE(popups->commonPopups.empty());
    EXPECT_GE(clock->Now(), before);

    // The same answers before any success count as failures.
    popups->commonPopups.clear();
    clock->mIsSuccess = false;
    clock->GetCurDateTime();
    WaitFetches();
    EXPECT_EQ(popups->commonPopups.size(), 1u);
}

TEST_F(RConditionManagerTest, PauseAndResume) {
    StartClock();
    ASSERT_TRUE(clock->isSuccess());
    Fail(RouteFailure::Mode::Down);
    engine().SetPaused(true);
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_TRUE(clock->mIsBackground);
    DateTime paused = clock->Now();
    game->wallClock().Advance(10min);
    engine().SetPaused(false);
    EXPECT_FALSE(clock->mIsBackground);
    WaitFetches();
    // The alert opens on return while Now still runs on from the first success.
    EXPECT_EQ(popups->commonPopups.size(), 1u);
    EXPECT_FALSE(clock->isSuccess());
    EXPECT_GE(clock->Now() - paused, TimeSpan(10min));
    Fail(RouteFailure::Mode::None);
    engine().SetPaused(true);
    engine().SetPaused(false);
    WaitFetches();
    EXPECT_TRUE(clock->isSuccess());
}

TEST_F(RConditionManagerTest, DifferencesToDateTexts) {
    StartClock();
    DateTime now = TruncateToSeconds(clock->Now());
    EXPECT_EQ(clock->GetDifferenceTme(FormatDateText(AddDays(now, -1))), kOneDay);
    EXPECT_EQ(clock->GetDifferenceTme(AddHours(now, -23)), TimeSpan(23h));
    WaitFetches();
    EXPECT_GE(clock->GetDifferenceTme(std::string(kMinDateText)), TimeSpan(kOneDay * 365 * 2000));
    EXPECT_EQ(ParseDateText(clock->GetCurDateTime()), TruncateToSeconds(clock->Now()));
    WaitFetches();
}

// In the whole game the alert is a real popup: closed without its OK, by the back key, it ends
// the one-alert rule, so the next failure opens it again.
TEST(RConditionManagerInTheGame, TheAlertClosedByTheBackKeyOpensAgainOnTheNextFailure) {
    test::PopupGame g;
    ASSERT_TRUE(g.Boot());
    RConditionManager& clock = *g.root().conditionManager;
    ASSERT_TRUE(clock.isSuccess());
    g.booted().http().On(RConditionManager::kServerTimePath, [](test::FakeHttpRequest& r, size_t) { r.Fail("down"); });
    const size_t asked = g.popups().commonPopups.size();
    // Back from the background, the fetch fails and the alert opens.
    auto failAgain = [&] {
        g.engine().SetPaused(true);
        g.engine().SetPaused(false);
        return g.game().RunUntil([&] { return clock.FetchingCount() == 0; }, 1e9, 120);
    };
    ASSERT_TRUE(failAgain());
    ASSERT_EQ(g.popups().commonPopups.size(), asked + 1);
    ASSERT_TRUE(clock.IsNetworkAlertOpen());
    ASSERT_EQ(g.popups().GetCurPopupCount(), 1);

    g.game().PressBack();
    ASSERT_TRUE(g.game().RunUntil([&] { return g.popups().GetCurPopupCount() == 0; }, 1e9, 120));
    EXPECT_FALSE(clock.IsNetworkAlertOpen());
    ASSERT_TRUE(failAgain());
    EXPECT_EQ(g.popups().commonPopups.size(), asked + 2);
    EXPECT_TRUE(clock.IsNetworkAlertOpen());
}

// Start-up days and display counters, with the server answering at once through the fake client.
class RConditionManagerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::FakeHttpClient::Install(game.engine()).On(RConditionManager::kServerTimePath, [this](test::FakeHttpRequest& r, size_t) {
            r.Answer(200, test::ServerTimeBody(serverTime));
        });
        root = game.engine().CreateObject("GameBase");
        data = root->AddComponent<DataManager>();
    }
    RConditionManager* Start() {
        auto* clock = root->AddComponent<RConditionManager>();
        game.RunFrames(1);
        return clock;
    }
    std::string Stored(const std::string& key) { return data->GetData(key, "absent"); }

    test::TestGame game;
    GameObject* root = nullptr;
    DataManager* data = nullptr;
    std::string serverTime = "03/05/2024 12:00:00";  // what the server answers
};

TEST_F(RConditionManagerStoreTest, AttendanceCountAtStart) {
    struct Case {
        const char* finalDate;  // nullptr: absent
        const char* count;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "0"},
        {"03/04/2024 13:00:00", "4", "4"},  // 23 hours before, on the previous day
        {"03/04/2024 12:00:00", "4", "5"},  // 24 hours
        {"02/24/2024 12:00:00", "4", "5"},  // 10 days still count once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finalDate ? c.finalDate : "absent");
        if (c.finalDate) data->SaveCurData("FinalDate", c.finalDate);
        if (c.count) data->SaveCurData("AttendanceCount", c.count);
        auto* clock = Start();
        EXPECT_TRUE(clock->isSuccess());
        EXPECT_EQ(Stored("AttendanceCount"), c.expected);
        EXPECT_EQ(clock->attendCount(), std::stoi(c.expected));
        EXPECT_EQ(clock->isPastOneDayMore(0), !c.count || std::string(c.expected) != c.count);
        Destroy(clock);
        game.RunFrames(1);
    }
}

// A time the server cannot have is a failed fetch: Now stays the device's (or the last
// success's) time, and what is written as the last run reads back as a date. What the time is
// held against is the device's clock and the last server time the device confirmed, never a
// date the game wrote itself.
TEST_F(RConditionManagerStoreTest, AServerTimeThatCannotBeRightIsRefused) {
    const DateTime device = game.wallClock().Now();  // 12/18/2026 09:00:00
    struct Case {
        const char* answer;
        DateTime device;
        const char* finalDate;  // nullptr: as the case before left it
        bool taken;
    };
    const DateTime reset = MakeDateTime(1980, 1, 1);
    const Case cases[] = {
        {"12/31/9999 23:59:59", device, nullptr, false},
        {"9999-12-31 23:59:59", device, "12/17/2026 21:00:00", false},
        {"01/01/2400 00:00:00", device, nullptr, false},
        {"12/18/2006 09:00:00", device, "12/17/2026 21:00:00", false},
        {"12/18/2029 09:00:00", device, nullptr, true},  // a device clock years behind
        // The last run's time came from that answer: it vouches for nothing further on.
        {"12/18/2033 09:00:00", device, nullptr, false},
        // A device clock reset to 1980 with no honest time known yet.
        {"12/18/2026 09:00:00", reset, "12/17/2026 21:00:00", false},
        {"12/18/2026 09:00:00", device, nullptr, true},  // the device confirms it
        // Reset again: the time the device confirmed holds the honest answer.
        {"12/18/2026 10:00:00", reset, nullptr, true},
        {"01/01/2040 00:00:00", reset, "12/17/2026 21:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        game.wallClock().Set(c.device);
        if (c.finalDate) data->SaveCurData("FinalDate", c.finalDate);
        serverTime = c.answer;
        auto* clock = Start();
        EXPECT_EQ(clock->isSuccess(), c.taken);
        EXPECT_EQ(TruncateToSeconds(clock->Now()), c.taken ? *ParseDateText(c.answer) : TruncateToSeconds(c.device));
        EXPECT_EQ(game.log().Contains("cannot be right"), !c.taken);
        data->conditionData = clock;
        data->WriteSaveDatas();
        EXPECT_TRUE(ParseDateText(Stored("FinalDate"))) << Stored("FinalDate");
        Destroy(clock);
        game.RunFrames(1);
        game.log().Clear();
    }
}

// The far-future answer of a hostile server gains no start-up day, neither at once nor at the
// next honest start an hour later.
TEST_F(RConditionManagerStoreTest, AFarFutureAnswerGainsNoAttendanceDay) {
    data->SaveCurData("FinalDate", FormatDateText(AddHours(game.wallClock().Now(), -1)));
    data->SaveCurData("AttendanceCount", "4");
    serverTime = "12/31/9999 23:59:59";
    auto* clock = Start();
    EXPECT_EQ(Stored("AttendanceCount"), "4");
    data->conditionData = clock;
    data->WriteSaveDatas();
    Destroy(clock);
    game.RunFrames(1);

    game.wallClock().Advance(std::chrono::hours(1));
    serverTime = FormatDateText(game.wallClock().Now());
    clock = Start();
    EXPECT_TRUE(clock->isSuccess());
    EXPECT_EQ(Stored("AttendanceCount"), "4");
}

// A server walked four years ahead at each start: only the first step is within reach of
// the device's clock, so it pays one start-up day at most; the honest time that comes back
// brings the dates written from the false one back to it, so no day's reward stays locked.
TEST_F(RConditionManagerStoreTest, AServerWalkedAheadGainsADayAtMostAndItsDatesComeBack) {
    auto* deadlines = root->AddComponent<TimeCheckManager>();
    const DateTime today = game.wallClock().Now();  // 12/18/2026 09:00:00
    auto run = [&](const std::string& answer) {
        serverTime = answer;
        auto* clock = Start();
        data->conditionData = clock;
        // What the wait room does on a new day: the special calendar opens and marks it.
        const bool newDay = clock->isSuccess() && deadlines->IsPastLimitedDayCheck("specailAttendDay", true);
        if (newDay) deadlines->SaveLimitedDay("specailAttendDay", TimeCheckManager::eTimerType::Day, 1, true);
        data->WriteSaveDatas();
        Destroy(clock);
        game.RunFrames(1);
        game.wallClock().Advance(1h);
        return newDay;
    };
    ASSERT_TRUE(run(FormatDateText(today)));
    EXPECT_EQ(Stored("AttendanceCount"), "0");
    int paid = 0;
    for (int years = 4; years <= 16; years += 4)
        paid += run(FormatDateText(AddDays(game.wallClock().Now(), 365 * years))) ? 1 : 0;
    EXPECT_LE(paid, 1);
    EXPECT_LE(std::stoi(Stored("AttendanceCount")), 1);
    // Before: 4 days paid and the calendar locked until 2042.
    EXPECT_GE(*ParseDateText(Stored("specailAttendDay")), AddDays(today, 365 * 3));

    // The honest time, the same real day: the false dates come back to it.
    EXPECT_FALSE(run(FormatDateText(game.wallClock().Now())));
    EXPECT_EQ(Stored("specailAttendDay"), "12/18/2026 00:00:00");
    EXPECT_EQ(TruncateToSeconds(*ParseDateText(Stored("FinalDate"))),
              TruncateToSeconds(AddHours(game.wallClock().Now(), -1)));
    EXPECT_TRUE(game.log().Contains("came back to the confirmed time"));
    // The next real day the calendar opens again.
    game.wallClock().Advance(24h);
    EXPECT_TRUE(run(FormatDateText(game.wallClock().Now())));
}

// A false time that leads the device by other than whole days, ahead or behind: once the
// honest time comes, each date written from the false one lands where the honest time would
// have put it. The day mark goes back to its own day's midnight, so the real day does not
// open again; a timed offer written from a time behind ends when it should, not early.
TEST(RConditionManagerLeadTest, DatesFromAFalseLeadLandWhereTheHonestTimeWouldHavePutThem) {
    struct Case {
        int leadHours;
        bool falseDayOpens;  // the false time stands on a later day than the mark
    };
    const Case cases[] = {{79, true}, {60, true}, {72, true}, {-72, false}, {-100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lead " + std::to_string(c.leadHours) + " h");
        test::TestGame game;
        std::string serverTime;
        test::FakeHttpClient::Install(game.engine()).On(RConditionManager::kServerTimePath,
                                                        [&](test::FakeHttpRequest& r, size_t) {
                                                            r.Answer(200, test::ServerTimeBody(serverTime));
                                                        });
        GameObject* root = game.engine().CreateObject("GameBase");
        auto* data = root->AddComponent<DataManager>();
        auto* deadlines = root->AddComponent<TimeCheckManager>();
        // One start: the calendar opens on a new day and marks it; an offer of 6 hours begins.
        auto run = [&](TimeSpan lead, bool offer) {
            serverTime = FormatDateText(game.wallClock().Now() + lead);
            auto* clock = root->AddComponent<RConditionManager>();
            game.RunFrames(1);
            data->conditionData = clock;
            const bool newDay = clock->isSuccess() && deadlines->IsPastLimitedDayCheck("specailAttendDay", true);
            if (newDay) deadlines->SaveLimitedDay("specailAttendDay", TimeCheckManager::eTimerType::Day, 1, true);
            if (offer) deadlines->SaveLimitedDay("offer", TimeCheckManager::eTimerType::Hour, 6, false);
            data->WriteSaveDatas();
            Destroy(clock);
            game.RunFrames(1);
            game.wallClock().Advance(1h);
            return newDay;
        };
        ASSERT_TRUE(run(0h, false));  // 12/18/2026 09:00:00
        EXPECT_EQ(run(std::chrono::hours(c.leadHours), true), c.falseDayOpens);
        // The honest time, the same real day, an hour after the offer began.
        EXPECT_FALSE(run(0h, false)) << "the day paid twice; the mark is " << data->GetData("specailAttendDay", "");
        EXPECT_EQ(data->GetData("specailAttendDay", ""), "12/18/2026 00:00:00");
        EXPECT_EQ(data->GetData("offer", ""), "12/18/2026 16:00:00");
        EXPECT_EQ(data->GetData("AttendanceCount", ""), c.falseDayOpens ? "1" : "0");
        // The next real day the calendar opens once more.
        game.wallClock().Advance(24h);
        EXPECT_TRUE(run(0h, false));
    }
}

// Only the last value of a key counts: one written again from the device's own time (no
// server answered) is no longer moved back when an honest time comes.
TEST_F(RConditionManagerStoreTest, ADateWrittenAgainFromTheDeviceIsNotMovedBack) {
    const DateTime today = game.wallClock().Now();
    auto run = [&](const std::string& answer) {
        serverTime = answer;
        auto* clock = Start();
        data->conditionData = clock;
        data->WriteSaveDatas();
        Destroy(clock);
        game.RunFrames(1);
    };
    run(FormatDateText(AddDays(today, 365 * 4)));
    ASSERT_NE(data->GetLocalData("UnconfirmedDates", ""), "");
    // No answer, and a device clock a day ahead: the last run's time is the device's.
    game.wallClock().Set(AddDays(today, 1));
    run("no time");
    EXPECT_EQ(data->GetLocalData("UnconfirmedDates", ""), "");
    // The honest time: the last run's time stays the device's, so no day is counted twice.
    game.wallClock().Set(today);
    run(FormatDateText(today));
    EXPECT_EQ(Stored("AttendanceCount"), "0");
}

// Setting the device's clock back during a run moves neither Now nor the time written as the
// last run's: the next honest start on the same real day counts no new day.
TEST_F(RConditionManagerStoreTest, SettingTheDeviceClockBackMovesNothing) {
    serverTime = FormatDateText(game.wallClock().Now());
    auto* clock = Start();
    ASSERT_TRUE(clock->isSuccess());
    EXPECT_EQ(Stored("AttendanceCount"), "0");
    const DateTime now = clock->Now();
    game.wallClock().Set(AddDays(game.wallClock().Now(), -2));
    EXPECT_EQ(clock->Now(), now);
    game.wallClock().Advance(30min);
    EXPECT_EQ(clock->Now(), now + TimeSpan(30min));
    data->conditionData = clock;
    data->WriteSaveDatas();
    EXPECT_EQ(Stored("FinalDate"), FormatDateText(now + TimeSpan(30min)));
    Destroy(clock);
    game.RunFrames(1);

    game.wallClock().Set(AddDays(game.wallClock().Now(), 2));
    serverTime = FormatDateText(game.wallClock().Now());
    clock = Start();
    ASSERT_TRUE(clock->isSuccess());
    EXPECT_EQ(Stored("AttendanceCount"), "0");
}

TEST_F(RConditionManagerStoreTest, DisplayConditions) {
    using C = CommonDefine::eCondition;
    auto* clock = Start();
    clock->UpdateCondition(C::ShowCount, "EventPop");
    clock->UpdateCondition(C::ShowCount, "EventPop");
    clock->UpdateCondition(C::OpenCount, "EventPop");
    clock->UpdateCondition(C::Day, "EventPop");
    clock->UpdateCondition(C::CurScene, "EventPop");
    clock->UpdateCondition(C::Undefine, "EventPop");
    EXPECT_EQ(Stored("ShowCountEventPop"), "2");
    EXPECT_EQ(Stored("OpenCountEventPop"), "1");
    EXPECT_EQ(Stored("DayEventPop"), "03/05/2024 12:00:00");
    EXPECT_EQ(Stored("CurSceneEventPop"), "absent");
    EXPECT_EQ(Stored("UndefineEventPop"), "absent");
    // The save store keeps the clock's time as the last shutdown.
    data->conditionData = clock;
    data->WriteSaveDatas();
    EXPECT_EQ(Stored("FinalDate"), clock->curServerTime());
}

}  // namespace
}  // namespace hl
