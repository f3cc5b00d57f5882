// KavoVideoManager: a stand-alone rewarded-video player with the same wait as the facade's,
// but without overlay, messages or a caller's callbacks: offline it does nothing, a time-out
// only asks for the next ad, and 0.5 s after a rewarded close it raises OnVideoReward.
// Nothing in the game asks it for a video.
#pragma once
#include <functional>
#include <string>

#include "game/ads/TimedVideoAdPlayer.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

class KavoVideoManager : public Singleton<KavoVideoManager, TimedVideoAdPlayer> {
public:
    static inline Event<> OnVideoReward;

protected:
    std::string SettingsPrefix() const override { return "kavoSdk.videoManager."; }
    bool BeginRequest() override { return IsNetworkReachable(); }
    void OnTimedOut() override {}
    void OnClosedBeforeReward() override {}
    std::function<void()> TakeReward() override {
        return [] { OnVideoReward.Raise(); };
    }
};

}  // namespace hl
