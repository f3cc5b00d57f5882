// AnimatorStateBehaviour: a behaviour attached to an animator state, told when its state is
// entered and left (a state that leads to itself is left and entered again at each pass).
//
// Rules: each state owns its behaviours; a copied animator (a cloned template) gets copies of
// them with their field values, so per-object counters stay per object. Derive from
// AnimatorStateBehaviourT<Self> to get the copy.
#pragma once
#include <memory>

namespace hl {

class Animator;
struct AnimatorState;

class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual std::unique_ptr<AnimatorStateBehaviour> Clone() const = 0;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorState& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorState& /*state*/) {}
};

template <class Derived>
class AnimatorStateBehaviourT : public AnimatorStateBehaviour {
public:
    std::unique_ptr<AnimatorStateBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace hl
