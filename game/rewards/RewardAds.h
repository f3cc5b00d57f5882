// RewardAds: what the rewards ask of the house ads and the analytics hooks: switching the house
// ads off for good, whether they are off, hiding the icon strip and the purchase report. The
// ads implement it and register it as an engine service; without one every call does nothing
// and the player reads as not ad-free.
#pragma once
#include <string>

namespace hl {

class RewardAds {
public:
    virtual ~RewardAds() = default;

    virtual bool GetAdFree() const = 0;
    virtual void SetAdFree() = 0;
    virtual void HideADMainIcon() = 0;
    virtual void SendInappPurchase(const std::string& name, double price, int quantity, const std::string& currency) = 0;
};

RewardAds* FindRewardAds();

}  // namespace hl
