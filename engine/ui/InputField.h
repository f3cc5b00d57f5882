// InputField: a text field the player types into (SDL text input, any script, Chinese
// included). A press on its tap area gives it the focus; the interface system sends it the
// frame's typed text, backspace and submit (Enter) while it has it. Its label shows the
// typed text escaped, so what a player types never reads as mark-up, and the default text
// while it is empty and not focused.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"

namespace hl {

class InputField : public ComponentT<InputField>, public ITapHandler {
public:
    Ref<Label> label;
    std::string defaultText;
    int characterLimit = 0;  // characters, 0: no limit
    std::function<void(const std::string&)> onChange;
    std::function<void(const std::string&)> onSubmit;
    // Submit also calls this method by name, with the text, on the target.
    Ref<GameObject> submitTarget;
    std::string submitMethod;

    const std::string& value() const { return m_Value; }
    void SetValue(std::string text);
    bool isFocused() const { return m_Focused; }

    // Called by the interface system.
    void SetFocused(bool focused);
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

protected:
    void Start() override { Show(); }

private:
    void Show();
    void Changed();

    std::string m_Value;
    bool m_Focused = false;
};

}  // namespace hl
