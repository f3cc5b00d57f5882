// TweenScale: scales its object's local scale from `from` to `to`.
#pragma once
#include "engine/core/Math.h"
#include "engine/anim/Tweener.h"

namespace hl {

class TweenScale : public TweenerT<TweenScale> {
public:
    Vec2 from{1, 1};
    Vec2 to{1, 1};

    Vec2 value() const;
    void SetValue(Vec2 v);

protected:
    void OnSample(float curveValue, bool finished) override;
};

}  // namespace hl
