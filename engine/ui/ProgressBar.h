// ProgressBar: a value from 0 to 1 (clamped) shown by the width of its foreground widget,
// which keeps its left edge: at 1 the foreground has the width it had when the bar first
// set it. Slider: a progress bar the player drags or taps along its tap area; it reports
// every change of value.
#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Widget.h"

namespace hl {

class ProgressBar : public ComponentT<ProgressBar> {
public:
    Ref<Widget> foreground;

    float value() const { return m_Value; }
    // Clamps to 0..1; returns true when the value changed.
    bool SetValue(float v);

protected:
    void Start() override { Refresh(); }
    void Refresh();

    float m_Value = 1;
    float m_FullWidth = -1;  // the foreground's width at value 1, once known
    float m_Left = 0;        // its left edge, local to its parent
};

class Slider : public ComponentT<Slider, ProgressBar>, public ITapHandler {
public:
    std::function<void(float)> onChange;
    Ref<GameObject> thumb;  // moved along with the value, when set

    // Sets the value as the player does: onChange runs when it changed.
    void SetValueNotify(float v);

    void OnTapPress(Vec2 at) override { FromPointer(at); }
    bool WantsDrag() const override { return true; }
    void OnTapDrag(Vec2 /*delta*/, Vec2 at) override { FromPointer(at); }

private:
    void FromPointer(Vec2 at);
};

}  // namespace hl
