// ToggleOnOffUnit: an on/off value whose mark is shown exactly when it is on.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class ToggleOnOffUnit : public ComponentT<ToggleOnOffUnit> {
public:
    bool toggleValue = false;
    Ref<GameObject> selectObj;

    void SetToggleValue(bool value) {
        toggleValue = value;
        if (GameObject* mark = selectObj.get()) mark->SetActive(value);
    }
    void SetToggleValueReverse() { SetToggleValue(!toggleValue); }
    bool GetToggleValue() const { return toggleValue; }
};

}  // namespace hl
