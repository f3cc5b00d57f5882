// The colour tween's write to its widget.
#include "engine/anim/TweenColor.h"

#include "engine/anim/TweenTargets.h"

namespace hl {

// Reads and writes the colour of the object's tint target, blending each channel separately for a
// tween sample; without a target, writes do nothing.
Color TweenColor::value() {
    auto* t = FindTarget<IColorTarget>("tint");
    return t ? t->GetTweenColor() : Color{};
}

void TweenColor::SetValue(Color c) {
    if (auto* t = FindTarget<IColorTarget>("tint")) t->SetTweenColor(c);
}

void TweenColor::OnSample(float v, bool) {
    // Clamping happens here, so a direct SetValue passes its colour on unchanged.
    SetValue({Clamp01(Lerp(from.r, to.r, v)), Clamp01(Lerp(from.g, to.g, v)), Clamp01(Lerp(from.b, to.b, v)),
              Clamp01(Lerp(from.a, to.a, v))});
}

}  // namespace hl
