// TweenColor: tints its object's widget (the first component that is an IColorTarget)
// from `from` to `to`, each channel kept within 0..1.
#pragma once
#include "engine/core/Math.h"
#include "engine/anim/Tweener.h"

namespace hl {

class TweenColor : public TweenerT<TweenColor> {
public:
    Color from;
    Color to;

    // The widget's colour, or white when the object has no colour target.
    Color value();
    void SetValue(Color c);

protected:
    void OnSample(float curveValue, bool finished) override;
};

}  // namespace hl
