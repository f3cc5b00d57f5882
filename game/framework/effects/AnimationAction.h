// AnimationAction: handlers for animation events: a call by name on another object and two
// sounds.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class AnimationAction : public ComponentT<AnimationAction> {
public:
    Ref<GameObject> callObj;
    std::string openSound;
    std::string resultSound;

    AnimationAction();

    void CallObject(const std::string& method);
    void PlayOpenSound();
    void PlayResultSound();
};

}  // namespace hl
