// EggResultAniController: one egg of the result panel, named by its prize kind. A single draw's
// egg opens at once; the eggs of a six-draw open one after the other, and the last one ends
// the batch with the closing effect, on which every egg plays "EndEggEffect" and its sound.
//
// Rules: the animator sits on the egg's own object; its clips call OnEndEggAction where the
// prize rows are to appear (and, in a single draw, PlayResultSound). An egg listens to
// EVENT_GOTYA_EFFECT_END only while it is live, so a destroyed egg hears nothing. Its waits
// are steps of the egg: they end with it. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Sprite.h"

namespace hl {

class GotyaResultController;

class EggResultAniController : public ComponentT<EggResultAniController> {
public:
    static constexpr const char* ANI_RESULT = "EggResult";
    static constexpr const char* ANI_MULTIPLE_RESULT = "EggMultipleResult";
    static constexpr const char* ANI_END_EFFECT = "EndEggEffect";

    Ref<Animator> eggResultAni;
    std::vector<Ref<Sprite>> eggSprite;  // the egg's pieces, in order
    Ref<GotyaResultController> endActionCallObj;
    float eggOpenSpeed = 0.3f;     // seconds between two eggs of a six-draw
    float lastAniDelayTime = 3.f;  // seconds from the last egg's start to the closing effect
    std::string resultSound;

    EggResultAniController();

    // "egg_" + kind + "_" + piece, counted from 1.
    static std::string PieceName(int _kind, int _piece);
    void SetEggUI(int _kind);
    void SetEggResult(GotyaResultController* _ctrl, int _kind);
    Step SetMultiResult(GotyaResultController* _ctrl, int _kind, int _index, bool _isLast);
    Step LastEffect(Ref<GotyaResultController> _ctrl);
    void EventEndEffect();
    void PlayResultSound();
    void OnEndEggAction();
    // The clip's crack: the top piece lifts off.
    void OpenShell();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
