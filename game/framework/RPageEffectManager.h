// RPageEffectManager: full-screen transitions. For now it only records which transition was
// asked for; the tweened fades come with the screen-furniture work.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class RPageEffectManager : public ComponentT<RPageEffectManager> {
public:
    enum class eEffectType { FadeIn = 0, FadeOut = 1, MAXCOUNT = 2 };

    void StartEffect(eEffectType type) {
        lastEffect = type;
        ++effectCount;
    }

    Ref<GameObject> effectRoot;
    eEffectType lastEffect = eEffectType::MAXCOUNT;
    int effectCount = 0;  // transitions started, read by tests

protected:
    void OnEnable() override {
        if (effectRoot) effectRoot->SetActive(false);
    }
};

}  // namespace hl
