// AmimationSpeed: when it wakes, sets the speed of one named clip of its object's clip player.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/AnimatorClipPlayer.h"

namespace hl {

class AmimationSpeed : public ComponentT<AmimationSpeed> {
public:
    Ref<AnimatorClipPlayer> mAnim;
    std::string animationName;
    float speed = 1;

protected:
    void Awake() override {
        mAnim = gameObject()->GetComponent<AnimatorClipPlayer>();
        if (AnimatorClipPlayer* a = mAnim.get()) a->SetSpeed(animationName, speed);
    }
};

}  // namespace hl
