// SpecialReward: the mission table, a row's step and goal, collecting, the video row and the mark.
#include "game/rewards/SpecialReward.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/TableText.h"
#include "game/rewards/AttendanceSupport.h"
#include "game/story/ObjectManager.h"

namespace hl {

using namespace attendance;
using CommonDefine::eGoodsType;
using CommonDefine::eSpecialRewardType;

// Reads the table afresh on each call, for the list popup as well as the hub mark. Every failure
// gives an empty list, which the popup shows as no rows and the hub as no mark.
std::vector<SpecialRewardInfo> LoadSpecialRewardTable() {
    std::vector<SpecialRewardInfo> rows;
    DataManager* data = DataManager::Find();
    if (!data) return rows;
    const nlohmann::json table =
        data->GetJsonData(SaveText::Format(SpecialRewardPop::SPECIAL_REWARD_FILE_PATH, {GameLanguageFolder()}));
    // The table is const, and operator[] on a const JSON object must not be given an absent key,
    // so contains comes before each access here and in the loop below.
    if (!table.is_object() || !table.contains("SpecialReward") || !table["SpecialReward"].is_array()) {
        Log::Error("SpecialRewardData: no SpecialReward list");
        return rows;
    }
    for (const nlohmann::json& row : table["SpecialReward"]) {
        if (!row.is_object()) continue;
        SpecialRewardInfo info;
        const std::string kind = row.contains("MissionType") ? TableText::UnquotedText(row["MissionType"]) : "";
        // An unknown mission name does not drop the row: it stays in the list as Undefine.
        info.rewardType = ParseEnumOr(kind, eSpecialRewardType::Undefine);
        if (row.contains("RewardPrizeValue")) info.rewardValue = TableText::UnquotedText(row["RewardPrizeValue"]);
        // The goals keep the table's order, which is the order of the steps: MissionStep::Of uses
        // the number of rewards taken as an index into this list.
        if (row.contains("MissionCount") && row["MissionCount"].is_array())
            for (const nlohmann::json& goal : row["MissionCount"]) info.missionCountList.push_back(TableText::UnquotedText(goal));
        // A mission without a goal has no step to show or collect.
        if (info.missionCountList.empty()) {
            Log::Error("SpecialRewardData: the mission [" + kind + "] has no MissionCount; left out");
            continue;
        }
        rows.push_back(std::move(info));
    }
    return rows;
}

// A goal of zero or less counts as reached, which also avoids dividing by zero. The result is not
// limited to 1: progress 7 of goal 5 gives 1.4.
float MissionStep::Rate() const {
    if (goalValue <= 0) return 1;
    return static_cast<float>(progress) / static_cast<float>(goalValue);
}

// Works out a mission's current step from the saved counters. With goals "5", "10", "20" and one
// reward taken, the step is 1 and the goal "10"; progress 7 is then incomplete. With three taken,
// allTaken is set and the goal stays at "20".
MissionStep MissionStep::Of(const SpecialRewardInfo& _info) {
    MissionStep s;
    CharacterData* character = Character();
    const int n = static_cast<int>(_info.missionCountList.size());
    // Held at zero or above because it is used as an index below; without player data the mission
    // stands at its first step.
    s.step = std::max(0, character ? character->GetSpecialRewardCompleteCount(_info.rewardType) : 0);
    s.allTaken = s.step >= n;
    // Must come before the goal is picked, as back() on an empty list is undefined.
    if (n == 0) return s;
    s.goal = s.allTaken ? _info.missionCountList.back() : _info.missionCountList[static_cast<size_t>(s.step)];
    s.goalValue = SaveText::ToInt(s.goal);
    s.progress = character ? character->GetMissionCount(_info.rewardType) : 0;
    // Once all steps are taken this still compares with the last goal, so isComplete alone does
    // not mean that a reward is due.
    s.isComplete = s.progress >= s.goalValue;
    return s;
}

// --- row

SpecialRewardMissionUnit::SpecialRewardMissionUnit() {
    RegisterMethod("OnGetCompleteReward", &SpecialRewardMissionUnit::OnGetCompleteReward);
    RegisterMethod("OnShowVideoAds", &SpecialRewardMissionUnit::OnShowVideoAds);
}

// Rebuilds the table row from the fields SetMissionUnit stored, so the step can be worked out at
// any time without reading the table again. The values must follow the member order of
// SpecialRewardInfo.
SpecialRewardInfo SpecialRewardMissionUnit::Info() const { return {m_RewardType, m_RewardValue, m_MissionCountList}; }

void SpecialRewardMissionUnit::OnEnable() {
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Subscribe(this, &SpecialRewardMissionUnit::OnCounterRaised);
}

// Must name the same object and method as the subscription in OnEnable, so that a disabled row no
// longer hears the event.
void SpecialRewardMissionUnit::OnDisable() {
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Unsubscribe(this, &SpecialRewardMissionUnit::OnCounterRaised);
}

// The row template holds no mission.
void SpecialRewardMissionUnit::OnCounterRaised() {
    // The loader leaves out missions without goals, so an empty list means SetMissionUnit has not
    // filled this row.
    if (!m_MissionCountList.empty()) SetUnitInfo();
}

// The mission is stored before SetUnitInfo runs, because that reads it back through Info().
void SpecialRewardMissionUnit::SetMissionUnit(const SpecialRewardInfo& _info, const std::string& _backSpriteName) {
    m_RewardType = _info.rewardType;
    m_RewardValue = _info.rewardValue;
    m_MissionCountList = _info.missionCountList;
    SetGlobalImage(backSprite.get(), _backSpriteName);
    SetUnitInfo();
}

// Redraws the whole row from the current counters, after filling, a raised event, a collect or a
// finished video. It also sets m_IsCompleteMission, which OnGetCompleteReward requires, so it is
// more than display.
void SpecialRewardMissionUnit::SetUnitInfo() {
    const MissionStep s = MissionStep::Of(Info());
    if (GameObject* done = rewardCompleteGroup.get()) done->SetActive(s.allTaken);
    // The enum's name is part of the text key, as in "SPECIAL_REWARD_MovAds", so renaming a
    // mission type also changes the key it looks up.
    const std::string kind(EnumName(m_RewardType));
    SetLabel(missionTitleLabel.get(), LocalizeCount("SPECIAL_REWARD_" + kind, s.goalValue));
    // Progress past the goal reads as the goal reached: "7/5" told the player of a goal not there.
    SetLabel(missionCountLabel.get(),
             SaveText::Format(LocalizeText("REWARD_COUNT"), {std::to_string(std::min(s.progress, s.goalValue)), s.goal}));
    // The bar gets the unlimited rate, unlike the count label above, which stops at the goal.
    if (ProgressBar* bar = missionRateProgress.get()) bar->SetValue(s.Rate());
    SetLabel(rewardPrizeLabel.get(), m_RewardValue);
    m_IsCompleteMission = s.isComplete;
    // One index picks from both sprite lists, so each must hold its names in eCompleteState's
    // order.
    const size_t state = static_cast<size_t>(m_IsCompleteMission ? eCompleteState::complete : eCompleteState::notComplete);
    SetGlobalImage(missionStateSprite.get(), completeStateSpriteName[state]);
    SetGlobalImage(goldStateSprite.get(), goldStateSpriteName[state]);
    // A goal reached waits for its Collect: a video then would count for the next step unasked.
    if (GameObject* video = showVideoAdBtn.get())
        video->SetActive(m_RewardType == eSpecialRewardType::MovAds && !m_IsCompleteMission);
}

// Pays one step per call. Both tests must pass: the row was shown as complete, and the counters
// still say so now.
void SpecialRewardMissionUnit::OnGetCompleteReward() {
    const MissionStep s = MissionStep::Of(Info());
    // The step is worked out again: the shown state may be older than the counters.
    if (!m_IsCompleteMission || !s.CanCollect()) return;
    // The amount belongs to the mission, not the step, so each of its steps pays the same gold.
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(eGoodsType::Gold, m_RewardValue);
    // Records the step as taken, which moves MissionStep::Of on to the next goal. Without it the
    // same step could be collected again.
    if (CharacterData* character = Character()) character->SaveSpecialRewardGetCount(m_RewardType);
    Notice(SaveText::Format(LocalizeText("GET_GOLD"), {m_RewardValue}));
    // Has to follow the save, as the redraw reads the number of rewards taken to find the next
    // goal.
    SetUnitInfo();
}

void SpecialRewardMissionUnit::OnShowVideoAds() {
    using Self = SpecialRewardMissionUnit;
    ShowVideoThroughFields(this, &Self::eventShowVideoComplete, &Self::EventShowVideoComplete,
                           &Self::eventShowVideoCancel, &Self::EventShowVideoCancel);
}

// Pays and counts nothing itself; it only reads the counters again, so a goal reached by now shows
// as ready to collect and hides the video button.
void SpecialRewardMissionUnit::EventShowVideoComplete() {
    eventShowVideoComplete = nullptr;
    eventShowVideoCancel = nullptr;
    SetUnitInfo();
}

// No redraw here, unlike on completion: a cancelled video gives the row nothing new to show.
void SpecialRewardMissionUnit::EventShowVideoCancel() {
    eventShowVideoComplete = nullptr;
    eventShowVideoCancel = nullptr;
}

// --- list

SpecialRewardPop::SpecialRewardPop() { RegisterMethod("OnClosePopup", &SpecialRewardPop::OnClosePopup); }

void SpecialRewardPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    CreateMissionList();
}

// Raised on closing so that the hub mark is checked again, since collecting in the list may have
// used up the last reward that was due.
void SpecialRewardPop::OnClosePopup() {
    RPopupController::OnClosePopup();
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Raise();
}

void SpecialRewardPop::CreateMissionList() {
    CreateUnitGroup(LoadSpecialRewardTable(), specialRewardRoot.get(), specialRewardGrid.get());
}

void SpecialRewardPop::CreateUnitGroup(const std::vector<SpecialRewardInfo>& _rows, GameObject* _root, Grid* _grid) {
    const SpecialRewardMissionUnit* templ = missionUnit.get();
    // Without a template or a root no row can be placed; a missing grid only skips the layout at
    // the end.
    if (!templ || !_root) return;
    for (size_t i = 0; i < _rows.size(); ++i) {
        GameObject* copy = PlaceCopy(*templ->gameObject(), _root);
        // Rows are numbered from 1 in their object names: the first could be "1_MovAds (Clone)".
        copy->name = SaveText::Format("{0}_{1} (Clone)", {std::to_string(i + 1), EnumName(_rows[i].rewardType)});
        // Backgrounds alternate by index: rows 0 and 2 get BAR_1, rows 1 and 3 get BAR_2.
        if (auto* unit = copy->GetComponent<SpecialRewardMissionUnit>()) unit->SetMissionUnit(_rows[i], i % 2 == 0 ? BAR_1 : BAR_2);
    }
    if (_grid) _grid->Reposition();
}

// --- hub mark

void WaitRoomSpecialMissionChecker::OnEnable() {
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Subscribe(this, &WaitRoomSpecialMissionChecker::EventMissionCheck);
    // Checked once at once, because events raised while this object was disabled were not heard.
    CreateMissionList();
}

void WaitRoomSpecialMissionChecker::OnDisable() {
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Unsubscribe(this, &WaitRoomSpecialMissionChecker::EventMissionCheck);
}

// Switches the mark off, then on again at the first mission with a reward to collect. The member
// fields are left holding the last row looked at: the mission that lit the mark, or the table's
// final row when none did.
void WaitRoomSpecialMissionChecker::CreateMissionList() {
    GameObject* mark = newMarkObj.get();
    if (mark) mark->SetActive(false);
    for (const SpecialRewardInfo& row : LoadSpecialRewardTable()) {
        m_RewardType = row.rewardType;
        m_RewardValue = row.rewardValue;
        m_MissionCountList = row.missionCountList;
        const MissionStep s = MissionStep::Of(row);
        m_IsCompleteMission = s.isComplete;
        if (s.CanCollect()) {
            if (mark) mark->SetActive(true);
            // One collectable mission is enough for the mark, so the remaining rows are not
            // examined.
            return;
        }
    }
}

// Repeats the full check, so the event can turn the mark off as well as on.
void WaitRoomSpecialMissionChecker::EventMissionCheck() { CreateMissionList(); }

}  // namespace hl
