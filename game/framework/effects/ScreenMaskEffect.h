// ScreenMaskEffect: the opening mask. Each time it is switched on it hides its clipping panel,
// shows it again after `delayTime`, then grows the clip from a small square to its full size
// by 10 x `scaleSpeed` per step, one step per 0.01 s wait (so at most one per frame).
//
// Rules: the mask panel sits on another object than this component's (hiding it must not
// switch this component off). Switching off stops the growth; switching on starts it anew.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Panel.h"

namespace hl {

class ScreenMaskEffect : public ComponentT<ScreenMaskEffect> {
public:
    static constexpr float kGrowthPerStep = 10;
    static constexpr double kStepWait = 0.01;  // seconds

    Ref<Panel> maskPanel;
    std::array<float, 4> maskInitVector{};  // clip centre x, centre y, final width, final height
    float scaleSpeed = 1;
    float delayTime = 0;   // seconds before the mask shows
    float startScale = 0;  // starting width and height

protected:
    void OnEnable() override;

private:
    Step Open();
    void ShowMask(bool show);
};

}  // namespace hl
