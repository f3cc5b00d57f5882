// CouponID: the coupon service's user id of this installation, which the timed-event service
// shares, and the app's package name both services are told.
//
// Rules:
// - A component of the root object. The id lives in the device's preference store under
//   "CouponUserIDKey", outside the save (never uploaded or restored); the package name is the
//   setting "app.package".
// - getUserID restarts the request; every caller waiting for an id is told once: its callback
//   when an id was stored, its give-up callback when the repeats were spent. An answer "Y"
//   with an empty "desc" holds no id and fails the attempt.
// - getUserIDRetry counts the repeats of the running request; every getUserID starts from 0,
//   so each request makes at most four attempts.
// - Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/framework/root/Singleton.h"
#include "game/rewards/ServiceCalls.h"

namespace hl {

class CouponID : public Singleton<CouponID> {
public:
    static constexpr const char* CouponUserIDKey = "CouponUserIDKey";
    static constexpr const char* kPackageSetting = "app.package";
    static constexpr const char* kBaseUrlSetting = "service.couponBaseUrl";
    static constexpr const char* kUserIdPath = "/QuolmCoupon/init/excuteGenerateUser.ctv";

    bool AutoGetID = true;
    int retryTime = 3;
    std::string packageName;
    bool getUserIDSuccess = false;
    int getUserIDRetry = 0;
    // The user-id requests sent.
    ServiceRecord sent;

    CouponID();

    static std::string UserID();
    static void UserID(const std::string& id);
    static void DeleteUserID();
    // The coupon service's base address (a setting).
    static std::string BaseUrl();

    void getUserID(std::function<void()> callback = {}, std::function<void()> onGiveUp = {});
    // True while a user-id request runs.
    bool IsAsking() const { return m_Asking.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Waiter {
        std::function<void()> done;
        std::function<void()> gaveUp;
    };
    Step AskUserID();

    ServiceStep m_Step;
    std::vector<Waiter> m_Waiters;
    StepHandle m_Asking;
};

}  // namespace hl
