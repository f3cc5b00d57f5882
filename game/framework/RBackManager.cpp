// RBackManager: polls the back key and starts the back action.
#include "game/framework/RBackManager.h"

#include "engine/core/Engine.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameBase.h"
#include "game/framework/RLayerManager.h"
#include "game/framework/RSceneManager.h"

namespace hl {

// In an update where the back key is released, the escape event is raised first, then the game
// steps one scene back, unless the root object or its scene manager is absent or a layer is open.
void RBackManager::GoBackPage() {
    EventManager::EVENT_ESCAPE.Raise();
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->sceneManager) return;
    if (root->layerManager && !root->layerManager->IsNullList()) return;
    root->sceneManager->GoPrevScene();
}

void RBackManager::Update() {
    if (Engine::Current().input().BackKeyReleased()) GoBackPage();
}

}  // namespace hl
