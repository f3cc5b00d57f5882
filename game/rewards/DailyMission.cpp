// DailyMission: the mission row, the day reset, the three states, the countdown and the mark.
#include "game/rewards/DailyMission.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/TableText.h"
#include "game/rewards/AttendanceSupport.h"
#include "game/rewards/RewardAds.h"

namespace hl {

using namespace attendance;
using CommonDefine::eGoodsType;
using CommonDefine::eSpecialRewardType;

namespace {

// Runs a daily offerwall mission: it compares the offerwall count with the goal from a table row,
// pays gold once when the goal is met, and lights a mark in the hub while that gold waits. Opening
// the popup leads to SetOfferWallMission, which resets an expired day before SetDynamicUI works
// out the state and SetTimer starts or stops the countdown. When the countdown ends, it goes back
// to SetOfferWallMission. The counters and the collected flag live in the character data, which
// the popup and the hub's checker both read; closing the popup raises the event that makes the
// checker look again.
int OfferwallCount() {
    CharacterData* character = Character();
    return character ? character->GetMissionCount(eSpecialRewardType::OfferWall) : 0;
}

// Without character data the gold counts as not yet collected.
bool Collected(eSpecialRewardType type) {
    CharacterData* character = Character();
    return character && character->IsGetDailyReward(type);
}

}  // namespace

DailyMissionInfo DailyMissionInfo::Load() {
    DailyMissionInfo info;
    DataManager* data = DataManager::Find();
    if (!data) return info;
    const nlohmann::json table =
        data->GetJsonData(SaveText::Format(DailyMissionPop::DAILY_MISSION_FILE_PATH, {GameLanguageFolder()}));
    // Points into the local table, so it must not be used after this function returns.
    const nlohmann::json* row = nullptr;
    if (table.is_object() && table.contains("DailyReward") && table["DailyReward"].is_object() &&
        table["DailyReward"].contains("Mission_0"))
        row = &table["DailyReward"]["Mission_0"];
    if (!row || !row->is_object()) {
        Log::Error("DailyMissionInfo: the daily mission table has no DailyReward/Mission_0");
        return info;
    }
    // A key missing from an existing row gives an empty text, which replaces the "0" defaults of
    // the struct.
    auto text = [&](const char* key) { return row->contains(key) ? TableText::UnquotedText((*row)[key]) : ""; };
    info.missionType = text("MissionType");
    // A kind that is no member name becomes Undefine instead of failing.
    info.rewardType = ParseEnumOr(info.missionType, eSpecialRewardType::Undefine);
    info.rewardGold = text("RewardPrizeValue");
    info.missionCount = text("MissionCount");
    return info;
}

// --- popup

DailyMissionPop::DailyMissionPop() {
    RegisterMethod("OnDoMission", &DailyMissionPop::OnDoMission);
    RegisterMethod("OnRewardGold", &DailyMissionPop::OnRewardGold);
    RegisterMethod("OnClosePopup", &DailyMissionPop::OnClosePopup);
}

// The kind "OfferWall" gives the key "DailyReward_OfferWall", under which the mission's day is
// saved.
std::string DailyMissionPop::DayKey(const std::string& _missionType) {
    return SaveText::Format(DAILY_REWARD_MISSION, {_missionType});
}

void DailyMissionPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    if (Event<int>* offerwall = OfferwallSuccessEvent()) {
        offerwall->Subscribe(this, &DailyMissionPop::OfferwallSuccess);
        // Remembers that the subscription was really made, as the event can be missing;
        // OnClosePopup unsubscribes only then.
        m_Listening = true;
    }
    SetOfferWallMission();
}

void DailyMissionPop::OnClosePopup() {
    RPopupController::OnClosePopup();
    if (m_Listening) {
        if (Event<int>* offerwall = OfferwallSuccessEvent()) offerwall->Unsubscribe(this, &DailyMissionPop::OfferwallSuccess);
        m_Listening = false;
    }
    timerRoutine.Stop();
    // Raised after the popup's own work is over, so the hub's mark goes out if the gold was
    // collected here.
    EventManager::EVENT_DO_CHECK_DAILY_MISSION.Raise();
}

// The points are not used: the count is read again from the character data. The day test is not
// repeated here.
void DailyMissionPop::OfferwallSuccess(int) { SetDynamicUI(); }

// Loads the row, renews the day if it is over, then draws. The order matters: the key and the
// resets need the row's kind, and the state drawn at the end must see the counters after the
// reset.
void DailyMissionPop::SetOfferWallMission() {
    const DailyMissionInfo info = DailyMissionInfo::Load();
    m_MissionType = info.missionType;
    m_RewardGold = info.rewardGold;
    m_MissionCompleteCount = info.missionCount;
    m_RewardType = info.rewardType;
    const std::string key = DayKey(m_MissionType);
    if (TimeCheckManager* deadlines = Deadlines()) {
        // The very first opening has no saved day, so one is started here without resetting
        // anything by itself.
        if (!deadlines->IsSavedLimitedDay(key)) deadlines->SaveLimitedDay(key, eTimerType::Day, 1, true);
        if (deadlines->IsPastLimitedDay(key, true)) {
            deadlines->SaveLimitedDay(key, eTimerType::Day, 1, true);
            if (CharacterData* character = Character()) {
                // The counters and the collected flag go back together. With the flag left true,
                // SetDynamicUI would choose Complete on the new day as well.
                character->ResetSpecialRewardMissionCount(m_RewardType);
                character->ResetRewardMissionCount(m_RewardType);
                character->SetDailyRewrardState(m_RewardType, false);
            }
        }
    }
    SetStaticUI();
    SetDynamicUI();
}

void DailyMissionPop::SetStaticUI() {
    SetLabel(goldInfoLabel.get(), SaveText::Format(LocalizeText("GOLD_PLUS"), {m_RewardGold}));
}

// The collected flag is tested first, because the count still meets the goal after the gold is
// taken. With a goal of 3 and nothing collected, a count of 2 gives DoMission, and a count of 5 is
// shown as 3 and gives GetGold.
void DailyMissionPop::SetDynamicUI() {
    const bool collected = Collected(m_RewardType);
    const int goal = SaveText::ToInt(m_MissionCompleteCount);
    const int shown = std::min(OfferwallCount(), goal);
    SetLabel(missionCountLabel.get(),
             SaveText::Format(LocalizeText("DAILY_MISSION_SUB"), {std::to_string(shown), m_MissionCompleteCount}));
    if (collected)
        m_CurStateType = eStateType::Complete;
    else if (shown >= goal)
        m_CurStateType = eStateType::GetGold;
    else
        m_CurStateType = eStateType::DoMission;
    SetStateBtns();
    SetTimer();
}

// The slot number is compared with the state's value, so one group at most is on; Undefine (4)
// lies past the three slots and switches them all off.
void DailyMissionPop::SetStateBtns() {
    for (size_t i = 0; i < stateBtnArr.size(); ++i)
        if (GameObject* group = stateBtnArr[i].get()) group->SetActive(static_cast<int>(i) == static_cast<int>(m_CurStateType));
}

void DailyMissionPop::SetTimer() {
    // The running countdown is stopped before another can start; otherwise each redraw would add
    // one more step writing to the same label.
    timerRoutine.Stop();
    timerRoutine = {};
    if (m_CurStateType == eStateType::DoMission)
        timerRoutine = StartStep(StartMissionTimer());
    else
        SetLabel(timerLabel.get(), LocalizeText("MISSION_COMPLETE_ALERT"));
}

// Turns elapsed time into time left by counting each part down from 23, 59 and 59. An elapsed 1 h
// 30 min 15 s shows 22, 29 and 44. The clamp stops one second short of a day, as a full 24 hours
// would give -1 hours; a day that is over shows 0, 0 and 0.
std::string DailyMissionPop::RemainText(TimeSpan _elapsed) {
    using namespace std::chrono;
    // A day saved ahead of the clock counts as just begun, a day over as ended.
    const TimeSpan inDay = std::clamp<TimeSpan>(_elapsed, TimeSpan::zero(), kOneDay - seconds(1));
    const auto h = duration_cast<hours>(inDay);
    const auto m = duration_cast<minutes>(inDay - h);
    const auto s = duration_cast<seconds>(inDay - h - m);
    return SaveText::Format(LocalizeText("REMAIN_TIME"), {std::to_string(23 - h.count()), std::to_string(59 - m.count()),
                                                          std::to_string(59 - s.count())});
}

// Redraws once a second until the day is over. The call to SetOfferWallMission must stay last: it
// reaches SetTimer, which stops this very step and may start a new one.
Step DailyMissionPop::StartMissionTimer() {
    const std::string key = DayKey(m_MissionType);
    while (true) {
        TimeCheckManager* deadlines = Deadlines();
        // Without the manager the elapsed time is zero, so the test below fails on its first half
        // and never touches the null pointer.
        const TimeSpan elapsed = deadlines ? deadlines->GetRemainLastDayTime(key) : TimeSpan{};
        // Only a day the clock knows to be over starts the next one; while the server time is
        // not known again (after a pause) the countdown waits at its end.
        if (elapsed >= kOneDay && deadlines->IsPastLimitedDay(key, true)) break;
        SetLabel(timerLabel.get(), RemainText(elapsed));
        co_await WaitSeconds{1};
    }
    // The mission's day is over while the popup is open: the new day's reset and countdown.
    SetOfferWallMission();
}

// The popup stays open; progress comes back later through OfferwallSuccess.
void DailyMissionPop::OnDoMission() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->topBarManager) root->topBarManager->OnTapJoy();
}

void DailyMissionPop::OnRewardGold() {
    // Lets the gold be paid once: the state becomes Complete below, so a second press ends here.
    if (m_CurStateType != eStateType::GetGold) return;
    if (CharacterData* character = Character()) character->SetDailyRewrardState(m_RewardType, true);
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(eGoodsType::Gold, m_RewardGold);
    // Uploaded after both the flag and the gold are set, so the copy does not hold one without the
    // other.
    SaveCloud();
    // Set directly instead of through SetDynamicUI. No countdown runs in GetGold and its timer
    // text is the same as in Complete, so switching the button groups is enough.
    m_CurStateType = eStateType::Complete;
    Notice(SaveText::Format(LocalizeText("GET_GOLD_VALUE_ALERT"), {m_RewardGold}), true);
    SetStateBtns();
}

// --- hub mark

void WaitRoomDailyMissionChecker::OnEnable() {
    EventManager::EVENT_DO_CHECK_DAILY_MISSION.Subscribe(this, &WaitRoomDailyMissionChecker::EventMissionCheck);
    if (Event<int>* offerwall = OfferwallSuccessEvent())
        offerwall->Subscribe(this, &WaitRoomDailyMissionChecker::OfferwallSuccess);
    // Catches up with changes made while this object was off and not subscribed.
    CheckMissionComplete();
}

void WaitRoomDailyMissionChecker::OnDisable() {
    EventManager::EVENT_DO_CHECK_DAILY_MISSION.Unsubscribe(this, &WaitRoomDailyMissionChecker::EventMissionCheck);
    if (Event<int>* offerwall = OfferwallSuccessEvent())
        offerwall->Unsubscribe(this, &WaitRoomDailyMissionChecker::OfferwallSuccess);
}

void WaitRoomDailyMissionChecker::CheckMissionComplete() {
    GameObject* mark = newMark.get();
    if (!mark) return;
    mark->SetActive(false);
    const DailyMissionInfo info = DailyMissionInfo::Load();
    // With a goal of 3, the mark is on from a count of 3 until the gold is collected. The flag is
    // looked up by the row's kind, the count always by the offerwall.
    mark->SetActive(OfferwallCount() >= SaveText::ToInt(info.missionCount) && !Collected(info.rewardType));
}

void WaitRoomDailyMissionChecker::EventMissionCheck() { CheckMissionComplete(); }

void WaitRoomDailyMissionChecker::OfferwallSuccess(int) { CheckMissionComplete(); }

}  // namespace hl
