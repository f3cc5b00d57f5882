// TimedVideoAdPlayer: the waiting step, the close and the delayed reward.
#include "game/ads/TimedVideoAdPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Device.h"

namespace hl {

// Plays a rewarded video on request and pays for it after it closes. ShowVideoAd starts a wait
// that shows the ad once loaded or gives up; the listener's callbacks only set flags or ask for
// the next ad, and Update turns those flags into the delayed reward and the close handling.
void TimedVideoAdPlayer::Awake() {
    RewardedVideoListener::Awake();
    const Settings& settings = Engine::Current().settings();
    if (AOSVideoId.empty()) AOSVideoId = settings.GetString(SettingsPrefix() + "AOSVideoId");
    if (IOSVideoId.empty()) IOSVideoId = settings.GetString(SettingsPrefix() + "IOSVideoId");
}

void TimedVideoAdPlayer::OnEnable() {
    Attach();
    RequestLoad(AOSVideoId);
}

void TimedVideoAdPlayer::OnDisable() { Detach(); }

bool TimedVideoAdPlayer::IsNetworkReachable() {
    Device* device = Engine::Current().GetService<Device>();
    return !device || device->IsNetworkReachable();
}

void TimedVideoAdPlayer::ShowVideoAd() {
    if (!BeginRequest()) return;
    // A second request starts the wait again.
    m_Wait.Stop();
    m_Wait = StartStep(WaitForAd());
}

Step TimedVideoAdPlayer::WaitForAd() {
    const double start = Engine::Current().frame().time;
    for (;;) {
        co_await EndOfFrame{};
        // Tried before the time check, so an ad that is ready on the last frame is still shown.
        if (ShowIfLoaded()) co_return;
        if (Engine::Current().frame().time - start >= kWaitLimit) {
            OnTimedOut();
            RequestLoad(AOSVideoId);
            co_return;
        }
    }
}

void TimedVideoAdPlayer::OnClosed() {
    misVideoClose = true;
    if (mVideoAdRewardFlag) {
        // Cleared here so that the next video cannot inherit this one's reward.
        mVideoAdRewardFlag = false;
        mVideoAdCloseFlag = true;
    } else {
        OnClosedBeforeReward();
    }
    RequestLoad(AOSVideoId);
}

void TimedVideoAdPlayer::Update() {
    if (mVideoAdCloseFlag) {
        mVideoAdCloseFlag = false;
        // TakeReward runs now and only its result waits, so a later request cannot change what is
        // paid.
        StartStep(PayLater(TakeReward()));
    }
    if (misVideoClose) {
        misVideoClose = false;
        OnCloseHandled();
    }
}

Step TimedVideoAdPlayer::PayLater(std::function<void()> reward) {
    co_await WaitSeconds{kRewardDelay};
    if (!reward) co_return;
    reward();
    // Makes Update call OnCloseHandled once more, this time after the reward.
    misVideoClose = true;
}

}  // namespace hl
