// TweenAlpha: fades its object's widget (the first component that is an IAlphaTarget)
// from `from` to `to`, kept within 0..1.
#pragma once
#include "engine/anim/Tweener.h"

namespace hl {

class TweenAlpha : public TweenerT<TweenAlpha> {
public:
    float from = 1;
    float to = 1;

    // The widget's alpha, or 1 when the object has no alpha target.
    float value();
    void SetValue(float a);

protected:
    void OnSample(float curveValue, bool finished) override;
};

}  // namespace hl
