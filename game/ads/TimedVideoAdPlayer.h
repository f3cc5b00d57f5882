// TimedVideoAdPlayer: what the two rewarded-video players share. A show request waits up to
// 5 s of game time, checked at the end of every frame, for a loaded ad and shows it; a video
// closed after its reward pays 0.5 s after the close. Every close and every time-out asks for
// the next ad. The derived player says what a request, a time-out, an early close and the
// reward do for its caller.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Step.h"
#include "game/ads/RewardedVideoListener.h"

namespace hl {

class TimedVideoAdPlayer : public RewardedVideoListener {
public:
    static constexpr double kWaitLimit = 5.0;
    static constexpr double kRewardDelay = 0.5;

    // Android ad unit id (the one used) and iOS ad unit id (kept, not used); settings.
    std::string AOSVideoId;
    std::string IOSVideoId;

    void ShowVideoAd();

    bool mVideoAdRewardFlag = false;  // the current video has granted its reward
    bool mVideoAdCloseFlag = false;   // closed after its reward: the delayed reward is due
    bool misVideoClose = false;       // a video closed: its overlay goes on the next frame

protected:
    // Where both ad unit ids are read from the settings: the prefix of "AOSVideoId".
    virtual std::string SettingsPrefix() const = 0;

    // May the wait start? False stops the request (offline, for example).
    virtual bool BeginRequest() = 0;
    virtual void OnTimedOut() = 0;
    virtual void OnClosedBeforeReward() = 0;
    // What runs 0.5 s after a rewarded close, taken when the close is handled.
    virtual std::function<void()> TakeReward() = 0;
    // A close was handled on the main thread.
    virtual void OnCloseHandled() {}
    // The device's answer; reachable when no device service is registered.
    static bool IsNetworkReachable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRewarded() override { mVideoAdRewardFlag = true; }
    void OnClosed() override;

private:
    Step WaitForAd();
    Step PayLater(std::function<void()> reward);

    StepHandle m_Wait;
};

}  // namespace hl
