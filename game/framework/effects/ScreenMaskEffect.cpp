// The opening mask's growth.
#include "game/framework/effects/ScreenMaskEffect.h"

#include "engine/core/GameObject.h"

namespace hl {

void ScreenMaskEffect::OnEnable() { StartStep(Open()); }

void ScreenMaskEffect::ShowMask(bool show) {
    if (Panel* p = maskPanel.get())
        if (GameObject* go = p->gameObject()) go->SetActive(show);
}

Step ScreenMaskEffect::Open() {
    ShowMask(false);
    co_await WaitSeconds{delayTime};
    ShowMask(true);
    const float x = maskInitVector[0], y = maskInitVector[1];
    const float finalW = maskInitVector[2], finalH = maskInitVector[3];
    float w = startScale, h = startScale;
    // Both sides grow together even when one is already wide enough; the last step may
    // overshoot by less than one step.
    while (w < finalW || h < finalH) {
        w += kGrowthPerStep * scaleSpeed;
        h += kGrowthPerStep * scaleSpeed;
        if (Panel* p = maskPanel.get()) p->SetClipRange(x, y, w, h);
        co_await WaitSeconds{kStepWait};
    }
}

}  // namespace hl
