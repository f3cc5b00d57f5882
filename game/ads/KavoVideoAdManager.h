// KavoVideoAdManager: reports every rewarded video watched to its reward, whichever player
// showed it, for the mission count: 1 s after such a close it raises KavoVideoAdFinished.
// It also plays a video without time limit or messages for the ad library's sample screen.
#pragma once
#include <string>

#include "engine/core/Step.h"
#include "game/ads/RewardedVideoListener.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

class KavoVideoAdManager : public Singleton<KavoVideoAdManager, RewardedVideoListener> {
public:
    static constexpr double kReportDelay = 1.0;

    // Raised 1 s after a video closed after its reward.
    static inline Event<> KavoVideoAdFinished;

    // Shows the next loaded ad, however long it takes.
    void ShowVideoAd();

    bool rewardFlag = false;            // the delayed report is due
    bool mRewardBasedIsLoaded = false;  // the listener is attached
    bool mVideoAdRewardFlag = false;    // the current video has granted its reward

protected:
    void Start() override;
    void Update() override;
    void OnRewarded() override { mVideoAdRewardFlag = true; }
    void OnClosed() override;

private:
    Step ReportLater();
    Step WaitForAd();
    StepHandle m_Wait;
};

}  // namespace hl
