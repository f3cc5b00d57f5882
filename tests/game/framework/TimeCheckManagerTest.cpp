// The deadline service on the save store and the clock, at the edges of a day.
#include "game/framework/clock/TimeCheckManager.h"

#include <gtest/gtest.h>

#include "game/framework/clock/RConditionManager.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// Puts the save store, the clock and the deadline service on one root object, with a clock that
// knows no server time until SyncAt gives it one. Tests choose the moment with SyncAt, act through
// deadlines, and read what was written through Stored.
class TimeCheckManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock's fetches fail until a test synchronizes it by hand.
        test::FakeHttpClient::Install(game.engine()).OnEvery([](test::FakeHttpRequest& r, size_t) {
            // Failing each request keeps the clock from synchronizing by itself, so a time set by
            // SyncAt is not replaced by a fetched one.
            r.Fail("Couldn't connect to server");
        });
        GameObject* root = game.engine().CreateObject("GameBase");
        data = root->AddComponent<DataManager>();
        clock = root->AddComponent<RConditionManager>();
        deadlines = root->AddComponent<TimeCheckManager>();
        game.RunFrames(1);
    }
    // The server says it is `text` now.
    void SyncAt(const char* text) {
        // The text must be a valid date, because the parse result is dereferenced without a check.
        clock->TakeServerTime(*ParseDateText(text));
    }
    // A key that was never written reads as "absent", which keeps it apart from a key that was
    // saved with an empty text.
    std::string Stored(const std::string& key) { return data->GetData(key, "absent"); }

    test::TestGame game;
    DataManager* data = nullptr;
    RConditionManager* clock = nullptr;
    TimeCheckManager* deadlines = nullptr;
};

// Without a synchronized clock no deadline counts as past, not even one from the year 2000, and
// the saving calls leave the store as it was.
TEST_F(TimeCheckManagerTest, NothingBeforeTheFirstFetch) {
    ASSERT_FALSE(clock->isSuccess());
    data->SaveCurData("old", "01/01/2000 00:00:00");
    // The explicit std::string picks the overload that takes a key; the one that takes a DateTime
    // is tried two lines below.
    EXPECT_FALSE(deadlines->IsPastLimitedDay(std::string("old"), true));
    // The same query on a missing key answers true once the clock is synchronized, so the false
    // here comes from the clock and not from the key.
    EXPECT_FALSE(deadlines->IsPastLimitedDayCheck("never", true));
    EXPECT_FALSE(deadlines->IsPastLimitedDay(*ParseDateText("01/01/2000"), true));
    EXPECT_FALSE(deadlines->IsSavedLimitedDay("old"));
    deadlines->SaveLimitedDay("old", TimeCheckManager::eTimerType::Day, 1, true);
    deadlines->SaveCurTime("stamp");
    EXPECT_EQ(Stored("old"), "01/01/2000 00:00:00");
    EXPECT_EQ(Stored("stamp"), "absent");
    // With no server time the current date is the engine's wall clock.
    EXPECT_EQ(deadlines->GetCurDate(), game.engine().wallClock().Now());
}

// A deadline lasts to the end of the calendar day it is stored on, whatever its time of day, and
// is past from the next midnight. The midnight flag only cuts the stored time to 00:00:00.
TEST_F(TimeCheckManagerTest, DeadlinesAtTheEdgesOfADay) {
    struct Case {
        const char* savedAt;
        TimeCheckManager::eTimerType type;
        int add;
        bool midnight;
        const char* stored;
        const char* lastNotPast;  // tested with the same midnight base
        const char* firstPast;
    };
    using T = TimeCheckManager::eTimerType;
    // Days count the current one, so n days store today plus n - 1: 16 days from 03/05 give 03/20,
    // past from 03/21. Hours and minutes are added in full: 22:00 plus 3 hours is 01:00 on 03/06,
    // which then lasts through that whole day. MAXCOUNT adds nothing, so its 9 has no effect.
    const Case cases[] = {
        {"03/05/2024 23:59:00", T::Day, 1, true, "03/05/2024 00:00:00", "03/05/2024 23:59:59", "03/06/2024 00:00:00"},
        {"03/05/2024 10:00:00", T::Day, 16, true, "03/20/2024 00:00:00", "03/20/2024 23:59:59", "03/21/2024 00:00:00"},
        {"03/05/2024 22:00:00", T::Hour, 3, false, "03/06/2024 01:00:00", "03/06/2024 23:59:59", "03/07/2024 00:00:00"},
        {"03/05/2024 15:00:00", T::Day, 1, false, "03/05/2024 15:00:00", "03/05/2024 23:59:59", "03/06/2024 00:00:00"},
        {"03/05/2024 23:59:30", T::Minutes, 1, false, "03/06/2024 00:00:30", "03/06/2024 23:59:59",
         "03/07/2024 00:00:00"},
        {"03/05/2024 15:00:00", T::MAXCOUNT, 9, true, "03/05/2024 00:00:00", "03/05/2024 23:59:59",
         "03/06/2024 00:00:00"},
    };
    // The cases share the key "limit", so each save must replace the one before. The two moments
    // tested lie one second apart, which pins the change to midnight exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedAt);
        SyncAt(c.savedAt);
        deadlines->SaveLimitedDay("limit", c.type, c.add, c.midnight);
        EXPECT_EQ(Stored("limit"), c.stored);
        SyncAt(c.lastNotPast);
        EXPECT_FALSE(deadlines->IsPastLimitedDay(std::string("limit"), c.midnight));
        EXPECT_FALSE(deadlines->IsPastLimitedDayCheck("limit", c.midnight));
        SyncAt(c.firstPast);
        EXPECT_TRUE(deadlines->IsPastLimitedDay(std::string("limit"), c.midnight));
        EXPECT_TRUE(deadlines->IsPastLimitedDayCheck("limit", c.midnight));
        EXPECT_TRUE(deadlines->IsSavedLimitedDay("limit"));
    }
    // A zero-day deadline is yesterday: past at once.
    SyncAt("03/05/2024 12:00:00");
    // By the same count, zero days is today plus 0 - 1, so 03/05 stores 03/04.
    deadlines->SaveLimitedDay("zero", T::Day, 0, true);
    EXPECT_EQ(Stored("zero"), "03/04/2024 00:00:00");
    EXPECT_TRUE(deadlines->IsPastLimitedDay(std::string("zero"), true));
}

TEST_F(TimeCheckManagerTest, MissingEmptyAndBrokenKeys) {
    SyncAt("03/05/2024 12:34:56");
    DateTime now = deadlines->GetCurDate();
    // Never written.
    EXPECT_FALSE(deadlines->IsPastLimitedDay(std::string("none"), true));
    EXPECT_FALSE(deadlines->IsPastLimitedDay(std::string("none"), false));
    // Here the two queries part: a key that was never written is not past for IsPastLimitedDay but
    // is past for IsPastLimitedDayCheck. For written keys they agree.
    EXPECT_TRUE(deadlines->IsPastLimitedDayCheck("none", true));
    EXPECT_FALSE(deadlines->IsSavedLimitedDay("none"));
    EXPECT_FALSE(deadlines->IsAlreadySaveDate("none"));
    EXPECT_EQ(deadlines->GetSaveTime("none"), AddDays(now, -1));
    TimeSpan remain = deadlines->GetRemainEventTime("none");
    // A missing event ends now, so the rest is zero or slightly below it; the second of slack
    // covers time passing between the calls.
    EXPECT_TRUE(remain > -1s && remain <= 0s);
    TimeSpan gone = deadlines->GetRemainLastDayTime("none");
    // This span runs from the saved time to now, the other way round from the one above, so its
    // slack lies on the positive side.
    EXPECT_TRUE(gone >= 0s && gone < 1s);
    // Cleared.
    data->SaveCurData("cleared", "");
    // An empty value is not treated like a missing key: both queries call it past, though it does
    // not count as saved.
    EXPECT_TRUE(deadlines->IsPastLimitedDay(std::string("cleared"), true));
    EXPECT_TRUE(deadlines->IsPastLimitedDayCheck("cleared", false));
    EXPECT_FALSE(deadlines->IsSavedLimitedDay("cleared"));
    // Broken: an error line, and not past.
    data->SaveCurData("broken", "soon");
    EXPECT_FALSE(deadlines->IsPastLimitedDay(std::string("broken"), true));
    EXPECT_TRUE(game.log().Contains("TimeCheckManager: the value of [broken] is no date"));
    // Stamps and spans.
    deadlines->SaveCurTime("stamp");
    EXPECT_EQ(Stored("stamp"), "03/05/2024 12:34:56");
    data->SaveCurData("sale", FormatDateText(AddHours(now, 2)));
    // The date goes through text and back without loss because the clock was set to a whole
    // second, so an exact two hours can be expected.
    EXPECT_EQ(deadlines->GetRemainEventTime("sale"), TimeSpan(2h));
    EXPECT_EQ(deadlines->GetRemainLastDayTime("stamp"), TimeSpan(0s));
    // The span is today minus the given date, so a date three days back gives plus 72 hours.
    EXPECT_EQ(deadlines->GetDifferenceToToday(AddDays(now, -3)), TimeSpan(72h));
    // A pause ends the synchronization until the next success.
    game.engine().SetPaused(true);
    // The same call answered true earlier in this test; it is false now because an unsynchronized
    // clock lets nothing be past.
    EXPECT_FALSE(deadlines->IsPastLimitedDayCheck("none", true));
    game.engine().SetPaused(false);
}

}  // namespace
}  // namespace hl
