// ButtonEffect: plays its button's tween from the start each time it is switched on.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/anim/Tweener.h"

namespace hl {

class ButtonEffect : public ComponentT<ButtonEffect> {
public:
    Ref<Tweener> buttonTweener;

    void DoStartTweener() {
        Tweener* t = buttonTweener.get();
        if (!t) return;
        t->SetEnabled(true);
        t->ResetToBeginning();
        t->PlayForward();
    }

protected:
    void OnEnable() override { DoStartTweener(); }
};

}  // namespace hl
