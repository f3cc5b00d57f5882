// RewardedVideoService: the ad network's one rewarded-video object. Load an ad for an ad unit,
// ask whether one is loaded, show it; what happens is reported to every listener as events,
// each on a later frame on the main thread (never inside the call).
#pragma once
#include <functional>
#include <string>

#include "engine/platform/ServiceResultQueue.h"

namespace hl {

struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void()> rewarded;  // watched to its reward; type and amount are not kept
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class RewardedVideoService : public EventSource<RewardedVideoEvents> {
public:
    virtual ~RewardedVideoService() = default;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; does nothing when none is loaded.
    virtual void Show() = 0;
};

}  // namespace hl
