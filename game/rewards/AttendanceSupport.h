// AttendanceSupport: what the attendance and mission screens share inside the rewards: the
// live managers, the plain notice popup and the day rule on the server clock.
#pragma once
#include <string>

#include "engine/ui/Label.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"

namespace hl::attendance {

inline TimeCheckManager* Deadlines() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->timeCheckManager.get() : nullptr;
}
// Whether the server-corrected clock holds the server's time now.
inline bool ServerTimeKnown() {
    GameBase* root = GameBase::FindInstance();
    return root && root->conditionManager && root->conditionManager->isSuccess();
}
inline RGoodsManager* Goods() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->goodsManager.get() : nullptr;
}
inline CharacterData* Character() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}
inline UIData* Ui() { return DataManager::FindUIData(); }
inline void SaveCloud() {
    if (DataManager* data = DataManager::Find()) data->SaveCloud();
}
inline void SetLabel(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}
// The notice with one OK button and no answer; the message is shown as given.
inline void Notice(const std::string& message, bool customColour = false) {
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->popupManager) return;
    root->popupManager->CreateCommonPopup(nullptr, "", "", "COMMON_ALERT", message, "COMMON_OK", "", false,
                                          customColour);
}

}  // namespace hl::attendance
