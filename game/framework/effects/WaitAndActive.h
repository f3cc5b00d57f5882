// WaitAndActive: an animator-state behaviour that slows its state: while the state plays the
// animator runs at 1 / `startWait` the first time and 1 / `loopWait` afterwards, so a state
// one second long lasts 3 s, then 10 s each pass with the defaults; leaving it restores 1.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateBehaviour.h"

namespace hl {

class WaitAndActive : public AnimatorStateBehaviourT<WaitAndActive> {
public:
    float startWait = 3;
    float loopWait = 10;
    bool isStart = true;

    void OnStateEnter(Animator& animator, const AnimatorState& /*state*/) override {
        animator.speed = 1 / (isStart ? startWait : loopWait);
        isStart = false;
    }
    void OnStateExit(Animator& animator, const AnimatorState& /*state*/) override { animator.speed = 1; }
};

}  // namespace hl
