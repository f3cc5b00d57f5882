// MyRoomNewMiniStoryChecker: the new mark over the day counter and the opened mini stories.
#include "game/gacha/MyRoomNewMiniStoryChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"

namespace hl {

void MyRoomNewMiniStoryChecker::CheckNewMiniStory() {
    m_AttendanceData = AttendanceUnit::ReadTable();
    DataManager* data = DataManager::Find();
    UIData* ui = data ? data->UIdata.get() : nullptr;
    const StoryData* story = data ? data->storyData.get() : nullptr;
    if (!ui || !story) {
        // Without the data nothing can be judged, so the mark is hidden rather than left as it
        // was.
        SetNewMarkVisible(false);
        return;
    }
    for (size_t i = 0; i < m_AttendanceData.size(); ++i) {
        const int count = ui->GetSpecialAttendanceRewardCount();
        const bool opened = story->IsOpenMiniStory(m_AttendanceData[i].SDCharacterType);
        Log::Info("MyRoomNewMiniStoryChecker: " + std::to_string(count) + " " + (opened ? "True" : "False"));
        // The row index stands for the day, so table order matters. A count of 2 covers rows 0, 1
        // and 2, and -1 covers none. The cast keeps the comparison signed; otherwise -1 would turn
        // into a huge number and match every row.
        if (count >= static_cast<int>(i) && !opened) {
            // One unopened story is enough, so the remaining rows are not looked at.
            SetNewMarkVisible(true);
            return;
        }
    }
    // Also reached with an empty table, and clears a mark left on from an earlier check.
    SetNewMarkVisible(false);
}

void MyRoomNewMiniStoryChecker::SetNewMarkVisible(bool visible) {
    if (GameObject* mark = newMark.get()) mark->SetActive(visible);
}

}  // namespace hl
