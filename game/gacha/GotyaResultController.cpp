// GotyaResultController: the weighted choice and the result rows.
#include "game/gacha/GotyaResultController.h"

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/GotyaSceneManager.h"

namespace hl {

void GotyaResultItem::SetItem(CommonDefine::eGotyaItemType _type, const GotyaItemInfo* _info) {
    itemType = _type;
    const GotyaItemInfo empty;
    const GotyaItemInfo& info = _info ? *_info : empty;
    if (iconSprite) {
        iconSprite->SetSpriteName(info.iconSpriteName);
        iconSprite->gameObject()->SetActive(!info.iconSpriteName.empty());
    }
    if (itemNameLabel) itemNameLabel->SetText(info.itemName);
    if (typeNameLabel) typeNameLabel->SetText(info.typeName);
}

GotyaResultController::GotyaResultController() {
    RegisterMethod("OnResultOKBtn", &GotyaResultController::OnResultOKBtn);
    RegisterMethod("OnResultMovBtn", &GotyaResultController::OnResultMovBtn);
}

int GotyaResultController::TotalWeight(const std::vector<GotyaRateInfo>& _records) {
    int total = 0;
    for (const GotyaRateInfo& r : _records) total += SaveText::ToInt(r.gotyaRate);
    return total;
}

CommonDefine::eGotyaItemType GotyaResultController::PickByWeight(const std::vector<GotyaRateInfo>& _records, int _draw) {
    int running = 0;
    for (const GotyaRateInfo& r : _records) {
        running += SaveText::ToInt(r.gotyaRate);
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
    const int total = TotalWeight(GotyaEnableItemList);
    if (total <= 0) return eGotyaItemType::Undefine;
    return PickByWeight(GotyaEnableItemList, Engine::Current().random().Range(0, total));
}

void GotyaResultController::SetResultObj(eGotyaItemType _type, const GotyaItemInfo* _info) {
    if (m_ResultCount >= static_cast<int>(resultItems.size())) return;
    if (GotyaResultItem* row = resultItems[static_cast<size_t>(m_ResultCount)].get()) {
        row->SetItem(_type, _info);
        row->gameObject()->SetActive(true);
    }
    ++m_ResultCount;
}

void GotyaResultController::ShowResultEffect(const std::vector<eGotyaItemType>& /*_list*/, bool _isShowMovAdBtn) {
    if (movAdBtn) movAdBtn->SetActive(_isShowMovAdBtn);
    // Alone, OK sits in the middle; beside the video button, on its left.
    if (okBtn && movAdBtn) okBtn->localPosition.x = _isShowMovAdBtn ? -movAdBtn->localPosition.x : 0;
    if (resultPanel) resultPanel->SetActive(true);
}

void GotyaResultController::ClearResult() {
    for (const Ref<GotyaResultItem>& row : resultItems)
        if (row) row->gameObject()->SetActive(false);
    m_ResultCount = 0;
    if (resultPanel) resultPanel->SetActive(false);
}

void GotyaResultController::OnResultOKBtn() {
    if (GotyaSceneManager* scene = GotyaSceneManager::FindInstance()) scene->GotyaEnd();
    EventManager::EVENT_GOTYA_RESULT_END.Raise();
    ClearResult();
}

void GotyaResultController::OnResultMovBtn() {
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    if (scene) scene->UseBtnEnable(false);
    ClearResult();
    if (scene) scene->OnGotyaByMov();
}

}  // namespace hl
