// TapjoyHandler: the placement, the wall's dismissal and the balance.
#include "game/ads/TapjoyHandler.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/OfferwallService.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/KavoSDKSettings.h"
#include "game/framework/services/AdFacade.h"

namespace hl {

namespace {
// Takes the player from the offerwall to points through the engine's OfferwallService, which may
// be absent and is looked up again for each call. Callbacks registered while the component is
// enabled drive the flow: a connection sets the placement, a successful request shows the content,
// and closing the wall asks for the balance. A positive balance is spent, and the confirmed amount
// is given as points. The m_Asked flag ties a player's request to the notice shown when it brings
// no offers.
OfferwallService* Wall() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<OfferwallService>() : nullptr;
}
}  // namespace

std::string TapjoyHandler::PlacementName() { return KavoSDKSettings::Instance().OfferwallTapjoyPlacementName; }

void TapjoyHandler::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    auto wall = engine ? engine->GetServiceShared<OfferwallService>() : nullptr;
    // A listener id of 0 means not listening, so enabling twice does not register the callbacks
    // twice.
    if (!wall || m_ListenerId) return;
    m_Listened = wall;
    m_ListenerId = wall->AddListener({
        .connected = [this] { OnConnected(); },
        .requestSucceeded = [this](const std::string& p, bool available) { OnRequestSucceeded(p, available); },
        .requestFailed = [this](const std::string& p, const std::string& error) { OnRequestFailed(p, error); },
        .contentDismissed = [](const std::string&) {
            if (OfferwallService* w = Wall()) w->GetCurrencyBalance();
        },
        .balance = [this](const std::string&, int balance) { OnBalance(balance); },
        .spent = [this](const std::string&, int amount) { OnSpent(amount); },
        .spendFailed = [](const std::string& error) { Log::Warning("Tapjoy: spending the balance failed: " + error); },
    });
}

void TapjoyHandler::OnDisable() {
    // The id belongs to the service that issued it, so that one is used and not a fresh lookup.
    // OnDestroy runs this again and then finds the pointer empty.
    if (auto wall = m_Listened.lock()) wall->RemoveListener(m_ListenerId);
    m_Listened.reset();
    m_ListenerId = 0;
}

void TapjoyHandler::InitOfferwall(const std::string& userId) {
    if (!offerwallPlacement) offerwallPlacement = PlacementName();
    OfferwallService* wall = Wall();
    if (wall && !wall->IsConnected()) wall->Connect(userId);
}

bool TapjoyHandler::CanShowOfferwall() const { return Wall() && offerwallPlacement; }

void TapjoyHandler::ShowOfferwall() {
    OfferwallService* wall = Wall();
    if (!wall || !offerwallPlacement) return;
    // Set before the request goes out, so an answer given during the call already finds it.
    m_Asked = true;
    wall->RequestContent(*offerwallPlacement);
}

void TapjoyHandler::OnConnected() { offerwallPlacement = PlacementName(); }

void TapjoyHandler::OnRequestSucceeded(const std::string& placement, bool contentAvailable) {
    if (placement != PlacementName()) return;
    // Read and cleared in one go: one request leads to at most one notice, and an answer nobody
    // asked for stays silent.
    const bool asked = std::exchange(m_Asked, false);
    if (!contentAvailable) {
        if (asked) OfferwallNotice("OFFERWALL_NO_OFFERS", kFreeChargeWalls[3]);
        return;
    }
    if (OfferwallService* wall = Wall()) wall->ShowContent(placement);
}

void TapjoyHandler::OnRequestFailed(const std::string& placement, const std::string& error) {
    if (placement != PlacementName()) return;
    Log::Warning("Tapjoy: the offerwall request failed: " + error);
    if (std::exchange(m_Asked, false)) OfferwallNotice("OFFERWALL_NO_OFFERS", kFreeChargeWalls[3]);
}

void TapjoyHandler::OnBalance(int balance) {
    // With nobody to pay, the balance stays with the service for a later report.
    if (balance <= 0 || KavoOfferwallAds::Event_OfferwallSuccess.Count() == 0) return;
    // The whole balance is spent at once. For a balance of 30 no points are given here; they
    // follow when OnSpent reports the 30.
    if (OfferwallService* wall = Wall()) wall->SpendCurrency(balance);
}

void TapjoyHandler::OnSpent(int amount) {
    if (!KavoOfferwallAds::GivePointForUser(amount)) {
        Log::Error("Tapjoy: " + std::to_string(amount) + " points were spent with nobody to pay them");
        return;
    }
    if (KavoOfferwallAds* wrapper = KavoOfferwallAds::Instance()) wrapper->SendRetention("Tapjoy");
}

}  // namespace hl
