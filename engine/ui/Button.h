// Button: reacts to a click on the tap area (Collider) of its object by calling its bound
// handler and then the method of that name on the target object (every component that has
// it, as SendMessage does). isEnabled switches the tap area itself, so a disabled button
// takes no taps at all.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"

namespace hl {

class Button : public ComponentT<Button>, public ITapHandler {
public:
    std::function<void()> onClick;
    Ref<GameObject> target;  // with methodName: called by name
    std::string methodName;
    MethodArg methodArg;

    // Binds a method by name on a target object.
    void BindMethod(GameObject* targetObject, std::string method, MethodArg arg = {}) {
        target = targetObject;
        methodName = std::move(method);
        methodArg = std::move(arg);
    }
    bool isEnabled() const;
    void SetIsEnabled(bool enabled);
    // Runs the click as a tap would (also for a disabled button, as code may want).
    void Click();

    void OnTapClick() override { Click(); }
};

}  // namespace hl
