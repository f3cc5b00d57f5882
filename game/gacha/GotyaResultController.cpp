// GotyaResultController: the weighted choice and the result rows.
#include "game/gacha/GotyaResultController.h"

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/EggResultAniController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/gacha/TurtlActionController.h"

namespace hl {

// Chooses a prize kind by weight, fills the result rows while a batch is drawn, and then plays the
// eggs that lead up to the list. GetEnableGotya gathers the pools' rate records and PickByWeight
// walks them; SetResultObj puts a prize into the next row, counted by m_ResultCount.
// ShowResultEffect makes the eggs, and OnNextAni shows the list. Both buttons go through
// ResetResult, which empties the panel for the next batch.
void GotyaResultItem::SetItemInfoUI(CommonDefine::eGotyaItemType _type, const GotyaItemInfo* _info) {
    itemType = _type;
    const GotyaItemInfo empty;
    const GotyaItemInfo& info = _info ? *_info : empty;
    if (itemImage) {
        itemImage->SetSpriteName(info.iconSpriteName);
        itemImage->gameObject()->SetActive(!info.iconSpriteName.empty());
    }
    if (itemNameLabel) itemNameLabel->SetText(info.itemName);
    if (itemTypeLabel) itemTypeLabel->SetText(info.typeName);
}

GotyaResultController::GotyaResultController() {
    // The names must match the strings given to the buttons when the scene is built.
    RegisterMethod("OnOkBtn", &GotyaResultController::OnOkBtn);
    RegisterMethod("OnShowADBtn", &GotyaResultController::OnShowADBtn);
}

int GotyaResultController::TotalWeight(const std::vector<GotyaRateInfo>& _records) {
    int total = 0;
    for (const GotyaRateInfo& r : _records) total += SaveText::ToInt(r.gotyaRate);
    return total;
}

// Expects a draw from 0 to the total weight minus 1. With weights 30, 30, 20, 10 and 10, draws 0
// to 29 give the first kind, 30 to 59 the second and 60 to 79 the third. A draw at or past the
// total gives Undefine.
CommonDefine::eGotyaItemType GotyaResultController::PickByWeight(const std::vector<GotyaRateInfo>& _records, int _draw) {
    int running = 0;
    for (const GotyaRateInfo& r : _records) {
        running += SaveText::ToInt(r.gotyaRate);
        // Strictly greater, so a record of weight 0 does not win: it leaves the running sum where
        // the record before it had already failed.
        if (running > _draw) return r.gotyaItemType;
    }
    return eGotyaItemType::Undefine;
}

CommonDefine::eGotyaItemType GotyaResultController::GetEnableGotya() {
    GotyaEnableItemList.clear();
    for (const Ref<GotyaItemController>& pool : gotyaItemArr) {
        if (!pool) continue;
        GotyaRateInfo info = pool->GetGotyaRateInfo();
        if (info.isEnableGotya) GotyaEnableItemList.push_back(std::move(info));
    }
    // Summed over the enabled pools only, so the share of a full pool is spread over the others in
    // proportion to their weights.
    const int total = TotalWeight(GotyaEnableItemList);
    if (total <= 0) return eGotyaItemType::Undefine;
    return PickByWeight(GotyaEnableItemList, Engine::Current().random().Range(0, total));
}

void GotyaResultController::SetResultObj(eGotyaItemType _type, const GotyaItemInfo* _info) {
    // A prize beyond the last row is not shown, and the count stays at the number of rows.
    if (m_ResultCount >= static_cast<int>(resultItems.size())) return;
    if (GotyaResultItem* row = resultItems[static_cast<size_t>(m_ResultCount)].get()) {
        row->SetItemInfoUI(_type, _info);
        row->gameObject()->SetActive(true);
    }
    // Counts a missing row too, so the next prize moves on to the following row.
    ++m_ResultCount;
}

void GotyaResultController::OnEnable() { ResetResult(); }

void GotyaResultController::SetBtns(bool _isShow) {
    if (showMovADBtn) showMovADBtn->SetActive(_isShow);
    // Alone, OK sits in the middle.
    if (btnGrid) btnGrid->Reposition();
}

void GotyaResultController::ShowResultEffect(const std::vector<eGotyaItemType>& _list, bool _isShowMovAdBtn) {
    SetBtns(_isShowMovAdBtn);
    if (resultRoot) resultRoot->SetActive(true);
    MakeResultAni(_list);
}

void GotyaResultController::MakeResultAni(const std::vector<eGotyaItemType>& _list) {
    if (!m_EggResultObj || !eggRoot) return;
    for (size_t i = 0; i < _list.size(); ++i) {
        GameObject* obj = Instantiate(*m_EggResultObj, eggRoot.get());
        obj->localPosition = {};
        obj->localScale = {1, 1};
        obj->SetActive(true);
        auto* egg = obj->GetComponent<EggResultAniController>();
        // The object stays in the grid even without its controller; it just plays nothing.
        if (!egg) continue;
        const int kind = static_cast<int>(_list[i]);
        // A single prize takes the simple path. In a batch the egg also gets its index and whether
        // it is the last, so of six eggs only index 5 is told so.
        if (_list.size() < 2)
            egg->SetEggResult(this, kind);
        else
            egg->StartStep(egg->SetMultiResult(this, kind, static_cast<int>(i), i + 1 == _list.size()));
    }
    if (eggGrid) eggGrid->Reposition();
}

void GotyaResultController::OnNextAni() {
    // The eggs of a batch may each call this; once the list is on, later calls stop here.
    if (!resultItemRoot || resultItemRoot->activeSelf()) return;
    if (itemGrid) itemGrid->Reposition();
    resultItemRoot->SetActive(true);
}

void GotyaResultController::OnMultipleNextAni() {
    if (ani_gotyaEffect) ani_gotyaEffect->Play(ANI_GOTYA_EFFECT);
}

void GotyaResultController::ResetResult() {
    for (const Ref<GotyaResultItem>& row : resultItems)
        if (row) row->gameObject()->SetActive(false);
    // The next batch fills the rows from the top again.
    m_ResultCount = 0;
    if (eggRoot)
        for (const auto& egg : eggRoot->children()) {
            // Off at once: a dying egg hears no closing effect in the rest of the frame.
            egg->SetActive(false);
            Destroy(egg.get());
        }
    if (resultRoot) resultRoot->SetActive(false);
    if (resultItemRoot) resultItemRoot->SetActive(false);
}

void GotyaResultController::OnOkBtn() {
    if (GotyaSceneManager* scene = GotyaSceneManager::FindInstance()) scene->GotyaEnd();
    if (turtleActionCtrl) turtleActionCtrl->EndAction();
    // Makes the live pools forget their batch, after which these prizes can no longer be taken
    // back.
    EventManager::EVENT_GOTYA_RESULT_END.Raise();
    ResetResult();
}

// Does not raise EVENT_GOTYA_RESULT_END, unlike OK: the pools keep their batch, so the take-back
// event still finds the prizes to remove.
void GotyaResultController::OnShowADBtn() {
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    if (scene) scene->UseBtnEnable(false);
    // Must come before the redraw starts, so that its prizes fill the rows from index 0.
    ResetResult();
    if (scene) scene->OnGotyaByMov();
}

}  // namespace hl
