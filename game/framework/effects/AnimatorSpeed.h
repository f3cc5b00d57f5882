// AnimatorSpeed: sets its object's animator speed at start (when `setOnStart`) and on demand.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"

namespace hl {

class AnimatorSpeed : public ComponentT<AnimatorSpeed> {
public:
    bool setOnStart = true;
    float speed = 1;

    void setSpeed(float newSpeed) {
        speed = newSpeed;
        Apply();
    }

protected:
    void Start() override {
        if (setOnStart) Apply();
    }

private:
    void Apply() {
        if (GameObject* go = gameObject())
            if (Animator* a = go->GetComponent<Animator>()) a->speed = speed;
    }
};

}  // namespace hl
