// CouponID: the service user id, asked for once per installation.
#include "game/rewards/CouponID.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/UrlText.h"
#include "engine/platform/Device.h"
#include "engine/storage/PreferenceStore.h"

namespace hl {

namespace {

bool Reachable() {
    Device* device = Engine::Current().GetService<Device>();
    return !device || device->IsNetworkReachable();
}

}  // namespace

CouponID::CouponID() = default;

std::string CouponID::UserID() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences()) return {};
    return engine->preferences().GetString(CouponUserIDKey, "");
}

void CouponID::UserID(const std::string& id) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->hasPreferences()) engine->preferences().SetString(CouponUserIDKey, id);
}

void CouponID::DeleteUserID() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->hasPreferences()) engine->preferences().DeleteKey(CouponUserIDKey);
}

std::string CouponID::BaseUrl() { return Engine::Current().settings().GetString(kBaseUrlSetting); }

void CouponID::Awake() { packageName = Engine::Current().settings().GetString(kPackageSetting); }

void CouponID::Start() {
    if (!AutoGetID) return;
    if (!Reachable()) {
        Log::Error("CouponID Offline");
        return;
    }
    if (UserID().empty()) getUserID();
}

void CouponID::getUserID(std::function<void()> callback, std::function<void()> onGiveUp) {
    if (callback || onGiveUp) m_Waiters.push_back({std::move(callback), std::move(onGiveUp)});
    // Each request has its own repeats: a service that was down at start is asked again in full
    // by the next redeem or event check.
    getUserIDRetry = 0;
    m_Asking.Stop();
    m_Asking = StartStep(AskUserID());
    // Refused while not live: nobody may wait for an answer that cannot come.
    if (!m_Asking.IsRunning()) {
        std::vector<Waiter> waiters = std::move(m_Waiters);
        m_Waiters.clear();
        for (Waiter& w : waiters)
            if (w.gaveUp) w.gaveUp();
    }
}

Step CouponID::AskUserID() {
    ServiceCall call;
    call.url = BaseUrl() + kUserIdPath + "?packageNm=" + FormEncode(packageName);
    call.retryTime = retryTime;
    call.record = &sent;
    call.take = [this](const nlohmann::json& answer) {
        getUserIDSuccess = AnswerText(answer, "code") == "Y";
        const std::string id = AnswerText(answer, "desc");
        // "Y" without an id is no success: an empty id would read as none stored.
        if (id.empty()) getUserIDSuccess = false;
        return getUserIDSuccess;
    };
    m_Step.success = false;
    m_Step.retry = getUserIDRetry;
    co_await RunServiceAttempts(call, m_Step);
    getUserIDRetry = m_Step.retry;
    std::vector<Waiter> waiters = std::move(m_Waiters);
    m_Waiters.clear();
    if (m_Step.success) {
        UserID(AnswerText(*m_Step.answer, "desc"));
        for (Waiter& w : waiters)
            if (w.done) w.done();
        co_return;
    }
    Log::Error("CouponID getUserID. over retry");
    for (Waiter& w : waiters)
        if (w.gaveUp) w.gaveUp();
}

}  // namespace hl
