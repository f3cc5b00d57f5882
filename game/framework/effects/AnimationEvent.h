// AnimationEvent: animation-event handlers that send one method by name (with an optional text
// or number) to a main target picked from a list. Nothing is sent while there is no target.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class AnimationEvent : public ComponentT<AnimationEvent> {
public:
    int targetIdx = 0;
    std::vector<Ref<GameObject>> target;
    Ref<GameObject> mainTarget;
    std::string Method;

    AnimationEvent();

    void sendMessage();
    void sendMessageString(const std::string& text);
    void sendMessageInt(int value);
    void setTarget(GameObject* obj);
    void changeTarget(int index);
    void changeMethod(const std::string& name) { Method = name; }
    void disableOnEnd();

protected:
    void Awake() override { changeTarget(targetIdx); }

private:
    void Send(const MethodArg& arg);
};

}  // namespace hl
