// RConditionManager: the server-corrected clock. Now is the server's time at the last
// successful fetch of "/GetServerTimer" plus the time passed since, counted on a clock nobody
// sets (WallClock::Elapsed), so setting the device's clock back or ahead moves nothing; before
// the first success (and its times at year 1) it is the device's own time.
//
// Rules:
// - A fetch is a step of this component: GET on the setting "service.billingBaseUrl" +
//   "/GetServerTimer" through the engine's HttpClient service. The answer is a short JSON
//   object: a longer body (kMaxAnswerBytes) is refused as it arrives, and the whole request
//   has the time limit "net.clockTimeoutSeconds" (10 s by default), so a server that drips
//   its answer still ends the fetch, as a failure.
// - While no fetch has succeeded since start or the last pause, a failed fetch opens the
//   network alert through the NetworkAlert service (OK: "OnNetworkOK", a new fetch). Only one alert is open at a time: a fetch
//   that fails while it is up opens no second one; the rule ends when the alert itself closes,
//   not when some other popup does. After a success failures are silent.
// - A server time that cannot be right (ServerTimeCanBeRight: years from the device's clock
//   and from the last server time the device confirmed, or too late to be written as a date
//   text for long) is a failed fetch, with its alert. Dates the game wrote itself (the last
//   run's time) prove nothing: they came from an answer that may have been false.
// - A server time within kDeviceAgreement of the device's clock is confirmed by it and kept
//   on the device (kConfirmedTime). While the clock runs on a time the device did not
//   confirm, ahead of it or behind, each date written from Now is noted with how far it
//   stands from the date the device's time would have given (NoteDateWritten, device-only
//   kDatesAhead): the time's lead for a time, whole days for a day mark (the lead's
//   calendar days, since a mark is cut to its midnight). When a confirmed time comes, each
//   noted date is moved by that much, so it lands where the honest time would have put it:
//   a false time ahead locks no day away nor pays one twice, one behind ends no offer early.
// - Going to the background clears isSuccess; coming back starts a fetch.
// - At start, after the first fetch has ended, "AttendanceCount" grows by one when "FinalDate"
//   (the last shutdown) lies 24 hours or more in the past; the first start stores "0".
// - Main thread only; fetches interleave only at their waits.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class RConditionManager : public ComponentT<RConditionManager> {
public:
    static constexpr const char* kServerTimePath = "/GetServerTimer";
    // The answer is a few dozen bytes; room for a server that adds members, not for a flood.
    static constexpr int64_t kMaxAnswerBytes = 64 * 1024;
    static constexpr const char* kTimeoutSetting = "net.clockTimeoutSeconds";
    static constexpr double kTimeoutDefault = 10;
    // How far a server's time may stand from the device's for the device to confirm it: the
    // zones of the two and a clock that runs slow.
    static constexpr TimeSpan kDeviceAgreement = std::chrono::hours(48);
    // Device-only: the last server time the device's clock confirmed.
    static inline const SaveKey<std::string> kConfirmedTime{"ServerTimeConfirmed", ""};
    // Device-only: the dates written while the clock ran on a time the device did not confirm,
    // one a line: "SECONDS KEY", the seconds that time stood ahead of the device's clock.
    static inline const SaveKey<std::string> kDatesAhead{"UnconfirmedDates", ""};

    RConditionManager();

    bool mIsSuccess = false;
    bool mIsBackground = false;
    DateTime mServerTime = MinDateTime();
    DateTime mLocalTime = MinDateTime();

    DateTime Now() const;
    bool isSuccess() const { return mIsSuccess; }
    // Now as a date text ("MM/dd/yyyy HH:mm:ss").
    std::string curServerTime() const { return FormatDateText(Now()); }
    // Starts a fetch (without waiting for it) and returns Now in the long form.
    std::string GetCurDateTime();
    // The current time (GetCurDateTime read back, so a fetch starts) minus the date.
    TimeSpan GetDifferenceTme(DateTime date);
    // Now cut to whole seconds minus the date text; starts no fetch. A text that is no date
    // counts as the earliest date, with an error line.
    TimeSpan GetDifferenceTme(const std::string& date) const;
    // "AttendanceCount" as a number; -1 when absent.
    int attendCount() const;
    // Whether "FinalDate" lies a whole day (24 hours) or more in the past; starts a fetch.
    bool isPastOneDayMore(int _checkDay);
    // Counts a popup's display condition under its name + _prefKey: Day stores Now (and starts
    // a fetch), AttendanceCount/ShowCount/OpenCount add one, the others do nothing.
    void UpdateCondition(CommonDefine::eCondition _condition, const std::string& _prefKey);
    // A popup's condition record: the condition's name followed by the popup's key.
    static SaveKey<std::string> ConditionKey(CommonDefine::eCondition _condition, const std::string& _prefKey);
    // The days the game was started on (-1 before the first) and the last run's time.
    static inline const SaveKey<std::string> kAttendanceCount{
        std::string(EnumName(CommonDefine::eCondition::AttendanceCount)), "-1"};
    static inline const SaveKey<std::string> kFinalDate{std::string(EnumName(CommonDefine::eFinalSaveData::FinalDate)),
                                                        kMinDateText};
    // The network alert's OK.
    void OnNetworkOK();
    // Starts one fetch.
    void StartFetch();
    // A server's time is taken: Now runs on from it (a fetch's success; a test's time).
    void TakeServerTime(DateTime serverTime);
    // A date from Now was written under the key: noted while the time is unconfirmed.
    void NoteDateWritten(const std::string& key) { NoteDateWritten(key, Lead()); }
    // The same for a date that stands `off` from the one the device's time would have given.
    void NoteDateWritten(const std::string& key, TimeSpan off);
    // How far the time Now runs on stands ahead of the device's (in whole minutes); zero
    // once a confirmed time was taken. Now - Lead() is the time the device vouches for.
    TimeSpan Lead() const;

    bool IsNetworkAlertOpen() const { return m_AlertOpen; }
    // Fetches under way.
    int FetchingCount() const { return m_Fetching; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    Step StartUp();
    Step FetchServerTime();
    DateTime FinalDate() const;
    // What a server's time is held against: the device's clock and the last server time it
    // confirmed (Now, when this run's time is one).
    std::vector<DateTime> KnownTimes() const;
    // The noted dates move to where the confirmed time would have put them.
    void BringBackDatesAhead();
    void FetchEnded();
    void OpenNetworkAlert();
    void OnPopupClosed();

    std::chrono::microseconds m_ElapsedAtFetch{0};  // WallClock::Elapsed at the taken answer
    bool m_Confirmed = false;
    TimeSpan m_Lead{0};  // the taken time minus the device's clock, when unconfirmed
    bool m_AlertOpen = false;
    Ref<GameObject> m_Alert;  // the alert copy's object, when the popup manager made one
    int m_Fetching = 0;
};

// The root's clock, else one standing in the scene (a test without the root); nullptr without.
RConditionManager* FindClock();
// Notes a date from Now written under the key, on that clock (nothing without one).
void NoteClockDate(const std::string& key);

}  // namespace hl
