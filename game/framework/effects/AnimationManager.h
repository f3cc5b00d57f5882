// AnimationManager: plays the states of its animator by listed name or by index in the list.
// Names not in the list and indexes out of range are logged and ignored.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/anim/Animator.h"

namespace hl {

class AnimationManager : public ComponentT<AnimationManager> {
public:
    Ref<Animator> Anim;
    std::vector<std::string> stateNames;

    AnimationManager();

    void playAnimation(const std::string& stateName);
    void playAnimation(int stateIdx);
    void playFixedTime(const std::string& stateName);
    void playFixedTime(int stateIdx);

private:
    // The listed name, or nothing with the error line of `what`.
    const std::string* ByName(const std::string& stateName, const char* what) const;
    const std::string* ByIndex(int stateIdx, const char* what) const;
};

}  // namespace hl
