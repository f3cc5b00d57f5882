// RewardedVideoListener: base of the components that listen to the engine's one rewarded-video
// service. It attaches and detaches a listener, asks for loads, and logs the events nobody acts
// on; a derived class acts on the reward and the close.
//
// Rules: the service answers on the main thread (a later frame's Input phase), so the flags
// of the derived classes are plain fields. A listener is attached at most once.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/RewardedVideoService.h"

namespace hl {

class RewardedVideoListener : public Component {
protected:
    RewardedVideoListener() = default;
    RewardedVideoListener(const RewardedVideoListener& other);
    ~RewardedVideoListener() override;

    // Made on demand as a root object, it stays for the whole run like the root's managers.
    void Awake() override;

    static RewardedVideoService* Service();
    bool IsAttached() const { return m_ListenerId != 0; }
    void Attach();
    void Detach();
    // Asks for an ad for the unit; nothing without a service.
    void RequestLoad(const std::string& adUnitId);
    // Shows the loaded ad; false when none is loaded yet.
    static bool ShowIfLoaded();

    virtual void OnRewarded() = 0;
    virtual void OnClosed() = 0;

private:
    std::weak_ptr<RewardedVideoService> m_Service;
    int m_ListenerId = 0;
};

}  // namespace hl
