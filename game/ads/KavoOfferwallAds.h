// KavoOfferwallAds: the offerwall wrapper and the analytics hooks. It keeps the device's
// offerwall user id ("SYSTEM_GUID"), makes the Tapjoy handler 1 s after it starts, opens an
// offerwall by slot (only slot 2, Tapjoy, has one) and raises the points the player earned.
// The hooks send nothing: they mark where an analytics service would be told.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/ads/TapjoyHandler.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

// The common popup with a localized message about an offerwall; {0} is the wall's name.
void OfferwallNotice(const char* messageKey, const std::string& wallName = "");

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

    // The device preference that holds the offerwall user id.
    static constexpr const char* kUserIdKey = "SYSTEM_GUID";
    static constexpr double kHandlerDelay = 1.0;
    // Raises the points when someone listens; false, raising nothing, when nobody does.
    static bool GivePointForUser(int point);
    // A new empty object under this one, named componentName.
    GameObject* AddChildObject(const std::string& componentName);
    // The stored user id; a new one is made and stored when it is missing or empty.
    std::string getUserId();
    TapjoyHandler* tapjoyHandler() const { return _tapjoyHandler.get(); }
    void ShowOfferwallTnk() { ShowOfferwall1(); }
    void ShowOfferwallTapjoy() { ShowOfferwall2(); }
    void ShowOfferwallAdpopcorn() { ShowOfferwall3(); }
    void ShowOfferwallNas() { ShowOfferwall4(); }
    void SendRetention(const std::string&, const std::string&) {}

protected:
    void Start() override { StartStep(MakeHandler()); }

private:
    Step MakeHandler();
    Ref<TapjoyHandler> _tapjoyHandler;

public:
    void ShowOfferwall1() {}
    void ShowOfferwall2();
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
