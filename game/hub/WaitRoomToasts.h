// WaitRoomToasts: the wait room's two toasts and its hint shop. The attraction toast is a
// lasting object that shows a change of the heroine's attraction and hides again; the ending
// toast is a copy made on the first entry after a finished ending, gone when its tween ends;
// the hint shop is popup 2 of the wait room, one row per boy.
//
// Rules: a second change while the attraction toast shows restarts its tween with the new
// text. The ending toast clears the story model's toast flag when it starts, so it shows once
// per ending. The hint shop's rows are copies of the row template registered at
// kRowTemplatePath when there is one (filled by its "SetUnitObj" method with the boy's
// number), else plain rows with the boy's name.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class WaitRoomAttractiveAlertPop : public ComponentT<WaitRoomAttractiveAlertPop> {
public:
    Ref<ProgressBar> progressBar;
    Ref<Label> attractionPercent;
    Ref<Label> alertValueLabel;
    Ref<Tweener> showTween;
    Ref<GameObject> objRoot;

    WaitRoomAttractiveAlertPop();

    // change: the signed change as text; rate: the gauge's fill, 0 to 1; percent: its text.
    void InitObj(const std::string& change, float rate, const std::string& percent);
    void ShowTween();
    void OnEndShowTween();

protected:
    void OnEnable() override;
};

class WaitRoomEndingAlertToastPop : public ComponentT<WaitRoomEndingAlertToastPop> {
public:
    WaitRoomEndingAlertToastPop();
    void OnEndShowTween();

protected:
    void Start() override;
};

class WaitRoomBuyHintSelectionPop : public ComponentT<WaitRoomBuyHintSelectionPop, RPopupController> {
public:
    static constexpr const char* kRowTemplatePath = "Prefab/UI/BuyHintUnit";
    static constexpr const char* kRowFillMethod = "SetUnitObj";

    Ref<GameObject> hintUnitObj;
    Ref<GameObject> unitRoot;
    Ref<Grid> unitGrid;

    WaitRoomBuyHintSelectionPop() { RegisterMethod("OnClosePopup", &WaitRoomBuyHintSelectionPop::OnClosePopup); }

    void OnOpenPopup() override;
    // One row per boy, boy_1 to boy_6 in that order.
    void SetUnitObjs();
};

// The templates: the ending toast, the attraction toast under a parent, the hint shop.
std::unique_ptr<GameObject> BuildEndingAlertToast();
WaitRoomAttractiveAlertPop* BuildAttractiveAlertPop(GameObject* parent);
std::unique_ptr<GameObject> BuildBuyHintSelectionPop();

}  // namespace hl
