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

namespace hl {

RConditionManager::RConditionManager() { RegisterMethod("OnNetworkOK", &RConditionManager::OnNetworkOK); }

DateTime RConditionManager::Now() const {
    return mServerTime + (Engine::Current().wallClock().Now() - mLocalTime);
}

std::string RConditionManager::GetCurDateTime() {
    StartFetch();
    return FormatLongDateText(Now());
}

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

void RConditionManager::StartFetch() {
    if (IsLive()) StartStep(FetchServerTime());
}

void RConditionManager::Start() {
    if (IsLive()) StartStep(StartUp());
}

Step RConditionManager::StartUp() {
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

std::vector<DateTime> RConditionManager::KnownTimes() const {
    std::vector<DateTime> known{Engine::Current().wallClock().Now()};
    if (mServerTime != MinDateTime()) known.push_back(Now());
    SaveStore* store = FindSaveStore();
    auto finalDate = store ? ParseDateText(store->Read(kFinalDate)) : std::nullopt;
    if (finalDate && *finalDate != MinDateTime()) known.push_back(*finalDate);
    return known;
}

int RConditionManager::attendCount() const {
    SaveStore* store = FindSaveStore();
    std::string text = store ? store->Read(kAttendanceCount) : kAttendanceCount.fallback;
    int value = -1;
    std::string why;
    if (!ParseValue(text, value, why)) Log::Error("RConditionManager: AttendanceCount is no number [" + text + "]");
    return value;
}

bool RConditionManager::isPastOneDayMore(int) { return GetDifferenceTme(FinalDate()) >= kOneDay; }

SaveKey<std::string> RConditionManager::ConditionKey(CommonDefine::eCondition _condition, const std::string& _prefKey) {
    return {std::string(EnumName(_condition)) + _prefKey, "0"};
}

void RConditionManager::UpdateCondition(CommonDefine::eCondition _condition, const std::string& _prefKey) {
    SaveStore* store = FindSaveStore();
    if (!store) return;
    const SaveKey<std::string> key = ConditionKey(_condition, _prefKey);
    switch (_condition) {
    case CommonDefine::eCondition::Day:
        StartFetch();
        store->Write(key, curServerTime());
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
    mServerTime = *serverTime;
    mLocalTime = engine.wallClock().Now();
    mIsSuccess = true;
}

void RConditionManager::FetchEnded() {
    --m_Fetching;
    if (!mIsSuccess) OpenNetworkAlert();
}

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
    if (m_Alert && closing && closing == m_Alert.get()) {
        m_AlertOpen = false;
        m_Alert = nullptr;
    }
}

}  // namespace hl
