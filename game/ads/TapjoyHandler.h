// TapjoyHandler: drives the Tapjoy offerwall placement on the engine's offerwall service and
// turns the player's currency balance into points. The balance is spent first and only the
// amount the service confirms it took is raised as points, so a failed spend, or a stop
// between the spend and the payment, never pays the same points twice.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace hl {

class OfferwallService;

class TapjoyHandler : public ComponentT<TapjoyHandler> {
public:
    TapjoyHandler() = default;
    // A copy listens on its own once switched on.
    TapjoyHandler(const TapjoyHandler& other) : ComponentT(other), offerwallPlacement(other.offerwallPlacement) {}

    // The offerwall placement (its name), once made.
    std::optional<std::string> offerwallPlacement;

    // Makes the placement named in the settings when there is none, and starts the service
    // for this user.
    void InitOfferwall(const std::string& userId);
    // Asks the placement for its content; nothing without a placement. When the answer holds
    // no offers, or the request fails, the player is told so.
    void ShowOfferwall();
    // Whether a request can be made: the service is there and the placement made.
    bool CanShowOfferwall() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    static std::string PlacementName();
    void OnConnected();
    void OnRequestSucceeded(const std::string& placement, bool contentAvailable);
    void OnRequestFailed(const std::string& placement, const std::string& error);
    void OnBalance(int balance);
    void OnSpent(int amount);
    std::weak_ptr<OfferwallService> m_Listened;
    int m_ListenerId = 0;
    // A player's request waits for its answer.
    bool m_Asked = false;
};

}  // namespace hl
