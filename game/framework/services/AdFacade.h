// AdFacade: what the framework's screens ask of the ads: the icon ad, the ad library's checks
// and end ad, the offerwall popup and the free-charge offers. The ads subsystem implements it
// and registers it as an engine service; without one, every call does nothing.
#pragma once
#include <array>
#include <functional>

#include "engine/core/Object.h"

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

// The offerwall each free-charge number (0 to 3) opens, by the name the player knows it by;
// the shop's buttons are labelled with these.
inline constexpr std::array<const char*, 4> kFreeChargeWalls{"Tnk", "Adpopcorn", "Nas", "Tapjoy"};

// A video callback that calls what a callback field of the component holds at the time of
// the call: a handler removed meanwhile is not called, the handler may clear its own field,
// and nothing runs once the component is gone.
template <class T>
std::function<void()> ThroughField(Ref<T> self, std::function<void()> T::*field) {
    return [self, field] {
        if (!self) return;
        std::function<void()> handler = (*self).*field;
        if (handler) handler();
    };
}

// Shows a rewarded video for a component: its two callback fields are set to call onComplete
// and onCancel while it lives, and the video answers through them; a video that never shows
// (or no ads at all) answers as a cancelled one.
template <class T>
void ShowVideoThroughFields(T* self, std::function<void()> T::*complete, void (T::*onComplete)(),
                            std::function<void()> T::*cancel, void (T::*onCancel)()) {
    Ref<T> ref(self);
    self->*complete = [ref, onComplete] {
        if (ref) (ref.get()->*onComplete)();
    };
    self->*cancel = [ref, onCancel] {
        if (ref) (ref.get()->*onCancel)();
    };
    AdFacade* ads = FindAdFacade();
    if (!ads) {
        (self->*onCancel)();
        return;
    }
    ads->DoShowVideo(ThroughField(ref, complete), ThroughField(ref, cancel), ThroughField(ref, cancel));
}

}  // namespace hl
