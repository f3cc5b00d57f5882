// KavoGlobalVideoAdManager: plays a rewarded video for the ad facade's caller. For now it only
// keeps the caller's pair of callbacks; loading, showing and the messages come with the
// rewarded-video work, which calls the pair.
#pragma once
#include <functional>

#include "game/framework/root/Singleton.h"

namespace hl {

class KavoGlobalVideoAdManager : public Singleton<KavoGlobalVideoAdManager> {
public:
    std::function<void()> KavoVideoAdFinished;
    std::function<void()> KavoVideoAdClosed;
    // The caller's answer for a video that never shows; empty when it gave none.
    std::function<void()> KavoVideoAdNotShown;

    void ShowVideoAd() { ++showRequests; }

    int showRequests = 0;
};

}  // namespace hl
