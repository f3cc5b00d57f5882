// GotyaResultController: the gacha's weighted choice of a prize kind over its pools, and the
// result panel: one egg per prize opening (one after another for a six-draw, with a closing
// effect), then the list of prizes with the OK button and, for a paid batch, the video-redraw
// button. The panel lies over every draw button and catches their taps, so no batch starts
// while a result is shown.
//
// Rules: the choice is made anew for every draw from the pools' fresh rate records, so a pool
// that turns full within a batch drops out for the rest of it. Randomness is the engine's.
// The rows are filled while the batch is drawn and shown only when the first egg's animation
// says so (OnNextAni); the eggs are made when the panel shows and destroyed with the result.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/gacha/GotyaItemController.h"

namespace hl {

// One row of the result panel.
class GotyaResultItem : public ComponentT<GotyaResultItem> {
public:
    Ref<Sprite> itemImage;
    Ref<Label> itemNameLabel;
    Ref<Label> itemTypeLabel;
    CommonDefine::eGotyaItemType itemType = CommonDefine::eGotyaItemType::Undefine;

    // Copies the texts; no description leaves the texts empty and shows no picture.
    void SetItemInfoUI(CommonDefine::eGotyaItemType _type, const GotyaItemInfo* _info);
};

class TurtlActionController;

class GotyaResultController : public ComponentT<GotyaResultController> {
public:
    using eGotyaItemType = CommonDefine::eGotyaItemType;
    static constexpr const char* ICON_ATLAS = "Gotya";

    // The pools in the order of the weighted walk.
    std::vector<Ref<GotyaItemController>> gotyaItemArr;
    std::vector<GotyaRateInfo> GotyaEnableItemList;

    static constexpr const char* ANI_GOTYA_EFFECT = "GotyaEffect";

    Ref<GameObject> m_EggResultObj;  // template of one egg (EggResultAniController)
    Ref<GameObject> eggRoot;
    Ref<Grid> eggGrid;
    Ref<GameObject> resultRoot;
    Ref<GameObject> resultItemRoot;
    std::vector<Ref<GotyaResultItem>> resultItems;  // the rows, filled in draw order
    Ref<Grid> itemGrid;
    Ref<Animator> ani_gotyaEffect;
    Ref<GameObject> showMovADBtn;
    Ref<Grid> btnGrid;
    Ref<TurtlActionController> turtleActionCtrl;

    GotyaResultController();

    // A kind by weight among the enabled pools; Undefine when their weights add up to 0.
    eGotyaItemType GetEnableGotya();
    // Weight / total for each enabled kind: the walk over records in order.
    static eGotyaItemType PickByWeight(const std::vector<GotyaRateInfo>& _records, int _draw);
    static int TotalWeight(const std::vector<GotyaRateInfo>& _records);

    void SetResultObj(eGotyaItemType _type, const GotyaItemInfo* _info);
    void SetBtns(bool _isShow);
    void ShowResultEffect(const std::vector<eGotyaItemType>& _list, bool _isShowMovAdBtn);
    void MakeResultAni(const std::vector<eGotyaItemType>& _list);
    // An egg reached the point where the rows appear; only the first call shows them.
    void OnNextAni();
    // The last egg of a six-draw: the closing effect.
    void OnMultipleNextAni();
    void ResetResult();
    int resultCount() const { return m_ResultCount; }

    // The panel's buttons, by name.
    void OnOkBtn();
    void OnShowADBtn();

protected:
    void OnEnable() override;

private:
    int m_ResultCount = 0;
};

}  // namespace hl
