// AdFacade: what the framework's screens ask of the ads: the icon ad, the ad library's checks
// and end ad, the offerwall popup and the free-charge offers. The ads subsystem implements it
// and registers it as an engine service; without one, every call does nothing.
#pragma once
#include <functional>

namespace hl {

class AdFacade {
public:
    virtual ~AdFacade() = default;

    virtual void iconAdView(bool visible) = 0;
    virtual void libaryCheck() = 0;
    virtual void ShowOfferwallPopup() = 0;
    virtual void FreeCharge(int type) = 0;
    // The house-ad library started and its free-charge offers may show.
    virtual bool isUseKavoAd() const = 0;
    virtual void ShowADEnd() = 0;
    // A rewarded video: a shown one ends in exactly one of onComplete and onClose; one that
    // never shows (offline, no ad in time) calls onNotShown, when given.
    virtual void DoShowVideo(std::function<void()> onComplete, std::function<void()> onClose,
                             std::function<void()> onNotShown) = 0;
};

AdFacade* FindAdFacade();

}  // namespace hl
