// RSceneController: the switch-on steps shared by every scene.
#include "game/framework/screens/RSceneController.h"

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/TopBarManager.h"

namespace hl {

// Connects a scene's controller to the root's managers, and skips whatever part has no root or
// manager. Both engine hooks are final, so a scene adds its own work in SceneEnable and
// SceneDisable. Music comes after SceneEnable and is left running if sceneBGM is already playing.
void RSceneController::OnEnable() {
    SceneEnable();
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager && !root->soundManager->IsPlayingBGM(sceneBGM))
        root->soundManager->PlayBGM(sceneBGM);
}

void RSceneController::OnDisable() {
    if (!Engine::Current().IsShuttingDown()) SceneDisable();
}

void RSceneController::SceneEnable() {
    GameBase* root = GameBase::FindInstance();
    if (!root) return;
    if (root->sceneManager) {
        root->sceneManager->SetCurScene(this);
        // A back step takes its target off the history, and this puts it back: from A, B with B
        // shown, both entries go, then A loads and adds itself again.
        if (m_IsSaveBackScene) root->sceneManager->AddBackScene(this);
    }
    if (m_IsUseFadeEffect && root->pageEffectManager)
        root->pageEffectManager->StartEffect(RPageEffectManager::eEffectType::FadeIn);
    if (root->topBarManager) {
        root->topBarManager->SetTopBarGroup(m_IsUseTopBar, true);
        root->topBarManager->SetFreeChargeGroup(m_IsUseTopBar && m_IsUseTopFreeCharge);
    }
}

Step RSceneController::DoMenuallyBack() {
    GameBase* root = GameBase::FindInstance();
    // The back step reads isBackOK after this step ends, so the default agrees and an override can
    // refuse by clearing it.
    if (root && root->sceneManager) root->sceneManager->isBackOK = true;
    co_await NextFrame{};
}

void RSceneController::OnNextScene(bool _isDestroyPrevScene) {
    GameBase* root = GameBase::FindInstance();
    // The result is ignored: a request made while another change is running is dropped, not
    // queued.
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(m_NextScene, _isDestroyPrevScene);
}

void RSceneController::OnBackButton() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->backManager) root->backManager->GoBackPage();
}

}  // namespace hl
