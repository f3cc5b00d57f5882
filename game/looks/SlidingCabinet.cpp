// SlidingCabinet: opening, closing and the slide away and back.
#include "game/looks/SlidingCabinet.h"

#include "engine/core/GameObject.h"

namespace hl {

// Slides a cabinet panel in and out with two tweens, a touch blocker covering the moves. The end
// of the disappear tween arrives by method name, and m_IsUseTweenSet decides there: true starts
// ComeBack, false hides the panel and frees the touches. So the flag is set before a tween is
// played.
SlidingCabinet::SlidingCabinet() {
    using Self = SlidingCabinet;
    RegisterMethod("OnExitBtn", &Self::OnExitBtn);
    RegisterMethod("OpenList", &Self::OpenList);
    RegisterMethod("CloseList", &Self::CloseList);
    RegisterMethod("OnDisappearTweenEnd", &Self::OnDisappearTweenEnd);
    RegisterMethod("OnEndTween", &Self::OnEndTween);
}

void SlidingCabinet::DoEnable() {
    RLayerController::DoEnable();
    SetShown(cabinetObj, false);
}

void SlidingCabinet::GoBackPrevLayer() {
    RLayerController::GoBackPrevLayer();
    OnExitBtn();
}

void SlidingCabinet::SetShow(bool isShow) {
    if (isShow) {
        OpenList();
    } else {
        m_IsUseTweenSet = false;
        PlayTweener(eTween::Disappear);
    }
    // The blocker stays on until OnEndTween after opening, or OnDisappearTweenEnd after closing.
    SetCollider(true);
}

void SlidingCabinet::OpenList() {
    SetShown(cabinetObj, true);
    m_IsUseTweenSet = false;
    PlayTweener(eTween::Appear);
    AddLayer();
}

void SlidingCabinet::CloseList() {
    m_IsUseTweenSet = false;
    PlayTweener(eTween::Disappear);
}

void SlidingCabinet::OnExitBtn() {
    SetShow(false);
    SetCollider(true);
}

void SlidingCabinet::SlideAwayAndBack() {
    m_IsUseTweenSet = true;
    SetCollider(true);
    PlayTweener(eTween::Disappear);
}

void SlidingCabinet::PlayTweener(eTween tween) {
    const auto at = static_cast<size_t>(tween);
    // Undefine (2) lies past the array and plays nothing.
    if (at >= selectTweener.size() || !selectTweener[at]) return;
    // 1 - at turns 0 into 1 and 1 into 0; left enabled, the opposite tween would pull the same
    // panel.
    if (Tweener* other = selectTweener[1 - at].get()) other->SetEnabled(false);
    Tweener* t = selectTweener[at].get();
    t->SetEnabled(true);
    t->ResetToBeginning();
    t->PlayForward();
}

void SlidingCabinet::OnDisappearTweenEnd() {
    if (m_IsUseTweenSet) {
        StartStep(ComeBack());
        return;
    }
    SetShown(cabinetObj, false);
    // Closed for good: what lies below takes taps again.
    SetCollider(false);
    // Comes last, so an override finds the panel hidden and the blocker off.
    OnHiddenForGood();
}

void SlidingCabinet::OnEndTween() { SetCollider(false); }

Step SlidingCabinet::ComeBack() {
    co_await WaitSeconds{kComeBackSeconds};
    PlayTweener(eTween::Appear);
}

bool SlidingCabinet::IsOpen() const { return cabinetObj && cabinetObj->activeSelf(); }
bool SlidingCabinet::IsBlocking() const { return btnDefenceCollider && btnDefenceCollider->activeSelf(); }

void SlidingCabinet::SetCollider(bool on) { SetShown(btnDefenceCollider, on); }

}  // namespace hl
