// KavoGlobalVideoAdManager: the caller's video, its overlay and its messages.
#include "game/ads/KavoGlobalVideoAdManager.h"

#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"

namespace hl {

// Carries one caller's rewarded video from the loading overlay to the single callback that ends
// it. BeginRequest puts the overlay up or refuses when offline; after that the request ends
// through the time-out, the early close or the reward. Each ending moves its own callback out of
// the shared fields, clears all three and only then runs it or hands it back. Overlay and alerts
// go through the GameBase instance and are skipped when it or its part is absent.
void KavoGlobalVideoAdManager::SetLoading(bool visible) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->loadingObj) root->loadingObj->SetLoading(visible);
}

void KavoGlobalVideoAdManager::Alert(const char* messageKey) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", "COMMON_ALERT", LocalizeText(messageKey), "COMMON_OK", "");
}

void KavoGlobalVideoAdManager::ClearCallbacks() {
    KavoVideoAdFinished = nullptr;
    KavoVideoAdClosed = nullptr;
    KavoVideoAdNotShown = nullptr;
}

void KavoGlobalVideoAdManager::EndUnshown() {
    auto notShown = std::move(KavoVideoAdNotShown);
    // Cleared before the call, not after: the callback may store a new set for another request,
    // and a later clear would wipe it.
    ClearCallbacks();
    if (notShown) notShown();
}

bool KavoGlobalVideoAdManager::BeginRequest() {
    if (!IsNetworkReachable()) {
        Alert("NETWORK_CHECK_ALERT");
        EndUnshown();
        return false;
    }
    SetLoading(true);
    return true;
}

void KavoGlobalVideoAdManager::OnTimedOut() {
    SetLoading(false);
    // The overlay is already down and the message created when the caller's callback runs.
    Alert("FREE_AD_ALERT");
    EndUnshown();
}

void KavoGlobalVideoAdManager::OnClosedBeforeReward() {
    auto closed = std::move(KavoVideoAdClosed);
    ClearCallbacks();
    if (closed) closed();
}

// Hands the callback back instead of running it, so the stored set is empty before the reward is
// given; the result is empty when the caller stored none.
std::function<void()> KavoGlobalVideoAdManager::TakeReward() {
    auto finished = std::move(KavoVideoAdFinished);
    ClearCallbacks();
    return finished;
}

}  // namespace hl
