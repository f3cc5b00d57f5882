// Animation-event handlers: calls and sounds.
#include "game/framework/effects/AnimationAction.h"

#include "engine/audio/AudioSystem.h"

namespace hl {

namespace {
// Does nothing when no audio system is found, so both sound handlers can fire without one.
void PlayEffect(const std::string& id) {
    if (auto* audio = AudioSystem::Find()) audio->PlaySound(id);
}
}  // namespace

AnimationAction::AnimationAction() {
    // Events reach the handlers by these strings, so a string must stay the same even if its
    // method is renamed.
    RegisterMethod<AnimationAction>("CallObject", &AnimationAction::CallObject);
    RegisterMethod<AnimationAction>("PlayOpenSound", &AnimationAction::PlayOpenSound);
    RegisterMethod<AnimationAction>("PlayResultSound", &AnimationAction::PlayResultSound);
}

void AnimationAction::CallObject(const std::string& method) {
    // The object is looked up at each call; with none set, the call is dropped.
    if (GameObject* target = callObj.get()) target->SendMessage(method);
}

void AnimationAction::PlayOpenSound() { PlayEffect(openSound); }
void AnimationAction::PlayResultSound() { PlayEffect(resultSound); }

}  // namespace hl
