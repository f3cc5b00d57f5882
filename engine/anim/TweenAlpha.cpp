// The alpha tween's write to its widget.
#include "engine/anim/TweenAlpha.h"

#include "engine/anim/TweenTargets.h"

namespace hl {

float TweenAlpha::value() {
    auto* t = FindTarget<IAlphaTarget>("fade");
    return t ? t->GetTweenAlpha() : 1.f;
}

void TweenAlpha::SetValue(float a) {
    if (auto* t = FindTarget<IAlphaTarget>("fade")) t->SetTweenAlpha(Clamp01(a));
}

void TweenAlpha::OnSample(float curveValue, bool) { SetValue(Lerp(from, to, curveValue)); }

}  // namespace hl
