// SpecialReward: the long missions of "JsonDatas/{0}/SpecialRewardData" (own looks, read
// episodes, draw the gacha, watch videos...), each with steps whose goals are totals: the
// list popup (SpecialRewardPop, one SpecialRewardMissionUnit per mission) and the hub's "new"
// mark while some step can be collected (WaitRoomSpecialMissionChecker, the handler of
// EVENT_DO_CHECK_SPECIAL_MISSION).
//
// Rules:
// - The counters are CharacterData's: the progress of a kind (looks counted from ownership)
//   and the steps taken. A step is collected once; after step k the same progress is measured
//   against goal k + 1, nothing subtracted.
// - A row whose "MissionCount" holds no goal is left out with an error line; a goal of 0 reads
//   as reached (a full bar), never as a division by zero.
// - The row and the mark work out a row's state with the same MissionStep.
// - A shown row redraws whenever a counter is raised (EVENT_DO_CHECK_SPECIAL_MISSION): the
//   video's count lands a moment after the video closes, and the row follows it then.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// One parsed row of the mission table.
struct SpecialRewardInfo {
    CommonDefine::eSpecialRewardType rewardType = CommonDefine::eSpecialRewardType::Undefine;
    std::string rewardValue = "0";
    std::vector<std::string> missionCountList;  // each goal's JSON text
};

// Where a mission stands now.
struct MissionStep {
    int step = 0;          // steps taken, 0 when below 0
    std::string goal;      // the goal of that step (the last once every step was taken)
    int goalValue = 0;
    int progress = 0;
    bool allTaken = false;   // step >= the number of goals
    bool isComplete = false; // the progress reaches the goal
    // progress / goal; 1 for a goal of 0.
    float Rate() const;
    // A step waits to be collected.
    bool CanCollect() const { return isComplete && !allTaken; }

    static MissionStep Of(const SpecialRewardInfo& _info);
};

// The rows of the language's table in display order, leaving out (with an error line) rows
// without a goal and rows of no known kind.
std::vector<SpecialRewardInfo> LoadSpecialRewardTable();

class SpecialRewardMissionUnit : public ComponentT<SpecialRewardMissionUnit> {
public:
    enum class eCompleteState { notComplete = 0, complete = 1 };

    Ref<Sprite> missionStateSprite;
    Ref<Sprite> goldStateSprite;
    Ref<Label> missionTitleLabel;
    Ref<Label> missionCountLabel;
    Ref<ProgressBar> missionRateProgress;
    Ref<Label> rewardPrizeLabel;
    Ref<GameObject> rewardCompleteGroup;
    Ref<GameObject> missionGroup;
    std::array<std::string, 2> completeStateSpriteName;  // by eCompleteState
    std::array<std::string, 2> goldStateSpriteName;      // by eCompleteState
    bool m_IsCompleteMission = false;
    CommonDefine::eSpecialRewardType m_RewardType = CommonDefine::eSpecialRewardType::Undefine;
    std::string m_RewardValue;
    std::vector<std::string> m_MissionCountList;
    Ref<Sprite> backSprite;
    Ref<GameObject> showVideoAdBtn;
    std::function<void()> eventShowVideoComplete;
    std::function<void()> eventShowVideoCancel;

    SpecialRewardMissionUnit();

    void SetMissionUnit(const SpecialRewardInfo& _info, const std::string& _backSpriteName);
    void SetUnitInfo();
    void OnGetCompleteReward();
    void OnShowVideoAds();
    void EventShowVideoComplete();
    void EventShowVideoCancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SpecialRewardInfo Info() const;
    void OnCounterRaised();
};

class SpecialRewardPop : public ComponentT<SpecialRewardPop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/WaitRoom/SpecialRewardPop";
    static constexpr const char* SPECIAL_REWARD_FILE_PATH = "JsonDatas/{0}/SpecialRewardData";
    static constexpr const char* BAR_1 = "popup_p8_2_1";
    static constexpr const char* BAR_2 = "popup_p8_2_2";

    Ref<SpecialRewardMissionUnit> missionUnit;  // the row's template
    Ref<GameObject> specialRewardRoot;
    Ref<Grid> specialRewardGrid;
    Ref<GameObject> dailyRewardRoot;  // filled by nothing
    Ref<Grid> dailyRewardGrid;

    SpecialRewardPop();

    void OnOpenPopup() override;
    void OnClosePopup() override;
    void CreateMissionList();
    void CreateUnitGroup(const std::vector<SpecialRewardInfo>& _rows, GameObject* _root, Grid* _grid);
};

class WaitRoomSpecialMissionChecker : public ComponentT<WaitRoomSpecialMissionChecker> {
public:
    Ref<GameObject> newMarkObj;
    // The state of the row looked at last.
    bool m_IsCompleteMission = false;
    CommonDefine::eSpecialRewardType m_RewardType = CommonDefine::eSpecialRewardType::Undefine;
    std::string m_RewardValue;
    std::vector<std::string> m_MissionCountList;

    void CreateMissionList();
    void EventMissionCheck();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
