// RBackManager: polls the back key and runs the back action.
#include "game/framework/screens/RBackManager.h"

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"

namespace hl {

// Turns a released back key or an OnBackPage message into one step back, trying popups first, then
// layers, then scenes, and stopping at the first level that has something to close.
RBackManager::RBackManager() { RegisterMethod("OnBackPage", &RBackManager::GoBackPage); }

void RBackManager::GoBackPage() {
    // Raised before isDontUseESC is read, so listeners hear the key even while leaving is blocked,
    // and one that sets the flag still stops this step.
    EventManager::EVENT_ESCAPE.Raise();
    if (isDontUseESC) return;
    GameBase* root = GameBase::FindInstance();
    if (!root) return;
    if (root->popupManager && !root->popupManager->IsNullList()) {
        root->popupManager->RemoveForceCurPop();
        return;
    }
    if (!root->layerManager || root->layerManager->IsNullList()) {
        if (root->sceneManager) root->sceneManager->GoPrevScene();
        return;
    }
    root->layerManager->BackPrevLayer();
}

void RBackManager::Update() {
    if (Engine::Current().input().BackKeyReleased()) GoBackPage();
}

}  // namespace hl
