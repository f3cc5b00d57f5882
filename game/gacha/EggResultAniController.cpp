// EggResultAniController: one egg's timeline.
#include "game/gacha/EggResultAniController.h"

#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/gacha/GotyaResultController.h"

namespace hl {

namespace {
// Runs one egg's opening and reports back to the result controller. SetEggResult and
// SetMultiResult both store the controller, name the sprites for the prize kind and play a clip,
// the second after a delay. In a batch the egg marked last also starts LastEffect, which moves the
// controller on and raises the event that the enabled eggs answer in EventEndEffect. The methods
// registered by name in the constructor can be called by that string, so renaming one means
// changing its callers' text as well.
constexpr float kShellLift = 30;
}  // namespace

EggResultAniController::EggResultAniController() {
    RegisterMethod("OnEndEggAction", &EggResultAniController::OnEndEggAction);
    RegisterMethod("PlayResultSound", &EggResultAniController::PlayResultSound);
    RegisterMethod("OpenShell", &EggResultAniController::OpenShell);
}

void EggResultAniController::OnEnable() {
    EventManager::EVENT_GOTYA_EFFECT_END.Subscribe(this, &EggResultAniController::EventEndEffect);
}

void EggResultAniController::OnDisable() {
    EventManager::EVENT_GOTYA_EFFECT_END.Unsubscribe(this, &EggResultAniController::EventEndEffect);
}

std::string EggResultAniController::PieceName(int _kind, int _piece) {
    return "egg_" + std::to_string(_kind) + "_" + std::to_string(_piece);
}

void EggResultAniController::SetEggUI(int _kind) {
    for (size_t i = 0; i < eggSprite.size(); ++i)
        if (eggSprite[i]) eggSprite[i]->SetSpriteName(PieceName(_kind, static_cast<int>(i) + 1));
}

void EggResultAniController::SetEggResult(GotyaResultController* _ctrl, int _kind) {
    endActionCallObj = _ctrl;
    SetEggUI(_kind);
    if (eggResultAni) eggResultAni->Play(ANI_RESULT);
}

Step EggResultAniController::SetMultiResult(GotyaResultController* _ctrl, int _kind, int _index, bool _isLast) {
    endActionCallObj = _ctrl;
    SetEggUI(_kind);
    // The delay grows with the index: at 0.3 seconds an egg, index 0 waits 0 seconds and index 5
    // waits 1.5.
    co_await WaitSeconds{_index * static_cast<double>(eggOpenSpeed)};
    if (eggResultAni) eggResultAni->Play(ANI_MULTIPLE_RESULT);
    if (_isLast) StartStep(LastEffect(endActionCallObj));
}

// The Ref is taken by value, so the step keeps its own copy across the wait, and it is tested
// afterwards because the controller may be gone by then. The event is raised either way.
Step EggResultAniController::LastEffect(Ref<GotyaResultController> _ctrl) {
    co_await WaitSeconds{static_cast<double>(lastAniDelayTime)};
    if (_ctrl) _ctrl->OnMultipleNextAni();
    EventManager::EVENT_GOTYA_EFFECT_END.Raise();
}

void EggResultAniController::EventEndEffect() {
    if (eggResultAni) eggResultAni->Play(ANI_END_EFFECT);
    PlayResultSound();
}

void EggResultAniController::PlayResultSound() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager && !resultSound.empty()) root->soundManager->PlaySFX(resultSound);
}

void EggResultAniController::OnEndEggAction() {
    if (endActionCallObj) endActionCallObj->OnNextAni();
}

void EggResultAniController::OpenShell() {
    if (eggSprite.empty() || !eggSprite.front()) return;
    GameObject* top = eggSprite.front()->gameObject();
    // The lift is added to the present position, so a second call would raise the piece by another
    // 30.
    top->localPosition.y += kShellLift;
}

}  // namespace hl
