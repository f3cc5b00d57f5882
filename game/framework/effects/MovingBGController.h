// MovingBGController: the drifting background. While switched on it moves its background from
// the origin to a randomly drawn target and back, then draws again, without end.
//
// Rules: `OnEndBGPos` must be bound to the end of `bgTweenPosition` (scene data), which keeps
// the drift going. An entry of `bgPosArr` is target x, target y and the move's duration in
// seconds; the flat interface has no depth, so the third value is not used as one.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/anim/TweenPosition.h"

namespace hl {

class MovingBGController : public ComponentT<MovingBGController> {
public:
    Ref<TweenPosition> bgTweenPosition;
    std::vector<std::array<float, 3>> bgPosArr;
    Ref<GameObject> bgTransform;
    float lastDuration = 0;  // seconds of the last outward move

    MovingBGController();

    void SetBGPos();
    void ResetAndPlayTweener(Vec2 from, Vec2 to, float duration);
    void OnEndBGPos() { SetBGPos(); }

protected:
    void OnEnable() override { SetBGPos(); }
};

}  // namespace hl
