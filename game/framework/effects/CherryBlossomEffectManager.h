// CherryBlossomEffectManager: the falling leaves. Their tweens loop as the template sets them;
// DoLeavesTweenStop lets each leaf finish its current pass, and OnFinish (bound by name to a
// leaf tween's end notice) hides the leaf whose tween ended.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/Tweener.h"

namespace hl {

class CherryBlossomEffectManager : public ComponentT<CherryBlossomEffectManager> {
public:
    std::vector<Ref<Tweener>> leavesTweener;

    CherryBlossomEffectManager();

    void DoLeavesTweenStop();
    void OnFinish(GameObject* leaf);

private:
    // The by-name form: the leaf is the object of the tween sending its end notice.
    void OnFinishNotice();
};

}  // namespace hl
