// TweenPosition: moves its object's local position from `from` to `to`.
#pragma once
#include "engine/core/Math.h"
#include "engine/anim/Tweener.h"

namespace hl {

class TweenPosition : public TweenerT<TweenPosition> {
public:
    Vec2 from;
    Vec2 to;

    Vec2 value() const;
    void SetValue(Vec2 v);

protected:
    void OnSample(float curveValue, bool finished) override;
};

}  // namespace hl
