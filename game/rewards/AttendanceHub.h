// AttendanceHub: where the attendance and the missions meet the wait room. The popups are
// templates by resource path under "Prefab/Popup/WaitRoom/" (the wait room places them in its
// popup list; the three attendance popups carry the start flag); the "new" marks and their
// checkers go on the hub's buttons through AddAttendanceToWaitRoom; and the hub's flag that
// the special attendance's video was watched on this visit (the wait room's isShowAD) is
// reached through WaitRoomShowAD.
//
// Rules: the flag lives as long as the visit. Without a registered WaitRoomShowAD the flag
// is kept on the current scene's controller object, so it is false again on the next visit.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

class DailyMissionPop;

class WaitRoomShowAD {
public:
    virtual ~WaitRoomShowAD() = default;
    virtual bool isShowAD() const = 0;
    virtual void isShowAD(bool value) = 0;
};

// The registered flag's value, else the current scene's.
bool GetWaitRoomShowAD();
void SetWaitRoomShowAD(bool value);

// The hub's objects the attendance and missions add to.
struct AttendanceHubParts {
    GameObject* templates = nullptr;        // where the daily mission popup's template goes
    GameObject* dailyMissionBtn = nullptr;  // the OutSide place's daily mission button
    GameObject* rewardBtn = nullptr;        // the hub's special-mission button
};

// Puts a "new" mark with its checker on each given button and a switched-off copy of the
// daily mission popup's template under `templates`; answers that copy (the OutSide place's
// dailyMissionPop), nullptr without `templates`.
DailyMissionPop* AddAttendanceToWaitRoom(const AttendanceHubParts& parts);

// The popups' templates, each registered at its kTemplatePath.
std::unique_ptr<GameObject> BuildSpecialAttendancePop();
std::unique_ptr<GameObject> BuildSpecialAttendPrizePop();
std::unique_ptr<GameObject> BuildDailyAttendancePop();
std::unique_ptr<GameObject> BuildSpecialRewardPop();
std::unique_ptr<GameObject> BuildDailyMissionPop();

}  // namespace hl
