// KavoVideoAdManager: the mission report and the sample screen's video.
#include "game/ads/KavoVideoAdManager.h"

#include "game/ads/KavoSDKSettings.h"

namespace hl {

// Keeps an ad requested and turns a rewarded close into one delayed report. The reward sets one
// flag, the close passes it on to a second, and Update consumes that one and starts the wait
// before the event.
void KavoVideoAdManager::Start() {
    if (!mRewardBasedIsLoaded) {
        Attach();
        mRewardBasedIsLoaded = IsAttached();
    }
    RequestLoad(KavoSDKSettings::Instance().VideoAdKey);
}

void KavoVideoAdManager::OnClosed() {
    RequestLoad(KavoSDKSettings::Instance().VideoAdKey);
    // The next ad is requested above either way; only a close after a reward goes on to the
    // report.
    if (!mVideoAdRewardFlag) return;
    mVideoAdRewardFlag = false;
    rewardFlag = true;
}

void KavoVideoAdManager::Update() {
    if (!rewardFlag) return;
    rewardFlag = false;
    StartStep(ReportLater());
}

Step KavoVideoAdManager::ReportLater() {
    co_await WaitSeconds{kReportDelay};
    KavoVideoAdFinished.Raise();
}

void KavoVideoAdManager::ShowVideoAd() {
    // Ends an earlier wait, so repeated requests leave one loop running and not several that would
    // each show a video.
    m_Wait.Stop();
    m_Wait = StartStep(WaitForAd());
}

Step KavoVideoAdManager::WaitForAd() {
    do {
        co_await EndOfFrame{};
    } while (!ShowIfLoaded());
}

}  // namespace hl
