// GotyaResultController: the gacha's weighted choice of a prize kind over its pools, and the
// plain result panel: one row per prize of the batch, an OK button and, for a paid batch, the
// video-redraw button. The panel lies over every draw button and catches their taps, so no
// batch starts while a result is shown.
//
// Rules: the choice is made anew for every draw from the pools' fresh rate records, so a pool
// that turns full within a batch drops out for the rest of it. Randomness is the engine's.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/gacha/GotyaItemController.h"

namespace hl {

// One row of the result panel.
class GotyaResultItem : public ComponentT<GotyaResultItem> {
public:
    Ref<Sprite> iconSprite;
    Ref<Label> itemNameLabel;
    Ref<Label> typeNameLabel;
    CommonDefine::eGotyaItemType itemType = CommonDefine::eGotyaItemType::Undefine;

    // Copies the texts; no description leaves the texts empty and shows no picture.
    void SetItem(CommonDefine::eGotyaItemType _type, const GotyaItemInfo* _info);
};

class GotyaResultController : public ComponentT<GotyaResultController> {
public:
    using eGotyaItemType = CommonDefine::eGotyaItemType;
    static constexpr const char* ICON_ATLAS = "Gotya";

    // The pools in the order of the weighted walk.
    std::vector<Ref<GotyaItemController>> gotyaItemArr;
    std::vector<GotyaRateInfo> GotyaEnableItemList;

    Ref<GameObject> resultPanel;
    std::vector<Ref<GotyaResultItem>> resultItems;  // the rows, filled in draw order
    Ref<GameObject> okBtn;
    Ref<GameObject> movAdBtn;

    GotyaResultController();

    // A kind by weight among the enabled pools; Undefine when their weights add up to 0.
    eGotyaItemType GetEnableGotya();
    // Weight / total for each enabled kind: the walk over records in order.
    static eGotyaItemType PickByWeight(const std::vector<GotyaRateInfo>& _records, int _draw);
    static int TotalWeight(const std::vector<GotyaRateInfo>& _records);

    void SetResultObj(eGotyaItemType _type, const GotyaItemInfo* _info);
    void ShowResultEffect(const std::vector<eGotyaItemType>& _list, bool _isShowMovAdBtn);
    void ClearResult();
    int resultCount() const { return m_ResultCount; }

    // The panel's buttons, by name.
    void OnResultOKBtn();
    void OnResultMovBtn();

private:
    int m_ResultCount = 0;
};

}  // namespace hl
