// Toggle: an on/off switch flipped by a click; its mark object is shown exactly when on.
#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"

namespace hl {

class Toggle : public ComponentT<Toggle>, public ITapHandler {
public:
    Ref<GameObject> mark;
    std::function<void(bool)> onChange;

    bool value() const { return m_Value; }
    // Sets the value; onChange runs when it changed and notify is set.
    void SetValue(bool on, bool notify = true);

    void OnTapClick() override { SetValue(!m_Value); }

protected:
    void Start() override { ShowMark(); }

private:
    void ShowMark();
    bool m_Value = false;
};

}  // namespace hl
