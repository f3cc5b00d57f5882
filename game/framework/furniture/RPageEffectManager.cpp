// RPageEffectManager: transitions and the particle camera switch.
#include "game/framework/furniture/RPageEffectManager.h"

#include "game/framework/root/GameBase.h"

namespace hl {

// Plays one tween per transition under a shared root object: StartEffect shows the root and
// restarts the tween, and the end notice, bound here by name, hides the root and disables that
// tween again. The particle camera is a separate path, handed over by RParticleCam.
RPageEffectManager::RPageEffectManager() { RegisterMethod("OnEndEffect", &RPageEffectManager::OnEndEffectNotice); }

void RPageEffectManager::OnEnable() {
    for (auto& t : effectTweener)
        if (t) t->SetEnabled(false);
    if (effectRoot) effectRoot->SetActive(false);
}

void RPageEffectManager::StartEffect(eEffectType type) {
    lastEffect = type;
    ++effectCount;
    if (effectRoot) effectRoot->SetActive(true);
    auto index = static_cast<size_t>(type);
    // The enum value is the index, so FadeOut plays effectTweener[1]; MAXCOUNT has no tween in a
    // list of two.
    if (index >= effectTweener.size() || !effectTweener[index]) return;
    Tweener& t = *effectTweener[index];
    t.SetEnabled(true);
    t.ResetToBeginning();
    t.PlayForward();
}

void RPageEffectManager::OnEndEffect(Tweener& tweener) {
    if (effectRoot) effectRoot->SetActive(false);
    tweener.SetEnabled(false);
}

void RPageEffectManager::OnEndEffectNotice() {
    // The notice carries no argument, so the sender is taken from Tweener::Current(); with none
    // current, nothing changes.
    if (Tweener* t = Tweener::Current()) OnEndEffect(*t);
}

void RPageEffectManager::SetParticleCamEnable(bool enable) {
    if (m_CurParticleCam) m_CurParticleCam->SetActive(enable);
}

void RParticleCam::OnEnable() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->pageEffectManager) root->pageEffectManager->SetParticleCam(particleCam.get());
}

}  // namespace hl
