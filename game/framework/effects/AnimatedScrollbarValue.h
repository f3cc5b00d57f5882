// AnimatedScrollbarValue: an animation drives `value`; after every frame's updates a changed
// value is written to the scrollbar (the toolkit's bar, its own object's when none is set).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ProgressBar.h"

namespace hl {

class AnimatedScrollbarValue : public ComponentT<AnimatedScrollbarValue> {
public:
    Ref<ProgressBar> scroll;
    float value = 1;
    float _lastValue = -1;

protected:
    void Awake() override {
        if (!scroll) scroll = gameObject()->GetComponent<ProgressBar>();
    }
    void LateUpdate() override {
        ProgressBar* bar = scroll.get();
        if (!bar || value == _lastValue) return;
        bar->SetValue(value);
        _lastValue = value;
    }
};

}  // namespace hl
