// GotyaDailyBonusController: the gacha's three free single draws a day of the server clock,
// with a cooldown between two of them: the day's count, the countdown label and the free-draw
// button's two states.
//
// Rules:
// - The count ("DailyBonusGotya") and the last free draw's time ("BonusGotyaTimer", long
//   date text; empty while no cooldown runs) live in the save; the cooldown flag and the
//   countdown are rebuilt from them at each visit and at each resume.
// - The day's count is reset only at switch-on and only once the server time is known: while
//   the clock holds none, the saved count and cooldown stay as they are.
// - A saved time later than now counts as now, so the countdown never shows more than
//   timerMinute minutes nor a seconds field of 60.
// - One countdown runs at a time: a new one stops the old; a pause stops it, so an old one
//   can never end the cooldown while the app is in the background.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "game/playerdata/UIData.h"

namespace hl {

class RConditionManager;

class GotyaDailyBonusController : public ComponentT<GotyaDailyBonusController> {
public:
    enum class eStateType { enableBtn = 0, disableBtn = 1, MAXCOUNT = 2, Undefine = 3 };
    static constexpr int MAX_FREE_GOTYA_COUNT = UIData::BONUS_GOTYA_VALUE;
    static constexpr const char* LIMITED_KEY = "gotyaBonus";

    Ref<Label> bonusValueInfoLabel;
    bool m_IsCanGotyaTime = false;
    int timerMinute = 10;
    std::vector<Ref<GameObject>> btnStateObjArr;  // by eStateType
    std::vector<Ref<Label>> gotyaTicketCountLabel;
    StepHandle timerStep;
    bool isPause = false;

    GotyaDailyBonusController();

    void SaveAndCheckDailyTicket();
    void CheckTimer();
    void SetStateUI();
    void ResetStateBtn(eStateType _state);
    bool IsHaveDailyBonusTicket() const;
    void ResetDailyGotya();
    // The free-draw button.
    void OnBonusGotya();
    Step StartTimer(int _minute, int _second);
    void DoCheckBonusTicket();
    void SetBonusGotya();

    // "mm:ss", each at least two digits.
    static std::string TimerText(int _minute, int _second);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool _paused) override;

private:
    struct PendingTimer {
        int minute = 0, second = 0;
        bool waiting = false;
    };
    // The scene's controller checks before this object is live: the countdown then starts
    // when it comes alive, in the same frame.
    void RunTimer(int _minute, int _second);
    void StopTimer();
    PendingTimer m_PendingTimer;
    void SetInfoLabel(const char* _key);
};

// Sets the day's count from the time since the last shutdown. Nothing calls it.
class InitResetCheckController : public ComponentT<InitResetCheckController> {
public:
    Ref<RConditionManager> conditionMng;

    // A whole day or more since the last shutdown leaves no free draw for the day.
    void CheckDaily();
};

}  // namespace hl
