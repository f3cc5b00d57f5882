// TimeEventManager: the check, the reward run and the confirmations of timed events.
#include "game/rewards/TimeEventManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/UrlText.h"
#include "engine/storage/PreferenceStore.h"
#include "game/rewards/CouponID.h"

namespace hl {

namespace {

constexpr const char* kCheckLog = "TimeEventManager CheckEvent_Process";
constexpr const char* kConfirmLog = "TimeEventManager ConfirmEvent_Process";

std::string BaseUrl() { return Engine::Current().settings().GetString(TimeEventManager::kBaseUrlSetting); }

// Gives an empty name when there is no CouponID; CheckEvent takes that as a reason not to ask the
// service.
std::string PackageName() {
    CouponID* id = CouponID::Instance();
    return id ? id->packageName : std::string();
}

// Keys never hold a line break: their parts are form-encoded.
std::vector<std::string> SplitLines(const std::string& text) {
    // Empty lines are dropped and a last line without a break still counts: "a&1\n\nb&2" gives the
    // two keys "a&1" and "b&2".
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) out.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

}  // namespace

DataServerEvent::DataServerEvent(const nlohmann::json& element) {
    evtId = AnswerText(element, "evtId");
    evtName = AnswerText(element, "evtName");
    evtStartTime = AnswerText(element, "evtStartTime");
    evtEndTime = AnswerText(element, "evtEndTime");
    appId = AnswerText(element, "appId");
    // A missing "compList", or one that is no array, leaves the event without rewards; the event
    // itself is still kept.
    if (auto list = element.find("compList"); list != element.end() && list->is_array())
        for (const auto& reward : *list) compList.emplace_back(reward);
}

std::vector<std::string> TimeEventManager::GrantedEvents() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences()) return {};
    return SplitLines(engine->preferences().GetString(kGrantedKey, ""));
}

// Replaces the whole record. Each key is written with a line break after it, the form SplitLines
// reads back; an empty list deletes the preference instead of storing an empty text.
void TimeEventManager::SaveGranted(const std::vector<std::string>& keys) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences()) return;
    if (keys.empty()) {
        engine->preferences().DeleteKey(kGrantedKey);
        return;
    }
    std::string text;
    for (const std::string& key : keys) text += key + "\n";
    engine->preferences().SetString(kGrantedKey, text);
}

// Encoding both parts keeps the joining "&" unambiguous: appId "a&b" with evtId "c" becomes
// "a%26b&c". The same text is compared across checks, so changing this form would orphan the keys
// already stored on devices.
std::string TimeEventManager::KeyOf(const DataServerEvent& event) {
    return FormEncode(event.appId) + "&" + FormEncode(event.evtId);
}

std::string TimeEventManager::ConfirmUrl(const DataServerEvent& event) const {
    return BaseUrl() + kConfirmPath + "?userId=" + FormEncode(CouponID::UserID()) + "&appPackage=" +
           FormEncode(PackageName()) + "&appId=" + FormEncode(event.appId) + "&evtId=" + FormEncode(event.evtId);
}

// Starts the check at once when the user id is known. Otherwise it asks CouponID for the id and
// calls itself again from the success callback, which then takes the first branch.
void TimeEventManager::CheckEvent() {
    // Each call takes a new number. A callback from an older call finds m_Check changed and does
    // nothing, so two quick visits without an id start one check.
    const int visit = ++m_Check;
    if (PackageName().empty()) {
        Log::Error("TimeEventManager CheckEvent error. Empty package name.");
        return;
    }
    if (!CouponID::UserID().empty()) {
        const std::string url = BaseUrl() + kCheckPath + "?userId=" + FormEncode(CouponID::UserID()) +
                                "&appPackage=" + FormEncode(PackageName());
        check.Reset();
        // The steps are stopped before the map is cleared, because a running confirmation works on
        // its entry in it. Stopped steps no longer erase their entries themselves, and leftovers
        // would keep IsBusy true.
        StopAllSteps();
        confirmTryDict.clear();
        m_Checking = true;
        StartStep(CheckStep(url));
        return;
    }
    // Only the latest visit's check runs once an id is there.
    Ref<TimeEventManager> self = this;
    CouponID* id = CouponID::Instance();
    if (!id) return;
    m_Checking = true;
    id->getUserID(
        [self, visit] {
            if (self && self->m_Check == visit) self->CheckEvent();
        },
        [self, visit] {
            if (self && self->m_Check == visit) self->m_Checking = false;
        });
}

ServiceCall TimeEventManager::Call(std::string url, const char* logName) {
    ServiceCall call;
    call.url = std::move(url);
    call.retryTime = retryTime;
    call.logPrefix = std::string(logName) + " ";
    call.failureLevel = LogLevel::Warning;
    call.record = &sent;
    // The log name is captured as a pointer, so callers must pass text that outlives the request,
    // as the two constants above do.
    call.take = [logName](const nlohmann::json& answer) {
        const std::string code = AnswerText(answer, "code");
        if (code == kSuccessCode) return true;
        // The service's refusal: the player sees nothing and the next visit asks again.
        Log::Warning(std::string(logName) + ". code result : " + code);
        return false;
    };
    return call;
}

// The address is taken by value because the coroutine outlives the caller's text.
Step TimeEventManager::CheckStep(std::string url) {
    const ServiceCall call = Call(std::move(url), kCheckLog);
    co_await RunServiceAttempts(call, check);
    if (!check.success) {
        m_Checking = false;
        Log::Warning(std::string(kCheckLog) + ". over retry");
        OnConnectionFailed.Raise();
        co_return;
    }
    std::vector<DataServerEvent> events;
    if (auto list = check.answer->find("data"); list != check.answer->end() && list->is_array()) {
        for (const auto& element : *list) {
            if (element.is_object()) events.emplace_back(element);
            else Log::Error("TimeEventManager CheckEvent_Process. an event that is no object; skipped");
        }
    }
    // What the service no longer lists it has seen confirmed.
    std::set<std::string> listed;
    for (const DataServerEvent& e : events) listed.insert(KeyOf(e));
    // Kept keys A and B with a list of B and C leave only B. An answer without events empties the
    // record.
    std::vector<std::string> kept = GrantedEvents();
    std::erase_if(kept, [&](const std::string& key) { return !listed.count(key); });
    SaveGranted(kept);
    if (events.empty()) {
        m_Checking = false;
        co_return;
    }
    // m_Checking stays true here; the reward run clears it at its end, so IsBusy has no gap
    // between the two.
    StartStep(RewardRun(std::move(events)));
}

Step TimeEventManager::RewardRun(std::vector<DataServerEvent> events) {
    confirmTryDict.clear();
    co_await EndOfFrame{};
    std::set<std::string> seen;
    for (const DataServerEvent& event : events) {
        const std::string key = KeyOf(event);
        if (!seen.insert(key).second) {
            Log::Warning("TimeEventManager: event " + key + " listed twice; granted once");
            continue;
        }
        // Read anew for each event: during the frame waits a confirmation may have removed its
        // key, and saving an older copy would write that key back.
        std::vector<std::string> granted = GrantedEvents();
        if (std::find(granted.begin(), granted.end(), key) == granted.end()) {
            bool paid = false;
            OnHasEvent.Raise(event, paid);
            if (!paid) {
                // Unconfirmed, the service lists it again at the next check.
                Log::Warning("TimeEventManager: nobody granted event " + key + "; not confirmed");
                co_await EndOfFrame{};
                continue;
            }
            granted.push_back(key);
            // Stored before the confirmation is sent. If the app ends or the request fails in
            // between, the next check finds the key and confirms without paying again.
            SaveGranted(granted);
        }
        // The confirmation is started but not awaited, so several can be in flight while later
        // events are granted, one event per frame.
        Confirm(ConfirmUrl(event), key);
        co_await EndOfFrame{};
    }
    m_Checking = false;
}

// The empty key matches nothing in the record, since SplitLines yields no empty keys; such a
// confirmation leaves the record as it was.
void TimeEventManager::ConfirmEvent(const std::string& url) { Confirm(url, {}); }

void TimeEventManager::Confirm(const std::string& url, const std::string& key) {
    // The entry is made before the step starts, so IsBusy already reports the confirmation.
    confirmTryDict[url] = ServiceStep{};
    StartStep(ConfirmStep(url, key));
}

Step TimeEventManager::ConfirmStep(std::string url, std::string key) {
    const ServiceCall call = Call(url, kConfirmLog);
    // A std::map entry keeps its address while other confirmations add or erase theirs, so the
    // attempts can work on it across waits.
    co_await RunServiceAttempts(call, confirmTryDict[url]);
    // Copied out first, because the next line destroys the entry.
    const bool confirmed = confirmTryDict[url].success;
    confirmTryDict.erase(url);
    if (confirmed) {
        std::vector<std::string> granted = GrantedEvents();
        std::erase(granted, key);
        SaveGranted(granted);
        co_return;
    }
    // The key stays in the record, so the event is confirmed again, without a second grant, when
    // the service next lists it.
    Log::Warning(std::string(kConfirmLog) + ". over retry");
    OnConnectionFailed.Raise();
}

}  // namespace hl
