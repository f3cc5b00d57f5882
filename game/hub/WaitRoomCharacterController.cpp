// WaitRoomCharacterController: the small figures of the collected special-attendance days.
#include "game/hub/WaitRoomCharacterController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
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

Step WaitRoomCharacterController::ShowCharacters() {
    UIData* ui = DataManager::FindUIData();
    if (!ui) co_return;
    // The day count grows every day; the table ends.
    const int last = std::min(ui->GetSpecialAttendanceRewardCount(), static_cast<int>(m_AttendanceData.size()) - 1);
    while (showCharacterCount <= last) {
        const AttendanceUnit& row = m_AttendanceData[static_cast<size_t>(showCharacterCount)];
        const std::optional<eCharacterType> who = ParseEnum<eCharacterType>(row.SDCharacterType);
        if (!who) {
            Log::Error("SpecialAttendanceData row " + std::to_string(showCharacterCount) + ": SDCharacterType \"" +
                       row.SDCharacterType + "\" is no character");
            co_return;
        }
        Log::Info("charType : " + std::string(EnumName(*who)));
        if (auto it = charList.find(*who); it != charList.end() && it->second) it->second->SetActive(true);
        ++showCharacterCount;
        co_await WaitSeconds{showWaitTime};
    }
}

}  // namespace hl
