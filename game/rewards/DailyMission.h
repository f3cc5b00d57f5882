// DailyMission: the mission that renews every calendar day: complete a number of offerwall
// offers, then collect the gold once (DailyMissionPop, with a countdown to the end of the
// mission's day), and the hub's "new" mark while that gold waits (WaitRoomDailyMissionChecker).
// The mission is the one row "DailyReward"/"Mission_0" of "JsonDatas/{0}/DailyMissionData".
//
// Rules:
// - The progress is always the offerwall counter ("MissionOfferWall"); the day reset, the
//   step counter and the collected flag use the row's kind. The first opening on a new day
//   (and the countdown running out while open) resets the counters before the state is
//   worked out, so yesterday's uncollected gold is lost. The mark applies no reset.
// - Day tests run on the server clock; before the server time is known nothing is saved or
//   past, so the counters stand as they are.
// - One countdown runs at a time, only in the state DoMission; it stops with the popup.
// - The offerwall listener lives from the opening to the closing; the ads' own listener was
//   added at start-up, so it has raised the counter before this one redraws.
#pragma once
#include <array>
#include <string>

#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// The daily mission's row.
struct DailyMissionInfo {
    std::string missionType;  // T, an eSpecialRewardType member name
    CommonDefine::eSpecialRewardType rewardType = CommonDefine::eSpecialRewardType::Undefine;
    std::string rewardGold = "0";
    std::string missionCount = "0";  // the goal

    // Read anew from the language's table; the defaults (and an error line) when it is missing.
    static DailyMissionInfo Load();
};

class DailyMissionPop : public ComponentT<DailyMissionPop, RPopupController> {
public:
    enum class eStateType { DoMission = 0, GetGold = 1, Complete = 2, MAXCOUNT = 3, Undefine = 4 };
    static constexpr const char* kTemplatePath = "Prefab/Popup/WaitRoom/DailyMissionPop";
    static constexpr const char* DAILY_MISSION_FILE_PATH = "JsonDatas/{0}/DailyMissionData";
    static constexpr const char* DAILY_REWARD_MISSION = "DailyReward_{0}";

    std::array<Ref<GameObject>, 3> stateBtnArr;  // by eStateType
    Ref<Label> goldInfoLabel;
    Ref<Label> missionCountLabel;
    Ref<Label> timerLabel;
    std::string m_RewardGold;
    std::string m_MissionCompleteCount;
    eStateType m_CurStateType = eStateType::Undefine;
    CommonDefine::eSpecialRewardType m_RewardType = CommonDefine::eSpecialRewardType::Undefine;
    StepHandle timerRoutine;

    DailyMissionPop();

    void OnOpenPopup() override;
    void OnClosePopup() override;
    void OfferwallSuccess(int _points);
    void SetOfferWallMission();
    void SetStaticUI();
    void SetDynamicUI();
    void SetStateBtns();
    void SetTimer();
    void OnDoMission();
    void OnRewardGold();

    // The day key of a mission kind.
    static std::string DayKey(const std::string& _missionType);
    // The countdown's text for the time elapsed since the mission's day began.
    static std::string RemainText(TimeSpan _elapsed);

private:
    Step StartMissionTimer();
    std::string m_MissionType;
    bool m_Listening = false;
};

class WaitRoomDailyMissionChecker : public ComponentT<WaitRoomDailyMissionChecker> {
public:
    Ref<GameObject> newMark;

    void CheckMissionComplete();
    void EventMissionCheck();
    void OfferwallSuccess(int _points);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
