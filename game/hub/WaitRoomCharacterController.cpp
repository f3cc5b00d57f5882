// WaitRoomCharacterController: the small figures of the collected special-attendance days.
#include "game/hub/WaitRoomCharacterController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/InviteBoy.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

void WaitRoomCharacterController::OnEnable() {
    if (charList.empty()) {
        m_AttendanceData = AttendanceUnit::ReadTable();
        for (const CharacterUnit& figure : characterUnit) {
            if (!figure.unit) continue;
            charList[figure.curCharacterType] = figure.unit;
            figure.unit->SetActive(false);
        }
    }
    StartStep(ShowCharacters());
}

// A boy stands in the hub only once the player has him: unlocked with a ticket or invited.
// Others (side characters) need no invitation.
bool WaitRoomCharacterController::IsMet(eCharacterType who) {
    if (!InviteBoyManager::IsBoy(who)) return true;
    return InviteBoyManager::IsUnlocked(who) || InviteBoyManager::SavedBoy() == who;
}

Step WaitRoomCharacterController::ShowCharacters() {
    UIData* ui = DataManager::FindUIData();
    if (!ui) co_return;
    // The day count grows every day; the table ends.
    const int last = std::min(ui->GetSpecialAttendanceRewardCount(), static_cast<int>(m_AttendanceData.size()) - 1);
    // Every switch-on walks the collected days again, so a boy met since shows then.
    for (int i = 0; i <= last; ++i) {
        const AttendanceUnit& row = m_AttendanceData[static_cast<size_t>(i)];
        const std::optional<eCharacterType> who = ParseEnum<eCharacterType>(row.SDCharacterType);
        if (!who) {
            Log::Error("SpecialAttendanceData row " + std::to_string(i) + ": SDCharacterType \"" +
                       row.SDCharacterType + "\" is no character");
            co_return;
        }
        showCharacterCount = std::max(showCharacterCount, i + 1);
        auto it = charList.find(*who);
        GameObject* figure = it != charList.end() ? it->second.get() : nullptr;
        if (!figure || figure->activeSelf() || !IsMet(*who)) continue;
        Log::Info("charType : " + std::string(EnumName(*who)));
        figure->SetActive(true);
        co_await WaitSeconds{showWaitTime};
    }
}

}  // namespace hl
