// Named-state player over the animator.
#include "game/framework/effects/AnimationManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hl {

AnimationManager::AnimationManager() {
    using Self = AnimationManager;
    // Each cast picks one overload, since the bare method name would be ambiguous. The text and
    // number forms are both registered under the same name.
    RegisterMethod<Self>("playAnimation", static_cast<void (Self::*)(const std::string&)>(&Self::playAnimation));
    RegisterMethod<Self>("playAnimation", static_cast<void (Self::*)(int)>(&Self::playAnimation));
    RegisterMethod<Self>("playFixedTime", static_cast<void (Self::*)(const std::string&)>(&Self::playFixedTime));
    RegisterMethod<Self>("playFixedTime", static_cast<void (Self::*)(int)>(&Self::playFixedTime));
}

const std::string* AnimationManager::ByName(const std::string& stateName, const char* what) const {
    auto it = std::find(stateNames.begin(), stateNames.end(), stateName);
    // The result points into stateNames, so it holds only until that list changes; callers use it
    // at once and don't keep it.
    if (it != stateNames.end()) return &*it;
    Log::Error(std::string(what) + " stateName error. " + stateName);
    return nullptr;
}

const std::string* AnimationManager::ByIndex(int stateIdx, const char* what) const {
    // With three names, 0 to 2 give an entry, while -1 and 3 are logged and give null.
    if (stateIdx >= 0 && static_cast<size_t>(stateIdx) < stateNames.size()) return &stateNames[static_cast<size_t>(stateIdx)];
    Log::Error(std::string(what) + " stateIdx error. out of range " + std::to_string(stateIdx));
    return nullptr;
}

void AnimationManager::playAnimation(const std::string& stateName) {
    // The lookup runs before the animator is checked, so an unlisted name is logged even when Anim
    // is unset; a listed one then does nothing, silently.
    if (const std::string* s = ByName(stateName, "playAnimation"); s && Anim) Anim->Play(*s);
}

void AnimationManager::playAnimation(int stateIdx) {
    if (const std::string* s = ByIndex(stateIdx, "playAnimation"); s && Anim) Anim->Play(*s);
}

void AnimationManager::playFixedTime(const std::string& stateName) {
    // Shares the lookup with playAnimation; the text passed as `what` tells the two apart in the
    // log.
    if (const std::string* s = ByName(stateName, "playFixedTime"); s && Anim) Anim->PlayInFixedTime(*s);
}

void AnimationManager::playFixedTime(int stateIdx) {
    if (const std::string* s = ByIndex(stateIdx, "playFixedTime"); s && Anim) Anim->PlayInFixedTime(*s);
}

}  // namespace hl
