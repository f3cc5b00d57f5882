// CouponManager: redeems a coupon code against the coupon service in three steps, check, use
// and confirm, and tells its listeners the rewards (OnReward, once the use was accepted) or
// why the redeem ended (OnFailed: the service's code and description).
//
// Rules:
// - A component of the root object, so a late answer still reaches the listeners there.
// - Every redeem ends in one report: a step that gives up reports the code and description of
//   its last answer ("ConnectionError" when none came); the ends before any step also report,
//   with a code of their own: kNoPackageName, kNoUserID and kNoReward (a usable check answer
//   without rewards, a coupon that is then neither used nor confirmed). A confirm that gives
//   up reports after the rewards.
// - One redeem at a time: a new CouponCheck ends the running one's steps without a report.
// - A step repeats a failed attempt (3 repeats) but for a refusal: an answer with any code
//   other than its own and "N" (server trouble) ends the step at its first attempt.
// - The use is not safe to send blindly: an answer that came too late leaves the code spent
//   on the service. So before the use is sent its rewards are kept on the device under
//   PendingUseKey; while that record is there, "CUA" (already used) for the code means this
//   game's own use went through, and the kept rewards are reported. The listener settles the
//   record (grantingUse) together with the grant, so the rewards are given exactly once.
// - A record left by a kill or a use whose answer came too late is settled by itself at the
//   next SettlePendingUses (each title visit): the code is redeemed again as above, so a use
//   that went through is granted from its record and one that never arrived is sent again.
//   Those redeems tell no failure: while the service cannot be reached or refuses, the record
//   stays for the next visit.
// - The code is form-encoded once (UTF-8, a blank as "+"), and so are the user id and the
//   package name; nothing else is done to what the player typed.
// - Main thread only.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"
#include "game/rewards/ServiceCalls.h"

namespace hl {

// The rewards of a check answer: its "data" array, or none when the answer has no array.
struct CouponServerData {
    using Reward = ServiceReward;
    std::optional<std::vector<Reward>> data;

    CouponServerData() = default;
    explicit CouponServerData(const nlohmann::json& answer);
    explicit CouponServerData(std::vector<Reward> rewards) : data(std::move(rewards)) {}
};

class CouponManager : public Singleton<CouponManager> {
public:
    static constexpr const char* kCheckPath = "/QuolmCoupon/couponUs/excuteChkCoupon.ctv";
    static constexpr const char* kUsePath = "/QuolmCoupon/couponUs/excuteUseCoupon.ctv";
    static constexpr const char* kConfirmPath = "/QuolmCoupon/couponUs/excuteUseCouponConf.ctv";
    static constexpr const char* kConnectionError = "ConnectionError";
    static constexpr const char* kConnectionErrorDesc = "통신 중 오류가 발생했습니다.";
    // The game's own codes for a redeem that ends before the service could answer it.
    static constexpr const char* kNoPackageName = "NoPackageName";
    static constexpr const char* kNoUserID = "NoUserID";
    static constexpr const char* kNoReward = "NoReward";
    // The device could not keep the use's record, so the use was never sent.
    static constexpr const char* kNotSaved = "NotSaved";
    static constexpr const char* kAlreadyUsed = "CUA";
    // The service's own trouble: the one refusal a step repeats.
    static constexpr const char* kServerTrouble = "N";
    static constexpr const char* kPendingUsePrefix = "CouponPendingUse_";

    int retryTime = 3;
    Event<const std::vector<CouponServerData::Reward>&> OnReward;
    Event<const std::string&, const std::string&> OnFailed;
    // The three steps: success, the last answer kept and the repeats spent.
    ServiceStep couponCheck;
    ServiceStep useCouponStep;
    ServiceStep confirmCouponStep;
    // The requests sent, by path.
    ServiceRecord sent;

    CouponManager() = default;

    void CouponCheck(const std::string& code);
    void useCoupon(const std::string& escapedCode, const CouponServerData& rewardData);
    void confirmCoupon(const std::string& escapedCode);
    // True from CouponCheck until its redeem reported or was replaced.
    bool IsRedeeming() const { return m_Redeeming; }
    // Redeems again, one after the other, the uses kept on the device and never granted;
    // nothing while a redeem runs or without a user id.
    void SettlePendingUses();

    // The device-only key of a code's use sent and not yet granted.
    static std::string PendingUseKey(const std::string& escapedCode);
    // While OnReward is told: the record its rewards settle; else empty.
    const std::string& grantingUse() const { return m_GrantingUse; }

private:
    Step CheckStep(std::string escapedCode);
    Step UseStep(std::string escapedCode, CouponServerData rewardData);
    Step ConfirmStep(std::string escapedCode);
    Step SettleStep(std::vector<std::string> pendingKeys);
    std::string Url(const char* path, const std::string& escapedCode) const;
    // A step's call: success is one of the codes.
    ServiceCall Call(std::string url, std::vector<std::string> successCodes);
    // True (logged and reported) when the step spent its repeats.
    bool GaveUp(const ServiceStep& step, const char* stepName);
    void Report(const std::string& code, const std::string& desc);
    void ReportGiveUp(const ServiceStep& step);
    // Tells the rewards of a use the service accepted, then confirms it.
    void Accepted(const std::string& escapedCode, const std::vector<CouponServerData::Reward>& rewards);

    // Tells a user-id answer for an earlier redeem from the one running.
    int m_Redeem = 0;
    bool m_Redeeming = false;
    // The running redeem settles a kept use: its failures are not told.
    bool m_Settling = false;
    std::string m_GrantingUse;
};

}  // namespace hl
