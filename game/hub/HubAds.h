// HubAds: what the hub's screens ask of the house ads: the mid ad shown on coming back from a
// story that asked for it. The ads implement it and register it as an engine service;
// without one nothing shows.
#pragma once

namespace hl {

class HubAds {
public:
    virtual ~HubAds() = default;

    // The house-ad library's mid ad, opened without its scale animation.
    virtual void ShowADMid() = 0;
};

HubAds* FindHubAds();

}  // namespace hl
