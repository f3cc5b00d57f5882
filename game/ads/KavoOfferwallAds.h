// KavoOfferwallAds: the offerwall wrapper and the analytics hooks. The hooks send nothing; the
// offerwall slots do nothing yet: opening the Tapjoy wall comes with the offerwall work.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

class KavoOfferwallAds : public ComponentT<KavoOfferwallAds> {
public:
    // Points an offerwall reports, on the main thread.
    static inline Event<int> Event_OfferwallSuccess;

    // The cached one, else the one found in the loaded scenes; none when the scene has none.
    static KavoOfferwallAds* Instance() {
        if (auto* t = s_Instance.get()) return t;
        if (Engine* e = Engine::CurrentOrNull()) s_Instance = e->FindObjectOfType<KavoOfferwallAds>();
        return s_Instance.get();
    }

    void ShowOfferwall1() {}
    void ShowOfferwall2() { ++tapjoyRequests; }
    void ShowOfferwall3() {}
    void ShowOfferwall4() {}
    void SendFirstTimeExperience(const std::string&) {}
    void SendFirstTimeExperience(const std::string&, const std::string&) {}
    void SendRetention(const std::string&) {}
    void ShowPopup() {}

    int tapjoyRequests = 0;

    void SendInappPurchase(const std::string&, double, int, const std::string&) {}
    void SendBuy(const std::string&) {}
    void SendBuy(const std::string&, const std::string&) {}
    void SendBuy(const std::string&, const std::string&, const std::string&, double) {}

private:
    static inline Ref<KavoOfferwallAds> s_Instance;
};

}  // namespace hl
