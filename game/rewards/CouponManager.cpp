// CouponManager: check, use and confirm of one coupon code.
#include "game/rewards/CouponManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/UrlText.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/rewards/CouponID.h"

namespace hl {

CouponServerData::CouponServerData(const nlohmann::json& answer) {
    auto list = answer.is_object() ? answer.find("data") : answer.end();
    if (list == answer.end() || !list->is_array()) {
        Log::Info("CouponServerData json [data].list is null");
        return;
    }
    data.emplace();
    for (const auto& element : *list) data->emplace_back(element);
}

namespace {

// The rewards kept for a use sent and not yet granted; none when there is no such record.
std::optional<std::vector<ServiceReward>> PendingUse(const std::string& key) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences() || !engine->preferences().HasKey(key)) return std::nullopt;
    const auto list = nlohmann::json::parse(engine->preferences().GetString(key), nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<ServiceReward> rewards;
    for (const auto& element : list) rewards.emplace_back(element);
    return rewards;
}

bool KeepPendingUse(const std::string& key, const std::vector<ServiceReward>& rewards) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences()) return false;
    nlohmann::json list = nlohmann::json::array();
    for (const ServiceReward& r : rewards) list.push_back({{"compIdx", r.compIdx}, {"compCnt", r.compCnt}, {"compDesc", r.compDesc}});
    return engine->preferences().SetString(key, list.dump());
}

}  // namespace

std::string CouponManager::PendingUseKey(const std::string& escapedCode) { return kPendingUsePrefix + escapedCode; }

std::string CouponManager::Url(const char* path, const std::string& escapedCode) const {
    CouponID* id = CouponID::Instance();
    return CouponID::BaseUrl() + path + "?userId=" + FormEncode(CouponID::UserID()) +
           "&packageNm=" + FormEncode(id ? id->packageName : std::string()) + "&couponNum=" + escapedCode;
}

void CouponManager::CouponCheck(const std::string& code) {
    const std::string escaped = FormEncode(code);
    const int redeem = ++m_Redeem;
    m_Redeeming = true;
    m_Settling = false;
    CouponID* id = CouponID::Instance();
    if (!id || id->packageName.empty()) {
        Log::Error("CouponManager CouponCheck error. Empty package name.");
        Report(kNoPackageName, "Empty package name.");
        return;
    }
    if (!CouponID::UserID().empty()) {
        couponCheck.Reset();
        StopAllSteps();
        StartStep(CheckStep(escaped));
        return;
    }
    // The code goes again as it was given: it is escaped once, by that call.
    Ref<CouponManager> self = this;
    id->getUserID(
        [self, code, redeem] {
            if (self && self->m_Redeem == redeem) self->CouponCheck(code);
        },
        [self, redeem] {
            if (self && self->m_Redeem == redeem) self->Report(kNoUserID, "No coupon user id could be obtained.");
        });
}

ServiceCall CouponManager::Call(std::string url, std::vector<std::string> successCodes) {
    ServiceCall call;
    call.url = std::move(url);
    call.retryTime = retryTime;
    call.record = &sent;
    call.take = [codes = std::move(successCodes)](const nlohmann::json& answer) {
        return std::find(codes.begin(), codes.end(), AnswerText(answer, "code")) != codes.end();
    };
    // A refused code (spent, expired, wrong) stays refused; only the service's own trouble may pass.
    call.settles = [](const nlohmann::json& answer) { return AnswerText(answer, "code") != kServerTrouble; };
    return call;
}

bool CouponManager::GaveUp(const ServiceStep& step, const char* stepName) {
    if (step.success) return false;
    // A code the service refused (wrong, spent, expired) is the player's news, not a fault; its own
    // trouble ("N") is worth a warning; only a service that never answered is an error.
    const LogLevel level = !step.answer                                 ? LogLevel::Error
                           : AnswerText(*step.answer, "code") == "N" ? LogLevel::Warning
                                                                       : LogLevel::Info;
    Log::Write(level, std::string("CouponManager ") + stepName + ". over retry");
    ReportGiveUp(step);
    return true;
}

Step CouponManager::CheckStep(std::string escapedCode) {
    ServiceCall call = Call(Url(kCheckPath, escapedCode), {"NUC", "CTBU"});
    // "Already used" for a code whose use this game sent and never granted: that use went through.
    const std::string pendingKey = PendingUseKey(escapedCode);
    call.take = [usable = std::move(call.take), pendingKey](const nlohmann::json& answer) {
        return usable(answer) || (AnswerText(answer, "code") == kAlreadyUsed && PendingUse(pendingKey));
    };
    co_await RunServiceAttempts(call, couponCheck);
    if (GaveUp(couponCheck, "CouponCheck")) co_return;
    if (AnswerText(*couponCheck.answer, "code") == kAlreadyUsed) {
        if (auto kept = PendingUse(pendingKey)) {
            Log::Info("CouponManager CouponCheck. the code's earlier use went through; its kept rewards are given");
            Accepted(escapedCode, *kept);
            co_return;
        }
    }
    useCoupon(escapedCode, CouponServerData(*couponCheck.answer));
}

void CouponManager::useCoupon(const std::string& escapedCode, const CouponServerData& rewardData) {
    useCouponStep.Reset();
    if (!rewardData.data) {
        Log::Error("CouponManager useCoupon. rewardData.data is null");
        Report(kNoReward, "The coupon holds no reward.");
        return;
    }
    // Used without a reward to give, a coupon would be gone for nothing.
    if (rewardData.data->empty()) {
        Log::Error("CouponManager useCoupon_process. empty rewardData.data");
        Report(kNoReward, "The coupon holds no reward.");
        return;
    }
    // Kept before the use is sent: whatever becomes of its answer, the rewards can be given.
    if (!KeepPendingUse(PendingUseKey(escapedCode), *rewardData.data)) {
        Log::Error("CouponManager useCoupon. the use could not be kept on the device; it is not sent");
        Report(kNotSaved, "The device could not keep the coupon's use.");
        return;
    }
    StartStep(UseStep(escapedCode, rewardData));
}

Step CouponManager::UseStep(std::string escapedCode, CouponServerData rewardData) {
    // A repeat after an answer that came too late finds the code spent by the attempt before:
    // with the record kept, "already used" is that attempt's success.
    const ServiceCall call = Call(Url(kUsePath, escapedCode) + "&certFlag=Y", {"Y", kAlreadyUsed});
    co_await RunServiceAttempts(call, useCouponStep);
    if (GaveUp(useCouponStep, "useCoupon")) co_return;
    Accepted(escapedCode, *rewardData.data);
}

void CouponManager::Accepted(const std::string& escapedCode, const std::vector<CouponServerData::Reward>& rewards) {
    m_GrantingUse = PendingUseKey(escapedCode);
    OnReward.Raise(rewards);
    m_GrantingUse.clear();
    confirmCoupon(escapedCode);
}

void CouponManager::confirmCoupon(const std::string& escapedCode) {
    confirmCouponStep.Reset();
    StartStep(ConfirmStep(escapedCode));
}

Step CouponManager::ConfirmStep(std::string escapedCode) {
    const ServiceCall call = Call(Url(kConfirmPath, escapedCode), {"Y"});
    co_await RunServiceAttempts(call, confirmCouponStep);
    if (GaveUp(confirmCouponStep, "confirmCoupon")) co_return;
    Log::Info("CouponManager confirmCoupon. Y : 성공 하였습니다.");
    m_Redeeming = false;
}

void CouponManager::SettlePendingUses() {
    Engine* engine = Engine::CurrentOrNull();
    CouponID* id = CouponID::Instance();
    if (m_Redeeming || !engine || !engine->hasPreferences() || !id || id->packageName.empty() || CouponID::UserID().empty())
        return;
    std::vector<std::string> keys = engine->preferences().KeysStartingWith(kPendingUsePrefix);
    if (!keys.empty()) StartStep(SettleStep(std::move(keys)));
}

Step CouponManager::SettleStep(std::vector<std::string> pendingKeys) {
    for (const std::string& key : pendingKeys) {
        Log::Info("CouponManager: settling a use kept on the device [" + key + "]");
        ++m_Redeem;
        m_Redeeming = true;
        m_Settling = true;
        couponCheck.Reset();
        // The check goes on to the use and the confirm as steps of their own; the redeem ends
        // when one of them reports or the confirm went through.
        const std::string escapedCode = key.substr(std::string_view(kPendingUsePrefix).size());
        co_await CheckStep(escapedCode);
        const auto ended = [this] { return !m_Redeeming; };
        co_await WaitUntil{ended};
    }
    m_Settling = false;
}

void CouponManager::ReportGiveUp(const ServiceStep& step) {
    if (!step.answer) {
        Report(kConnectionError, kConnectionErrorDesc);
        return;
    }
    Report(AnswerText(*step.answer, "code"), AnswerText(*step.answer, "desc"));
}

void CouponManager::Report(const std::string& code, const std::string& desc) {
    m_Redeeming = false;
    // Nobody asked for a settling redeem: the record stays and the next visit tries again.
    if (m_Settling) {
        Log::Info("CouponManager: a kept use is not settled yet (" + code + ")");
        return;
    }
    OnFailed.Raise(code, desc);
}

}  // namespace hl
