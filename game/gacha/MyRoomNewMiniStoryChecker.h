// MyRoomNewMiniStoryChecker: the mini-story button's new mark: shown while a special-attendance
// day already collected has a mini story not opened yet.
//
// Rules: checked at every switch-on from the special-attendance table and the day counter
// (-1 before the first day); a story counts as opened when "IsOpenMiniStory_{character}"
// reads true. Main thread only.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/root/AttendanceUnit.h"

namespace hl {

class MyRoomNewMiniStoryChecker : public ComponentT<MyRoomNewMiniStoryChecker> {
public:
    static constexpr const char* ATTEND_DATA_FILE_PATH = AttendanceUnit::ATTEND_DATA_FILE_PATH;

    Ref<GameObject> newMark;
    std::vector<AttendanceUnit> m_AttendanceData;

    void CheckNewMiniStory();
    void SetNewMarkVisible(bool visible);

protected:
    void OnEnable() override { CheckNewMiniStory(); }
};

}  // namespace hl
