// The server-corrected clock: fetches, Now, and the network alert.
#include "game/framework/clock/RConditionManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/clock/NetworkAlert.h"
#include "game/framework/clock/ServerTimeAnswer.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/ValueText.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/root/GameBase.h"

namespace hl {

// Keeps a time base taken from the server and derives the current time from it, falling back on
// the device's clock until a first answer. A fetch runs as a step: an answer that passes the
// plausibility check becomes the new base, and whichever way the step ends, the same closing code
// decides whether the player sees the network alert. A base close to the device's clock is
// confirmed. While the base is unconfirmed, dates written from it are listed in the device-only
// save with their offset, and the next confirmed base moves them back. The attendance count and
// condition records build on this time.
RConditionManager::RConditionManager() { RegisterMethod("OnNetworkOK", &RConditionManager::OnNetworkOK); }

// The base and the Elapsed reading must come from the same moment, which is why TakeServerTime
// sets both. With a base of 12:00:00 taken at Elapsed 100 s, a call at Elapsed 160 s gives
// 12:01:00.
DateTime RConditionManager::Now() const {
    const WallClock& device = Engine::Current().wallClock();
    if (mServerTime == MinDateTime()) return device.Now();
    return mServerTime + (device.Elapsed() - m_ElapsedAtFetch);
}

std::string RConditionManager::GetCurDateTime() {
    StartFetch();
    return FormatLongDateText(Now());
}

// The round trip through text cuts the current time to whole seconds, and the fallback cuts it the
// same way; the date passed in keeps its fraction.
TimeSpan RConditionManager::GetDifferenceTme(DateTime date) {
    auto now = ParseDateText(GetCurDateTime());
    return (now ? *now : TruncateToSeconds(Now())) - date;
}

TimeSpan RConditionManager::GetDifferenceTme(const std::string& date) const {
    auto then = ParseDateText(date);
    if (!then) Log::Error("RConditionManager: not a date text [" + date + "]");
    return TruncateToSeconds(Now()) - (then ? *then : MinDateTime());
}

void RConditionManager::OnNetworkOK() {
    m_AlertOpen = false;  // OK closes the alert
    StartFetch();
}

// Each call starts its own step, even while another fetch is under way; m_Fetching counts them.
void RConditionManager::StartFetch() {
    if (IsLive()) StartStep(FetchServerTime());
}

void RConditionManager::Start() {
    if (IsLive()) StartStep(StartUp());
}

// With a stored count of 4 and a FinalDate 25 hours back, 5 is written; at 23 hours the 4 stays.
// On a first start the fallback count of -1 becomes 0.
Step RConditionManager::StartUp() {
    // The day check needs the server's time, so it waits for the fetch to end. A failed fetch does
    // not stop the step: the check then runs on whatever Now gives, at first the device's time.
    co_await FetchServerTime();
    SaveStore* store = FindSaveStore();
    if (!store) co_return;
    int count = attendCount();
    if (GetDifferenceTme(FinalDate()) >= kOneDay)
        store->Write(kAttendanceCount, std::to_string(count + 1));
}

DateTime RConditionManager::FinalDate() const {
    SaveStore* store = FindSaveStore();
    std::string text = store ? store->Read(kFinalDate) : kFinalDate.fallback;
    auto date = ParseDateText(text);
    if (!date) Log::Error("RConditionManager: FinalDate is no date [" + text + "]");
    return date.value_or(MinDateTime());
}

// A new answer needs to lie near only one of these times. A running time that is unconfirmed is
// left out, so that one false answer cannot vouch for the next.
std::vector<DateTime> RConditionManager::KnownTimes() const {
    std::vector<DateTime> known{Engine::Current().wallClock().Now()};
    if (mServerTime != MinDateTime() && m_Confirmed) known.push_back(Now());
    SaveStore* store = FindSaveStore();
    auto confirmed = store ? ParseDateText(store->ReadLocal(kConfirmedTime)) : std::nullopt;
    if (confirmed) known.push_back(*confirmed);
    return known;
}

// The base, its Elapsed reading and the confirmed state are set before BringBackDatesAhead runs.
// An unconfirmed time stops before the save is touched, so the last confirmed time and the noted
// dates stay as they were.
void RConditionManager::TakeServerTime(DateTime serverTime) {
    const WallClock& device = Engine::Current().wallClock();
    mServerTime = serverTime;
    mLocalTime = device.Now();
    m_ElapsedAtFetch = device.Elapsed();
    mIsSuccess = true;
    const TimeSpan lead = serverTime - mLocalTime;
    // Both directions are checked and the limit itself counts: a server 48 hours ahead is
    // confirmed and its lead becomes zero, one 49 hours ahead is not and m_Lead keeps the 49
    // hours.
    m_Confirmed = lead <= kDeviceAgreement && -lead <= kDeviceAgreement;
    m_Lead = m_Confirmed ? TimeSpan{0} : lead;
    if (!m_Confirmed) return;
    if (SaveStore* store = FindSaveStore()) store->WriteLocal(kConfirmedTime, FormatDateText(serverTime));
    BringBackDatesAhead();
}

namespace {
// The noted dates: key -> the seconds the time they came from stood ahead of the device.
std::vector<std::pair<std::string, int64_t>> ReadDatesAhead(const std::string& text) {
    std::vector<std::pair<std::string, int64_t>> noted;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // Moved on before the line is judged, since the continue below would otherwise read the
        // same line forever.
        at = end + 1;
        const size_t space = line.find(' ');
        int64_t seconds = 0;
        std::string why;
        // Only the first space separates, so "3600 my key" gives the key "my key" with 3600
        // seconds. A line without a space or with an unreadable number is dropped.
        if (space == std::string::npos || !ParseValue(line.substr(0, space), seconds, why)) continue;
        noted.emplace_back(line.substr(space + 1), seconds);
    }
    return noted;
}

std::string WriteDatesAhead(const std::vector<std::pair<std::string, int64_t>>& noted) {
    std::string text;
    for (const auto& [key, seconds] : noted) text += std::to_string(seconds) + " " + key + "\n";
    return text;
}
}  // namespace

TimeSpan RConditionManager::Lead() const {
    // Before any server time Now is the device's own time, so there is no lead either.
    if (mServerTime == MinDateTime() || m_Confirmed) return TimeSpan{0};
    // In whole minutes: the fetch's own delay is no part of how far the time was set off.
    return std::chrono::round<std::chrono::minutes>(m_Lead);
}

void RConditionManager::NoteDateWritten(const std::string& key, TimeSpan off) {
    SaveStore* store = FindSaveStore();
    if (!store || key.empty()) return;
    auto noted = ReadDatesAhead(store->ReadLocal(kDatesAhead));
    // The size shows whether an old note was removed. That removal has to be saved even when the
    // new date comes from a confirmed time, or the next BringBackDatesAhead would move a date that
    // is already right.
    const size_t before = noted.size();
    // A key written again keeps only what its last value came from.
    std::erase_if(noted, [&](const auto& n) { return n.first == key; });
    const bool fromUnconfirmed = mServerTime != MinDateTime() && !m_Confirmed;
    // A date standing three days ahead is noted with 259200 seconds; one from a time behind the
    // device gets a negative number.
    if (fromUnconfirmed) noted.emplace_back(key, std::chrono::round<std::chrono::seconds>(off).count());
    if (fromUnconfirmed || noted.size() != before) store->WriteLocal(kDatesAhead, WriteDatesAhead(noted));
}

// Runs only from TakeServerTime, once the new time is confirmed. It writes the dates straight to
// the store, without noting them again.
void RConditionManager::BringBackDatesAhead() {
    SaveStore* store = FindSaveStore();
    if (!store) return;
    const auto noted = ReadDatesAhead(store->ReadLocal(kDatesAhead));
    if (noted.empty()) return;
    int moved = 0;
    for (const auto& [name, seconds] : noted) {
        const SaveKey<std::string> key{name, ""};
        const std::string text = store->Read(key);
        const auto date = ParseDateText(text);
        // Behind the true time as well: a deadline written from a time behind ends late enough.
        if (!date || seconds == 0) continue;
        // A date noted with 259200 seconds that reads January 10 goes back to January 7; a
        // negative number moves it forward.
        const DateTime back = *date - std::chrono::seconds(seconds);
        // A comma marks the long form, so each record is written back in the form it was found in.
        store->Write(key, text.find(',') != std::string::npos ? FormatLongDateText(back) : FormatDateText(back));
        ++moved;
    }
    // Cleared after the moves, so that the next confirmed time does not shift the same dates
    // again. Notes skipped above are dropped too.
    store->WriteLocal(kDatesAhead, "");
    if (moved > 0)
        Log::Info("RConditionManager: " + std::to_string(moved) +
                  " dates written from a server time the device did not confirm came back to the confirmed time");
}

int RConditionManager::attendCount() const {
    SaveStore* store = FindSaveStore();
    std::string text = store ? store->Read(kAttendanceCount) : kAttendanceCount.fallback;
    int value = -1;
    std::string why;
    if (!ParseValue(text, value, why)) Log::Error("RConditionManager: AttendanceCount is no number [" + text + "]");
    return value;
}

// Measures elapsed hours, not a change of date: from 23:00 to 01:00 the next day is not past.
bool RConditionManager::isPastOneDayMore(int) { return GetDifferenceTme(FinalDate()) >= kOneDay; }

RConditionManager* FindClock() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->conditionManager) return root->conditionManager.get();
    return Engine::Current().FindObjectOfType<RConditionManager>();
}

void NoteClockDate(const std::string& key) {
    if (RConditionManager* clock = FindClock()) clock->NoteDateWritten(key);
}

// The fallback "0" lets a counter that was never stored become 1 on its first update.
SaveKey<std::string> RConditionManager::ConditionKey(CommonDefine::eCondition _condition, const std::string& _prefKey) {
    return {std::string(EnumName(_condition)) + _prefKey, "0"};
}

void RConditionManager::UpdateCondition(CommonDefine::eCondition _condition, const std::string& _prefKey) {
    SaveStore* store = FindSaveStore();
    if (!store) return;
    const SaveKey<std::string> key = ConditionKey(_condition, _prefKey);
    switch (_condition) {
    case CommonDefine::eCondition::Day:
        // The fetch is not waited for; the record takes the time the clock has now.
        StartFetch();
        store->Write(key, curServerTime());
        // The value came from Now, so it must be noted in case that time is unconfirmed.
        NoteDateWritten(key.name);
        break;
    case CommonDefine::eCondition::AttendanceCount:
    case CommonDefine::eCondition::ShowCount:
    case CommonDefine::eCondition::OpenCount: {
        int count = 0;
        std::string why;
        std::string text = store->Read(key);
        if (!ParseValue(text, count, why)) Log::Error("RConditionManager: [" + key.name + "] is no number [" + text + "]");
        store->Write(key, std::to_string(count + 1));
        break;
    }
    default: break;
    }
}

void RConditionManager::OnEnable() { EventManager::EVENT_CLOSE_CURPOP.Subscribe(this, &RConditionManager::OnPopupClosed); }

void RConditionManager::OnDisable() {
    EventManager::EVENT_CLOSE_CURPOP.Unsubscribe(this, &RConditionManager::OnPopupClosed);
}

// Only the success flag is cleared; the base stays, so Now keeps running on the server's time. A
// resume without a pause before it starts no fetch.
void RConditionManager::OnApplicationPause(bool paused) {
    if (paused) {
        mIsSuccess = false;
        mIsBackground = true;
    } else if (mIsBackground) {
        mIsBackground = false;
        StartFetch();
    }
}

Step RConditionManager::FetchServerTime() {
    // However the step ends (answered, failed, or stopped with its object), the alert rule runs.
    struct OnEnd {
        RConditionManager* self;
        ~OnEnd() { self->FetchEnded(); }
    } onEnd{this};
    // The matching decrement is in FetchEnded, which onEnd reaches on each early co_return as
    // well.
    ++m_Fetching;

    Engine& engine = Engine::Current();
    std::string url = engine.settings().GetString("service.billingBaseUrl") + kServerTimePath;
    HttpRequestOptions options;
    options.timeoutSeconds = engine.settings().GetDouble(kTimeoutSetting, kTimeoutDefault);
    options.maxBodyBytes = kMaxAnswerBytes;
    HttpRequestPtr req = InstallHttpClient(engine).Get(url, options);
    co_await WaitRequest(req);

    const HttpResponse& res = req->response();
    if (!res.ok()) {
        Log::Info("www error:" + (res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error));
        co_return;
    }
    auto serverTime = ParseServerTimeAnswer(res.body);
    if (!serverTime) co_return;
    // Taken as true, a time years off would be written as the last run's and decide the days.
    if (!ServerTimeCanBeRight(*serverTime, KnownTimes())) {
        Log::Warning("RConditionManager: the server's time " + FormatDateText(*serverTime) + " cannot be right; refused");
        co_return;
    }
    // Sets mIsSuccess before onEnd is destroyed, so FetchEnded finds a success and opens no alert.
    TakeServerTime(*serverTime);
}

// mIsSuccess belongs to the clock, not to this fetch: a failure after an earlier success stays
// quiet until a pause clears the flag.
void RConditionManager::FetchEnded() {
    --m_Fetching;
    if (!mIsSuccess) OpenNetworkAlert();
}

// Can be reached while the clock's object is being torn down, so the engine may be gone or
// shutting down. The method name given to Open must match the one registered in the constructor.
void RConditionManager::OpenNetworkAlert() {
    Engine* engine = Engine::CurrentOrNull();
    if (m_AlertOpen || !engine || engine->IsShuttingDown()) return;
    NetworkAlert* alerts = engine->GetService<NetworkAlert>();
    // Marked open before it opens: a fetch that fails while the popup opens asks for no second one.
    m_AlertOpen = true;
    std::optional<GameObject*> alert;
    if (alerts)
        alert = alerts->Open(*gameObject(), "OnNetworkOK", LocalizeText("COMMON_ALERT"),
                             LocalizeText("NETWORK_CHECK_ALERT"), LocalizeText("COMMON_OK"));
    // An empty optional means nothing was opened, so the flag is taken back and a later failure
    // can try again. A null object inside it still counts as open; then only OnNetworkOK clears
    // the flag.
    if (!alert) {
        m_AlertOpen = false;
        Log::Warning("RConditionManager: no popup manager for the network alert");
        return;
    }
    m_Alert = *alert;
}

void RConditionManager::OnPopupClosed() {
    Engine* engine = Engine::CurrentOrNull();
    NetworkAlert* alerts = engine ? engine->GetService<NetworkAlert>() : nullptr;
    GameObject* closing = alerts ? alerts->ClosingPopup() : nullptr;
    // The event comes for other popups too, hence the comparison with the alert's own object.
    if (m_Alert && closing && closing == m_Alert.get()) {
        m_AlertOpen = false;
        m_Alert = nullptr;
    }
}

}  // namespace hl
