// RLayerController: joining and leaving the layer list, and the back step.
#include "game/framework/screens/RLayerController.h"

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/furniture/SoundManager.h"

namespace hl {

// Ties a layer's place in the root's layer list to its object being switched on or off, and gives
// RLayerManager the step that returns to the previous layer.
void RLayerController::DoDisable() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->layerManager) root->layerManager->RemoveLayer(this);
}

void RLayerController::DoEnable() {
    // The flag skips the music as well as the joining.
    if (isDontUseAutoAddLayer) return;
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlayBGM(layerBGM);
    AddLayer();
}

void RLayerController::GoBackPrevLayer() {
    if (deactiveObj) deactiveObj->SetActive(false);
    if (prevLayerObj) prevLayerObj->gameObject()->SetActive(true);
}

void RLayerController::AddLayer() {
    // Without a live previous layer, a back step would hide this one and have nothing to show in
    // its place.
    if (isHavePrev && !prevLayerObj) return;
    GameBase* root = GameBase::FindInstance();
    if (root && root->layerManager) root->layerManager->AddLayer(this);
}

void RLayerController::OnDisable() {
    if (!Engine::Current().IsShuttingDown()) DoDisable();
}

}  // namespace hl
