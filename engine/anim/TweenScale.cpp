// The scale tween's write to its object.
#include "engine/anim/TweenScale.h"

#include "engine/core/GameObject.h"

namespace hl {

Vec2 TweenScale::value() const { return gameObject() ? gameObject()->localScale : Vec2{1, 1}; }

void TweenScale::SetValue(Vec2 v) {
    if (gameObject()) gameObject()->localScale = v;
}

void TweenScale::OnSample(float curveValue, bool) { SetValue(from + (to - from) * curveValue); }

}  // namespace hl
