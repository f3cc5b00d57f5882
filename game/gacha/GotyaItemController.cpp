// GotyaItemController: the pools' event wiring and rate record.
#include "game/gacha/GotyaItemController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/GotyaSceneManager.h"

namespace hl {

// Ties a pool to the three batch events while it is enabled, and gives the draw a copy of the
// pool's rate record with the current weight and state. The test input turns typed text into a
// number, which GetGotyaRateInfo takes instead of the configured weight in test mode. Derived
// pools override the handlers and the full test; the base's own take-back only logs.
void GotyaSceneTestRate::OnChangeValue(const std::string& _value) {
    rateValue = SaveText::ToInt(_value);
    Log::Info("rateValue" + std::to_string(rateValue));
}

void GotyaSceneTestRate::Start() {
    if (auto* field = gameObject()->GetComponent<InputField>()) {
        // The callback holds a Ref and tests it, so a text change after this component is gone
        // does nothing.
        field->onChange = [self = Ref<GotyaSceneTestRate>(this)](const std::string& text) {
            if (self) self->OnChangeValue(text);
        };
    }
}

void GotyaItemController::OnEnable() {
    EventManager::EVENT_DO_SAVE_GOTYA_RESULT.Subscribe(this, &GotyaItemController::EventSaveGotyaItem);
    EventManager::EVENT_GOTYA_RESULT_END.Subscribe(this, &GotyaItemController::EventResetSaveGotyaItem);
    EventManager::EVENT_GOTYA_RMOVE_PREV_RESULT.Subscribe(this, &GotyaItemController::EventRemoveResultItem);
}

void GotyaItemController::OnDisable() {
    EventManager::EVENT_DO_SAVE_GOTYA_RESULT.Unsubscribe(this, &GotyaItemController::EventSaveGotyaItem);
    EventManager::EVENT_GOTYA_RESULT_END.Unsubscribe(this, &GotyaItemController::EventResetSaveGotyaItem);
    EventManager::EVENT_GOTYA_RMOVE_PREV_RESULT.Unsubscribe(this, &GotyaItemController::EventRemoveResultItem);
}

void GotyaItemController::EventRemoveResultItem() {
    Log::Info("EventRemoveResultItem " + std::string(EnumName(gotyaRateInfo.gotyaItemType)));
}

GotyaRateInfo GotyaItemController::GetGotyaRateInfo() {
    GotyaRateInfo info = gotyaRateInfo;
    const bool full = CheckHaveAllItem();
    if (full) info.gotyaRate = "0";
    const GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    // The test value replaces even the "0" of a full pool, but the draw still leaves that pool out
    // because of isEnableGotya. A pool without an input gets 0.
    if (scene && scene->isTestMode) info.gotyaRate = std::to_string(gotyaRate ? gotyaRate->rateValue : 0);
    info.isEnableGotya = !full;
    // Only the flag goes back into the stored record, not the weight.
    gotyaRateInfo.isEnableGotya = info.isEnableGotya;
    return info;
}

}  // namespace hl
