// Toggle values and marks.
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace hl {

// Stores the value and updates the mark before onChange runs, so the callback already finds the
// new state.
void Toggle::SetValue(bool on, bool notify) {
    bool changed = on != m_Value;
    m_Value = on;
    ShowMark();
    if (changed && notify && onChange) onChange(on);
}

void Toggle::ShowMark() {
    if (GameObject* m = mark.get()) m->SetActive(m_Value);
}

}  // namespace hl
