// The position tween's write to its object.
#include "engine/anim/TweenPosition.h"

#include "engine/core/GameObject.h"

namespace hl {

Vec2 TweenPosition::value() const { return gameObject() ? gameObject()->localPosition : Vec2{}; }

void TweenPosition::SetValue(Vec2 v) {
    if (gameObject()) gameObject()->localPosition = v;
}

// Unclamped, so curves that overshoot (a bounce) overshoot on screen too.
void TweenPosition::OnSample(float curveValue, bool) { SetValue(from + (to - from) * curveValue); }

}  // namespace hl
