// AttractionObjectController: the gauge and its toast.
#include "game/hub/AttractionObjectController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {
// Null without a DataManager or its character data; CurRate then reports 0.
CharacterData* Looks() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}
}  // namespace

AttractionObjectController::AttractionObjectController() {
    // Lets other objects trigger a redraw by message name.
    RegisterMethod("InitAttractionObj", &AttractionObjectController::InitAttractionObj);
}

void AttractionObjectController::OnEnable() {
    // Gains made while the gauge was off were not heard, so the redraw below catches up with them,
    // without a toast.
    EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Subscribe(this, &AttractionObjectController::EventChangeAttractionValue);
    SetAttractionObj();
}

void AttractionObjectController::OnDisable() {
    EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Unsubscribe(this, &AttractionObjectController::EventChangeAttractionValue);
}

// Reloads the cap first, because both the bar and the text divide by it through CurRate.
void AttractionObjectController::SetAttractionObj() {
    // Cleared first, so a table without the cap gives an empty gauge and not one measured by an
    // old value.
    m_MaxAttractionValue = 0;
    if (DataManager* data = DataManager::Find()) {
        const auto table = data->GetJsonData(SaveText::Format(CharacterData::ATTRACTION_CAP_PATH, {GameLanguageFolder()}));
        // The object test comes first, since a missing or malformed table may yield some other
        // JSON type.
        if (table.is_object() && table.contains("GirlMaxAttractiveValue"))
            m_MaxAttractionValue = SaveText::ToFloat(TableText::UnquotedText(table["GirlMaxAttractiveValue"]));
    }
    if (ProgressBar* bar = progressBar.get()) bar->SetValue(std::clamp(CurRate(), 0.0f, 1.0f));
    if (Label* label = attractionPercent.get()) label->SetText(CurPercentText());
}

// The redraw must come before the toast, which takes its rate and text from the cap just loaded.
void AttractionObjectController::EventChangeAttractionValue(const std::string& changeValue, const std::string&) {
    // The total is read afresh.
    SetAttractionObj();
    OpenAttractionAlertPop(changeValue);
}

void AttractionObjectController::OpenAttractionAlertPop(const std::string& changeValue) {
    if (WaitRoomAttractiveAlertPop* toast = changeAttractionValueAlert.get()) toast->InitObj(changeValue, CurRate(), CurPercentText());
}

// Not clamped here: an attraction of 150 with a cap of 100 gives 1.5. The bar limits that to 1 and
// the text to 100, while the toast receives the raw rate.
float AttractionObjectController::CurRate() const {
    CharacterData* looks = Looks();
    // No cap in the table: an empty gauge rather than a division by zero.
    if (!looks || m_MaxAttractionValue <= 0) return 0;
    return looks->GetGirlAttractionValue() / m_MaxAttractionValue;
}

// For example, 0.125 gives 12.5 and shows 12, 0.375 gives 37.5 and shows 38, and 1.5 is cut to
// 100. Only the upper end is limited.
int AttractionObjectController::Percent(float rate) {
    // The default rounding mode sends halves to the even neighbour.
    return std::min(static_cast<int>(std::nearbyint(rate * 100.0f)), 100);
}

// A rate of 0.375 reads "38 %".
std::string AttractionObjectController::CurPercentText() const {
    return SaveText::Format("{0} %", {std::to_string(Percent(CurRate()))});
}

}  // namespace hl
