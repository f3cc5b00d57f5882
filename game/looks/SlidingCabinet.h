// SlidingCabinet: a cabinet layer whose panel slides in and out with two tweens. After a change
// made in it the panel slides away, stays away 0.6 s after the slide has ended and comes back;
// a touch blocker is on while the panel moves. The clothing cabinet and the room's decoration
// cabinet are both such layers.
//
// Rules: the tweens' ends call OnDisappearTweenEnd and OnEndTween by name (scene data). The
// blocker goes off when the panel has come back or has closed for good; a panel closed for
// good calls OnHiddenForGood. One tween moves the panel at a time. Main thread only.
#pragma once
#include <array>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/framework/screens/RLayerController.h"

namespace hl {

class SlidingCabinet : public ComponentT<SlidingCabinet, RLayerController> {
public:
    enum class eTween { Disappear = 0, Appear = 1, Undefine = 2 };
    static constexpr float kComeBackSeconds = 0.6f;

    Ref<GameObject> cabinetObj;
    std::array<Ref<Tweener>, 2> selectTweener;  // by eTween
    Ref<GameObject> btnDefenceCollider;
    bool m_IsUseTweenSet = false;

    SlidingCabinet();

    void SetShow(bool isShow);
    void OpenList();
    void CloseList();
    void OnExitBtn();
    // After a change: away, 0.6 s, back, touches blocked throughout.
    void SlideAwayAndBack();
    void PlayTweener(eTween tween);
    void OnDisappearTweenEnd();
    void OnEndTween();

    void DoEnable() override;
    // The layer stays in the layer list when switched off.
    void DoDisable() override {}
    void GoBackPrevLayer() override;

    bool IsOpen() const;
    bool IsBlocking() const;

protected:
    virtual void OnHiddenForGood() {}
    void SetCollider(bool on);

private:
    Step ComeBack();
};

}  // namespace hl
