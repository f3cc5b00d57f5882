// Animation events relayed to a chosen target.
#include "game/framework/effects/AnimationEvent.h"

namespace hl {

AnimationEvent::AnimationEvent() {
    RegisterMethod<AnimationEvent>("sendMessage", &AnimationEvent::sendMessage);
    RegisterMethod<AnimationEvent>("sendMessageString", &AnimationEvent::sendMessageString);
    RegisterMethod<AnimationEvent>("sendMessageInt", &AnimationEvent::sendMessageInt);
    RegisterMethod<AnimationEvent>("changeTarget", &AnimationEvent::changeTarget);
    RegisterMethod<AnimationEvent>("changeMethod", &AnimationEvent::changeMethod);
    RegisterMethod<AnimationEvent>("disableOnEnd", &AnimationEvent::disableOnEnd);
}

void AnimationEvent::Send(const MethodArg& arg) {
    // The target and Method are read at the moment of sending, so changeTarget and changeMethod
    // affect only later sends.
    if (GameObject* t = mainTarget.get()) t->SendMessage(Method, arg);
}

void AnimationEvent::sendMessage() { Send({}); }
void AnimationEvent::sendMessageString(const std::string& text) { Send(text); }
void AnimationEvent::sendMessageInt(int value) { Send(value); }

void AnimationEvent::setTarget(GameObject* obj) {
    // The object becomes the target at once and also joins the end of the list: after two entries
    // it gets index 2, which changeTarget(2) can pick again. Repeats are not filtered out.
    mainTarget = obj;
    target.emplace_back(obj);
}

// Awake also comes through here with targetIdx, so an index outside the list leaves mainTarget as
// it was set beforehand.
void AnimationEvent::changeTarget(int index) {
    // An index outside the list keeps the current target.
    if (index >= 0 && static_cast<size_t>(index) < target.size()) mainTarget = target[static_cast<size_t>(index)].get();
}

void AnimationEvent::disableOnEnd() {
    // Switches off this component's own object, not mainTarget.
    if (GameObject* go = gameObject()) go->SetActive(false);
}

}  // namespace hl
