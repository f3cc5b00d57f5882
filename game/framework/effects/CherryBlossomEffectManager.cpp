// Falling leaves: stopping the loop and hiding finished leaves.
#include "game/framework/effects/CherryBlossomEffectManager.h"

namespace hl {

CherryBlossomEffectManager::CherryBlossomEffectManager() {
    RegisterMethod<CherryBlossomEffectManager>("DoLeavesTweenStop", &CherryBlossomEffectManager::DoLeavesTweenStop);
    // The name "OnFinish" leads to OnFinishNotice, which takes no argument and finds the leaf
    // itself before calling OnFinish.
    RegisterMethod<CherryBlossomEffectManager>("OnFinish", &CherryBlossomEffectManager::OnFinishNotice);
}

void CherryBlossomEffectManager::DoLeavesTweenStop() {
    for (auto& t : leavesTweener)
        if (Tweener* tw = t.get()) tw->style = TweenStyle::Once;
}

void CherryBlossomEffectManager::OnFinish(GameObject* leaf) {
    if (leaf) leaf->SetActive(false);
}

void CherryBlossomEffectManager::OnFinishNotice() {
    // Relies on running during a tween's notice, when Current gives the sender; with no current
    // tween nothing is hidden.
    if (Tweener* t = Tweener::Current()) OnFinish(t->gameObject());
}

}  // namespace hl
