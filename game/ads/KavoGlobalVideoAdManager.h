// KavoGlobalVideoAdManager: plays a rewarded video for the ad facade's caller. A request made
// offline gets the network message; one that finds no ad within 5 s gets the no-ad message;
// either way the video never showed and only the caller's never-shown callback runs. A shown
// video ends in the completion (0.5 s after a rewarded close) or the close (at an early close).
//
// Rules: the facade stores the caller's callbacks just before ShowVideoAd. A stored set belongs
// to one request: it is taken when one of its callbacks runs, so a later close (another
// player's video, a stray event) never reaches the earlier caller again.
#pragma once
#include <functional>
#include <string>

#include "game/ads/TimedVideoAdPlayer.h"
#include "game/framework/root/Singleton.h"

namespace hl {

class KavoGlobalVideoAdManager : public Singleton<KavoGlobalVideoAdManager, TimedVideoAdPlayer> {
public:
    std::function<void()> KavoVideoAdFinished;
    std::function<void()> KavoVideoAdClosed;
    // Runs when the video never showed (offline, no ad in time), when the caller gave one.
    std::function<void()> KavoVideoAdNotShown;

protected:
    std::string SettingsPrefix() const override { return "kavoSdk.globalVideo."; }
    bool BeginRequest() override;
    void OnTimedOut() override;
    void OnClosedBeforeReward() override;
    std::function<void()> TakeReward() override;
    void OnCloseHandled() override { SetLoading(false); }

private:
    static void SetLoading(bool visible);
    static void Alert(const char* messageKey);
    void ClearCallbacks();
    void EndUnshown();
};

}  // namespace hl
