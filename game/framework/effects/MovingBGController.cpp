// The drifting background's out-and-back moves.
#include "game/framework/effects/MovingBGController.h"

#include "engine/core/Engine.h"

namespace hl {

MovingBGController::MovingBGController() {
    RegisterMethod<MovingBGController>("OnEndBGPos", &MovingBGController::OnEndBGPos);
}

void MovingBGController::SetBGPos() {
    GameObject* bg = bgTransform.get();
    if (!bg || bgPosArr.empty()) return;
    const auto& entry = bgPosArr[static_cast<size_t>(Engine::Current().random().Range(0, static_cast<int>(bgPosArr.size())))];
    Vec2 pos = bg->localPosition;
    if (pos.x != 0 || pos.y != 0) {
        ResetAndPlayTweener(pos, {0, 0}, lastDuration);
    } else {
        ResetAndPlayTweener({0, 0}, {entry[0], entry[1]}, entry[2]);
        lastDuration = entry[2];
    }
}

void MovingBGController::ResetAndPlayTweener(Vec2 from, Vec2 to, float duration) {
    TweenPosition* t = bgTweenPosition.get();
    if (!t) return;
    t->SetEnabled(true);
    // Values before the reset, so the reset writes the new start and the background does not
    // flash at the old one for a frame.
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->ResetToBeginning();
    t->PlayForward();
}

}  // namespace hl
