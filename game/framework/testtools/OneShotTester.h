// OneShotTester: a click-to-spawn effect tester. When the pointer goes down over a tap area, a
// copy of `ParticleA` appears at the pointer and is destroyed 0.5 s later.
//
// Stands in for a ray cast from the camera into physics colliders: the flat interface has no
// camera or depth, so the tap areas are the colliders and the pointer is the hit point (the
// 200-unit reach of the ray has nothing to measure). The copies belong to the active scene;
// one whose wait was cut short by switching the tester off goes with the scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"

namespace hl {

class OneShotTester : public ComponentT<OneShotTester> {
public:
    static constexpr double kLifeSeconds = 0.5;

    Ref<GameObject> ParticleA;

protected:
    void Update() override;

private:
    Step DestroyLater(Ref<GameObject> copy);
};

}  // namespace hl
