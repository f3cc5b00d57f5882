// RewardAds: what the rewards ask of the house ads and the analytics hooks: switching the house
// ads off for good, whether they are off, hiding the icon strip, the purchase reports and the
// offerwall's success event (the points a completed offer earned). The ads implement it and
// register it as an engine service; without one every call does nothing, the player reads as
// not ad-free and there is no offerwall to listen to.
#pragma once
#include <string>

#include "game/framework/vocabulary/Event.h"

namespace hl {

class RewardAds {
public:
    virtual ~RewardAds() = default;

    virtual bool GetAdFree() const = 0;
    virtual void SetAdFree() = 0;
    virtual void HideADMainIcon() = 0;
    virtual void SendInappPurchase(const std::string& name, double price, int quantity, const std::string& currency) = 0;
    // A purchase made with the game's own currency (the shop's tickets).
    virtual void SendBuy(const std::string& item) = 0;
    // Raised with the points of each offerwall success, after the ads' own listener.
    virtual Event<int>& OfferwallSuccess() = 0;
};

RewardAds* FindRewardAds();
// The offerwall's success event; nullptr without the ads.
Event<int>* OfferwallSuccessEvent();

}  // namespace hl
