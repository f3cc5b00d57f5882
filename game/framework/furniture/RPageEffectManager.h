// RPageEffectManager: the full-screen transitions and the switch of the current scene's
// particle camera. effectRoot is shown only while a transition plays; each tweener's end
// notice calls "OnEndEffect" on the manager's object.
//
// Rules: the tweeners and effectRoot are scene data of the first scene; the particle camera
// is registered by the current scene (RParticleCam) and switching it does nothing while none
// is registered.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/Tweener.h"

namespace hl {

class RPageEffectManager : public ComponentT<RPageEffectManager> {
public:
    enum class eEffectType { FadeIn = 0, FadeOut = 1, MAXCOUNT = 2 };

    std::vector<Ref<Tweener>> effectTweener;  // indexed by eEffectType
    Ref<GameObject> effectRoot;
    // The object that draws the scene's particle effects; switched on and off as a camera.
    Ref<GameObject> m_CurParticleCam;

    eEffectType lastEffect = eEffectType::MAXCOUNT;
    int effectCount = 0;  // transitions started

    RPageEffectManager();

    // Plays a transition from its beginning, also when it plays already.
    void StartEffect(eEffectType type);
    void OnEndEffect(Tweener& tweener);
    void SetParticleCam(GameObject* camera) { m_CurParticleCam = camera; }
    void SetParticleCamEnable(bool enable);

protected:
    void OnEnable() override;

private:
    // The end notice by name: the tween that ended is the one sending it.
    void OnEndEffectNotice();
};

// RParticleCam: registers its scene's particle camera when it switches on, replacing the
// previous scene's.
class RParticleCam : public ComponentT<RParticleCam> {
public:
    Ref<GameObject> particleCam;

protected:
    void OnEnable() override;
};

}  // namespace hl
