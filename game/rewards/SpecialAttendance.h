// SpecialAttendance: the calendar of gift days that the hub offers once per calendar day
// (SpecialAttendancePop, its day cells SpecialAttendanceUnit) and the popup that then shows
// the day's prize alone (SpecialAttendPrizePop). Opening the calendar on a new day counts the
// day ("SpecialAttendDayCheck"), marks it, and pays the next row's prize; a rewarded video
// pays it once more and doubles the amount the prize popup shows.
//
// Rules:
// - Every day test runs on the server-corrected clock through TimeCheckManager: before the
//   server time is known no test passes and nothing is saved; a calendar opened by hand then
//   closes at once, counting nothing.
// - A day is counted and marked the moment the calendar opens, before anything shows, so
//   closing the app afterwards never gives the day again. Past the table's last row the
//   calendar closes itself at once (the count still grows); the prize popup opens only for
//   an index below 6 that the table holds.
// - The video's callbacks reach the copy through its two callback fields, which both clear,
//   so a late or second answer of the same video does nothing.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/root/AttendanceUnit.h"

namespace hl {

class SpecialAttendanceUnit : public ComponentT<SpecialAttendanceUnit> {
public:
    enum class eColor { DeactiveCharacter = 0, ActiveCharacter = 1, DeactiveDay = 2, ActiveDay = 3 };
    static constexpr const char* ACTIVE_BG = "box_p4_1";
    static constexpr const char* DEACTIVE_BG = "box_p4_2";
    static constexpr const char* SD_CHARACTER_NAME = "SD_";

    Ref<Label> dayLabel;
    Ref<Sprite> characterSprite;
    Ref<Sprite> BGSprite;
    Ref<Sprite> prizeIcon;
    Ref<GameObject> getPrizeCompleteObj;  // the "received" mark
    Ref<Label> prizeValue;
    Ref<Tweener> todayTween;              // the mark's tween on the day just opened
    std::array<Color, 4> UIColor{};       // by eColor

    void SetUnit(const AttendanceUnit& _unitData, int _dayNum, bool _isActive, bool _isToday);
    void SetUI(const std::string& _bgSpriteName, eColor _characterColor, eColor _dayColor, bool _isActive,
               bool _isToday);
    void SetUnitData(const AttendanceUnit& _unitData);

protected:
    void OnEnable() override;
};

class SpecialAttendancePop : public ComponentT<SpecialAttendancePop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/WaitRoom/SpecialAttendPop";
    static constexpr const char* SD_CHARACTER_NAME = "SD_{0}";
    static constexpr const char* ATTEND_DATA_FILE_PATH = AttendanceUnit::ATTEND_DATA_FILE_PATH;
    static constexpr const char* REWARD_PRIZE_CHECK_KEY = "specailPrizeDay";
    static constexpr const char* REWARD_CHECK_KEY = "specailAttendDay";

    Ref<Grid> unitGrid;
    Ref<SpecialAttendanceUnit> attendUnit;  // the day cell's template
    Ref<GameObject> unitRoot;
    std::vector<AttendanceUnit> m_AttendanceData;
    int m_TodayIndex = -1;
    std::function<void()> ActionShowADComplete;
    std::function<void()> videoCancelEvent;

    SpecialAttendancePop();

    bool CheckMenuallyConditionCheck() override;
    void OnOpenPopup() override;
    void LoadAndSetAttendance();
    void SetReward();
    void OnOkBtn();
    void OnShowADBtn();
    void VideoCancelEvent();
    void EventShowADComplete();

private:
    Step AfterVideo();
};

class SpecialAttendPrizePop : public ComponentT<SpecialAttendPrizePop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/WaitRoom/SepecialAttendPrizePop";
    static constexpr const char* ATTEND_DATA_FILE_PATH = AttendanceUnit::ATTEND_DATA_FILE_PATH;
    static constexpr const char* SD_CHARACTER_NAME = "SD_{0}";
    static constexpr const char* REWARD_PRIZE_CHECK_KEY = SpecialAttendancePop::REWARD_PRIZE_CHECK_KEY;
    // Prize days are indexes 0 to 5.
    static constexpr int PRIZE_DAY_COUNT = 6;

    Ref<Sprite> SDCharacter;
    Ref<Sprite> prizeIcon;
    Ref<Label> prizeValueLabel;

    SpecialAttendPrizePop();

    bool CheckMenuallyConditionCheck() override;
    void OnOpenPopup() override;
    void InitPrizePop();
    int GetAttendCount() const;
    // The row at that index, read anew; nothing when the table has none there.
    std::optional<AttendanceUnit> GetAttendanceInfo(int _index) const;
    void SetPrizeUI(const std::string& _characterSprite, const std::string& _prizeSprite, const std::string& _value);
    void OnOk();
};

// The server-clock component under the name the attendance screens use; it adds nothing.
class AttendanceRewardManager : public ComponentT<AttendanceRewardManager, RConditionManager> {};

// Whether the day saved under the key is past on the server clock (a key never saved counts as
// yesterday); false before the server time is known.
bool IsNewAttendanceDay(const std::string& _key);
// Saves today's start under the key (does nothing before the server time is known).
void SaveAttendanceDay(const std::string& _key);

}  // namespace hl
