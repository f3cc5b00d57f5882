// MyRoomShowController: the room's show toggle, which hides the interface and the heroine so
// only the decoration shows, and brings them back.
//
// Rules: every switch-on starts with everything shown and the tweens at their start. The
// button flips the state (OnShowCtrlBtn) and then plays the tweens (DoShowEffect): forward
// hides the interface, backwards brings it back. Main thread only.
#pragma once
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace hl {

class MyRoomShowController : public ComponentT<MyRoomShowController> {
public:
    static constexpr const char* SHOW_ALL_KEY = "SHOW_All_DECO";
    static constexpr const char* SHOW_ROOM_KEY = "SHOW_ONLY_DECO";

    bool m_isShowAll = true;
    std::vector<Ref<Tweener>> visibleObjTweener;
    Ref<Label> showBtnLabel;
    Ref<GameObject> characterObj;

    MyRoomShowController();

    void InitObj();
    void OnShowCtrlBtn();
    void ShowBtnToggleControl();
    void DoShowEffect();

protected:
    void OnEnable() override { InitObj(); }
};

}  // namespace hl
