// MyRoomDecoEffect: the sparkle the room plays where a piece or an item was just placed: the
// effect group moves there and its particles play; the flower effect shows and plays.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"

namespace hl {

inline void PlayDecoFlower(GameObject* flowerObj, Animator* flowerAni) {
    if (flowerObj) flowerObj->SetActive(true);
    if (flowerAni && !flowerAni->states.empty())
        flowerAni->Play(flowerAni->defaultState.empty() ? flowerAni->states.front().name : flowerAni->defaultState);
}

// The sound of a piece or an item (none for an empty id).
void PlayDecoSound(const std::string& id);

inline void PlayDecoSparkle(GameObject* groupObj, ParticleSystem* effect, Vec2 localPosition) {
    if (groupObj) groupObj->localPosition = localPosition;
    if (effect) effect->Play();
}

}  // namespace hl
