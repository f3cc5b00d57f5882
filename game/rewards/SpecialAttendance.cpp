// SpecialAttendance: the calendar's day rule, its cells, the video and the prize popup.
#include "game/rewards/SpecialAttendance.h"

#include "engine/core/Log.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/AttendanceSupport.h"
#include "game/story/ObjectManager.h"

namespace hl {

using namespace attendance;
using CommonDefine::eGoodsType;

// Without a time manager no day counts as new, so neither popup's condition check passes.
bool IsNewAttendanceDay(const std::string& _key) {
    TimeCheckManager* deadlines = Deadlines();
    return deadlines && deadlines->IsPastLimitedDay(deadlines->GetSaveTime(_key), true);
}

// The calendar and the prize popup each mark a key of their own, so marking the calendar's day
// leaves the prize popup still due.
void SaveAttendanceDay(const std::string& _key) {
    if (TimeCheckManager* deadlines = Deadlines()) deadlines->SaveLimitedDay(_key, eTimerType::Day, 1, true);
}

namespace {

std::string AmountText(const std::string& value) { return SaveText::Format("X{0}", {value}); }

}  // namespace

// --- day cell

void SpecialAttendanceUnit::OnEnable() {
    // Keeps the tween still until SetUI decides, which starts it only on the cell of the day just
    // opened.
    if (Tweener* tween = todayTween.get()) tween->SetEnabled(false);
}

// _dayNum is the number shown, counted from 1. _isActive covers every day counted so far, today
// included, while _isToday picks out the single newest one.
void SpecialAttendanceUnit::SetUnit(const AttendanceUnit& _unitData, int _dayNum, bool _isActive, bool _isToday) {
    SetLabel(dayLabel.get(), SaveText::Format(LocalizeText("COMMON_DAY"), {std::to_string(_dayNum)}));
    if (_isActive)
        SetUI(ACTIVE_BG, eColor::ActiveCharacter, eColor::ActiveDay, _isActive, _isToday);
    else
        SetUI(DEACTIVE_BG, eColor::DeactiveCharacter, eColor::DeactiveDay, _isActive, _isToday);
    SetUnitData(_unitData);
}

void SpecialAttendanceUnit::SetUI(const std::string& _bgSpriteName, eColor _characterColor, eColor _dayColor,
                                  bool _isActive, bool _isToday) {
    if (GameObject* mark = getPrizeCompleteObj.get()) mark->SetActive(_isActive);
    SetGlobalImage(BGSprite.get(), _bgSpriteName);
    // UIColor is indexed by the enum's value, so its four entries must stay in eColor's order:
    // both character colours first, then both day colours.
    if (Sprite* character = characterSprite.get()) character->color = UIColor[static_cast<size_t>(_characterColor)];
    if (Label* day = dayLabel.get()) day->color = UIColor[static_cast<size_t>(_dayColor)];
    if (Tweener* tween = todayTween.get()) {
        const bool play = _isActive && _isToday;
        tween->SetEnabled(play);
        if (play) {
            // Rewound first, so the tween plays from its start and not from wherever it last
            // stopped.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

void SpecialAttendanceUnit::SetUnitData(const AttendanceUnit& _unitData) {
    // Here the constant is a plain prefix to append to; the two popups have one of the same name
    // that is a format with {0}. They are not interchangeable.
    SetGlobalImage(characterSprite.get(), SD_CHARACTER_NAME + _unitData.SDCharacterType, true);
    // PrizeType serves twice: as the icon's sprite name here and as the eGoodsType name that
    // SetReward parses. A new kind of prize needs both to match.
    SetGlobalImage(prizeIcon.get(), _unitData.PrizeType, true);
    SetLabel(prizeValue.get(), AmountText(_unitData.PrizeValue));
}

// --- calendar

SpecialAttendancePop::SpecialAttendancePop() {
    RegisterMethod("OnOkBtn", &SpecialAttendancePop::OnOkBtn);
    RegisterMethod("OnShowADBtn", &SpecialAttendancePop::OnShowADBtn);
}

bool SpecialAttendancePop::CheckMenuallyConditionCheck() { return IsNewAttendanceDay(REWARD_CHECK_KEY); }

void SpecialAttendancePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    LoadAndSetAttendance();
}

void SpecialAttendancePop::LoadAndSetAttendance() {
    // Opened by hand before the server time is known, it could count a day it cannot mark.
    if (!ServerTimeKnown()) {
        OnClosePopup();
        return;
    }
    m_AttendanceData = AttendanceUnit::ReadTable();
    SaveAttendanceDay(REWARD_CHECK_KEY);
    UIData* ui = Ui();
    if (!ui) {
        Log::Error("SpecialAttendancePop: no player model to count the day in");
        OnClosePopup();
        return;
    }
    // The returned value is used as a zero-based row index: 0 pays the first row and is shown as
    // day 1.
    m_TodayIndex = ui->SaveSpecialAttendancePlus();
    // Stored for the prize popup, which reads it back in GetAttendCount. It is saved before the
    // end-of-table test, so with a table of 6 rows an index of 6 closes the calendar here and also
    // fails the prize popup's own check.
    ui->SaveSpecialAttenanceRewardIndex(m_TodayIndex);
    // Past the last row the day is still counted, with no prize.
    if (m_TodayIndex >= static_cast<int>(m_AttendanceData.size())) {
        OnClosePopup();
        return;
    }
    const SpecialAttendanceUnit* templ = attendUnit.get();
    GameObject* root = unitRoot.get();
    // A missing template or root costs only the cells; the prize is still paid below.
    if (templ && root) {
        for (size_t i = 0; i < m_AttendanceData.size(); ++i) {
            // With m_TodayIndex 2, the cells for days 1 to 3 are active, day 3 is today's, and
            // later ones are drawn as inactive.
            const int day = static_cast<int>(i);
            if (auto* unit = PlaceCopy(*templ->gameObject(), root)->GetComponent<SpecialAttendanceUnit>())
                unit->SetUnit(m_AttendanceData[i], day + 1, day <= m_TodayIndex, day == m_TodayIndex);
        }
    }
    // Laid out once, after the last cell is in place.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
    SetReward();
}

// Pays today's prize on every call, with no memory of earlier ones. It runs once when the calendar
// opens and once more after a completed video, so it must not be used as a mere refresh.
void SpecialAttendancePop::SetReward() {
    // The index is -1 until a day has been counted, and may lie past the table's end; neither has
    // a row to pay.
    if (m_TodayIndex < 0 || m_TodayIndex >= static_cast<int>(m_AttendanceData.size())) return;
    const AttendanceUnit& today = m_AttendanceData[static_cast<size_t>(m_TodayIndex)];
    auto type = ParseEnum<eGoodsType>(today.PrizeType);
    // A kind the enum does not know is logged and pays nothing, while the calendar stays open.
    if (!type) {
        Log::Error("SpecialAttendancePop: [" + today.PrizeType + "] is no kind of goods");
        return;
    }
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(*type, today.PrizeValue);
}

void SpecialAttendancePop::OnOkBtn() { OnClosePopup(); }

void SpecialAttendancePop::OnShowADBtn() {
    using Self = SpecialAttendancePop;
    ShowVideoThroughFields(this, &Self::ActionShowADComplete, &Self::EventShowADComplete, &Self::videoCancelEvent,
                           &Self::VideoCancelEvent);
}

void SpecialAttendancePop::VideoCancelEvent() {
    ActionShowADComplete = nullptr;
    videoCancelEvent = nullptr;
}

void SpecialAttendancePop::EventShowADComplete() {
    ActionShowADComplete = nullptr;
    videoCancelEvent = nullptr;
    StartStep(AfterVideo());
}

// Runs the second payment a frame after the video's completion. For a prize of 50, opening paid 50
// and this pays another 50, which is the 100 the prize popup then shows.
Step SpecialAttendancePop::AfterVideo() {
    co_await NextFrame{};
    Notice(LocalizeText("DAILY_REWARD_TWICE_GET"));
    // InitPrizePop reads this flag to double its amount, so it is set before the calendar closes.
    SetWaitRoomShowAD(true);
    SetReward();
    OnClosePopup();
}

// --- prize popup

SpecialAttendPrizePop::SpecialAttendPrizePop() { RegisterMethod("OnOk", &SpecialAttendPrizePop::OnOk); }

bool SpecialAttendPrizePop::CheckMenuallyConditionCheck() {
    if (!IsNewAttendanceDay(REWARD_PRIZE_CHECK_KEY)) return false;
    // Without a player model this is 0, the first row. Index 5 is the last that passes the limit
    // below; a negative one is turned away by GetAttendanceInfo.
    const int index = GetAttendCount();
    // A table shorter than the prize days has nothing to show past its end.
    return index < PRIZE_DAY_COUNT && GetAttendanceInfo(index).has_value();
}

void SpecialAttendPrizePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    InitPrizePop();
}

// Only shows the prize; the payment was made by the calendar's SetReward. The row is looked up
// again because the popup can be opened without its condition check having run.
void SpecialAttendPrizePop::InitPrizePop() {
    std::optional<AttendanceUnit> row = GetAttendanceInfo(GetAttendCount());
    if (!row) {
        Log::Error("SpecialAttendPrizePop: the attendance table has no row " + std::to_string(GetAttendCount()));
        OnClosePopup();
        return;
    }
    // Marked only once a row was found, so a failed lookup does not use up the day.
    SaveAttendanceDay(REWARD_PRIZE_CHECK_KEY);
    std::string amount = row->PrizeValue;
    // Doubles the text shown, not the goods: "50" is read as 50 and shown as "X100".
    if (GetWaitRoomShowAD()) amount = std::to_string(SaveText::ToInt(amount) * 2);
    SetPrizeUI(SaveText::Format(SD_CHARACTER_NAME, {row->SDCharacterType}), row->PrizeType, amount);
}

// Returns the row index the calendar saved last, not a number of days: after the third counted
// day, with indexes from 0, it is 2.
int SpecialAttendPrizePop::GetAttendCount() const {
    UIData* ui = Ui();
    return ui ? ui->GetSpecialAttendanceRewardIndex() : 0;
}

// Returns a copy of the row, since the table read here is gone when the method ends.
std::optional<AttendanceUnit> SpecialAttendPrizePop::GetAttendanceInfo(int _index) const {
    std::vector<AttendanceUnit> table = AttendanceUnit::ReadTable();
    if (_index < 0 || _index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(_index)];
}

void SpecialAttendPrizePop::SetPrizeUI(const std::string& _characterSprite, const std::string& _prizeSprite,
                                       const std::string& _value) {
    SetGlobalImage(SDCharacter.get(), _characterSprite, true);
    SetGlobalImage(prizeIcon.get(), _prizeSprite, true);
    SetLabel(prizeValueLabel.get(), AmountText(_value));
}

void SpecialAttendPrizePop::OnOk() { OnClosePopup(); }

}  // namespace hl
