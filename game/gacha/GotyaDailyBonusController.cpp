// GotyaDailyBonusController: the daily free draws.
#include "game/gacha/GotyaDailyBonusController.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/playerdata/DataManager.h"

namespace hl {

namespace {

// Grants a limited number of free draws a day with a cooldown between them. The count and the last
// draw's time are read from the save; CheckTimer turns them into a label, the m_IsCanGotyaTime
// flag or a running countdown, and SetStateUI shows the result on the buttons. DoCheckBonusTicket
// therefore resets the day first, then checks the timer, then refreshes the buttons. OnBonusGotya
// spends a draw and stamps its time, which starts the next cooldown; when the countdown runs out
// it clears that time and sets the flag again.
TimeCheckManager* Deadlines() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->timeCheckManager.get() : nullptr;
}

int UsedToday() {
    UIData* ui = DataManager::FindUIData();
    return ui ? ui->dailyBonusGotya() : 0;
}

std::string LastBonusTime() {
    UIData* ui = DataManager::FindUIData();
    return ui ? ui->GetLastBonusGotyaTime() : "";
}

void SaveBonusTime(const std::string& _text) {
    if (UIData* ui = DataManager::FindUIData()) ui->SaveBonusGotyaTime(_text);
    NoteClockDate(UIKeys::kBonusGotyaTimer.name);
}

std::string TwoDigits(int _value) { return (_value >= 0 && _value < 10 ? "0" : "") + std::to_string(_value); }

}  // namespace

GotyaDailyBonusController::GotyaDailyBonusController() {
    RegisterMethod("OnBonusGotya", &GotyaDailyBonusController::OnBonusGotya);
}

std::string GotyaDailyBonusController::TimerText(int _minute, int _second) {
    return SaveText::Format("{0}:{1}", {TwoDigits(_minute), TwoDigits(_second)});
}

void GotyaDailyBonusController::SaveAndCheckDailyTicket() {
    TimeCheckManager* deadlines = Deadlines();
    RConditionManager* clock = FindClock();
    // Without the server's time no day is known: keep the count and the cooldown.
    if (!deadlines || !clock || !clock->isSuccess()) return;
    // A save without a stored day counts as a new day, so the first check with a known server time
    // also resets.
    if (!deadlines->IsSavedLimitedDay(LIMITED_KEY) || deadlines->IsPastLimitedDay(LIMITED_KEY, true)) ResetDailyGotya();
}

void GotyaDailyBonusController::ResetDailyGotya() {
    if (TimeCheckManager* deadlines = Deadlines()) deadlines->SaveLimitedDay(LIMITED_KEY, eTimerType::Day, 1, true);
    if (UIData* ui = DataManager::FindUIData()) ui->dailyBonusGotya(0);
    // Clearing the time ends a running cooldown as well: the next CheckTimer finds it empty and
    // allows a draw.
    SaveBonusTime("");
}

bool GotyaDailyBonusController::IsHaveDailyBonusTicket() const { return UsedToday() < MAX_FREE_GOTYA_COUNT; }

void GotyaDailyBonusController::CheckTimer() {
    const std::string last = LastBonusTime();
    Log::Info("lastGotyaDate : " + last);
    if (!last.empty() && IsHaveDailyBonusTicket()) {
        RConditionManager* clock = FindClock();
        std::chrono::seconds elapsed{0};
        // Without a clock elapsed stays 0, so the cooldown starts from its full length.
        if (clock) elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock->GetDifferenceTme(last));
        // A time saved before a clock correction may lie ahead: it counts as now.
        elapsed = std::max(elapsed, std::chrono::seconds{0});
        const int minutes = static_cast<int>(elapsed.count() / 60);
        const int seconds = static_cast<int>(elapsed.count() % 60);
        // StartTimer counts down once before it shows anything. With timerMinute 10 and 200
        // seconds elapsed, this passes 7 and 40, and the label starts at 07:39. From 11 minutes
        // elapsed the minute is negative, so the countdown ends on its first pass.
        RunTimer(timerMinute - minutes, 60 - seconds);
    } else if (last.empty()) {
        SetInfoLabel("GOTYA_FREE_ALERT");
        m_IsCanGotyaTime = true;
    } else {
        SetInfoLabel("GOTYA_BONUS_END_ALERT");
    }
}

Step GotyaDailyBonusController::StartTimer(int _minute, int _second) {
    while (true) {
        // Borrows from the minutes: 7:00 becomes 6:59.
        if (_second <= 0) {
            _second = 59;
            --_minute;
        } else {
            --_second;
        }
        if (_minute < 0 || isPause) {
            // The saved time has to go too, or the next CheckTimer would take the cooldown as
            // still running.
            SaveBonusTime("");
            SetInfoLabel("GOTYA_FREE_ALERT");
            m_IsCanGotyaTime = true;
            SetStateUI();
            co_return;
        }
        if (bonusValueInfoLabel) bonusValueInfoLabel->SetText(TimerText(_minute, _second));
        co_await WaitSeconds{1};
    }
}

void GotyaDailyBonusController::SetStateUI() {
    ResetStateBtn(IsHaveDailyBonusTicket() && m_IsCanGotyaTime ? eStateType::enableBtn : eStateType::disableBtn);
    const std::string text = SaveText::Format(LocalizeText("GOTYA_ONCE_FREE"),
                                              {std::to_string(UsedToday()), std::to_string(MAX_FREE_GOTYA_COUNT)});
    for (const Ref<Label>& label : gotyaTicketCountLabel)
        if (label) label->SetText(text);
}

void GotyaDailyBonusController::ResetStateBtn(eStateType _state) {
    // A state that matches no index switches every listed object off.
    for (size_t i = 0; i < btnStateObjArr.size(); ++i)
        if (btnStateObjArr[i]) btnStateObjArr[i]->SetActive(static_cast<int>(i) == static_cast<int>(_state));
}

void GotyaDailyBonusController::OnBonusGotya() {
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    // All conditions are tested before anything is spent, so a refused press changes neither the
    // count nor the saved time.
    if (!scene || !scene->IsUseGotyaBtn() || !IsHaveDailyBonusTicket() || !m_IsCanGotyaTime) return;
    m_IsCanGotyaTime = false;
    if (UIData* ui = DataManager::FindUIData()) ui->dailyBonusGotya(ui->dailyBonusGotya() + 1);
    RConditionManager* clock = FindClock();
    // The time must be saved before CheckTimer below, which would otherwise find it empty and
    // allow the next draw at once. Once the last draw is used, CheckTimer shows the end text
    // instead of a countdown.
    SaveBonusTime(clock ? clock->GetCurDateTime() : FormatLongDateText(Engine::Current().wallClock().Now()));
    scene->OnGotyaOnceFreeBtn();
    SetStateUI();
    CheckTimer();
}

void GotyaDailyBonusController::DoCheckBonusTicket() {
    SaveAndCheckDailyTicket();
    CheckTimer();
    SetStateUI();
}

void GotyaDailyBonusController::SetBonusGotya() {
    CheckTimer();
    SetStateUI();
}

void GotyaDailyBonusController::RunTimer(int _minute, int _second) {
    // This must come before the request is stored, since StopTimer clears the waiting mark and
    // would drop it.
    StopTimer();
    if (!IsLive()) {
        m_PendingTimer = {_minute, _second, true};
        return;
    }
    timerStep = StartStep(StartTimer(_minute, _second));
}

void GotyaDailyBonusController::OnEnable() {
    if (!m_PendingTimer.waiting) return;
    m_PendingTimer.waiting = false;
    timerStep = StartStep(StartTimer(m_PendingTimer.minute, m_PendingTimer.second));
}

void GotyaDailyBonusController::OnDisable() {
    // The flag and the countdown live while the scene is open; the next visit rebuilds them.
    StopTimer();
    m_IsCanGotyaTime = false;
}

void GotyaDailyBonusController::OnApplicationPause(bool _paused) {
    if (_paused) {
        isPause = true;
        // A countdown that still ran with isPause set would clear the saved time at its next tick
        // and so end the cooldown early.
        StopTimer();
        return;
    }
    if (!isPause) return;
    isPause = false;
    // The countdown is rebuilt from the saved time, so the time spent in the background counts
    // towards the cooldown.
    CheckTimer();
}

void GotyaDailyBonusController::StopTimer() {
    // A countdown still waiting for OnEnable is cancelled as well, so it cannot start after a
    // stop.
    m_PendingTimer.waiting = false;
    timerStep.Stop();
    timerStep = {};
}

void GotyaDailyBonusController::SetInfoLabel(const char* _key) {
    if (bonusValueInfoLabel) bonusValueInfoLabel->SetText(LocalizeText(_key));
}

void InitResetCheckController::CheckDaily() {
    if (!conditionMng || !conditionMng->isPastOneDayMore(1)) return;
    DataManager* data = DataManager::Find();
    if (UIData* ui = data ? data->UIdata.get() : nullptr) ui->dailyBonusGotya(GotyaDailyBonusController::MAX_FREE_GOTYA_COUNT);
}

}  // namespace hl
