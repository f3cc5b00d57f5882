// The deadline rules on calendar days.
#include "game/framework/clock/DeadlineRules.h"

#include "game/framework/vocabulary/DateText.h"

namespace hl {

DateTime LimitedDayFrom(DateTime now, eTimerType _type, int _addDate, bool _isMidnightBase) {
    DateTime t = now;
    switch (_type) {
    // The first day counts as day one: 1 gives today and 7 on the 10th gives the 16th, which is
    // past from the 17th.
    case eTimerType::Day: t = AddDays(now, _addDate - 1); break;
    case eTimerType::Hour: t = AddHours(now, _addDate); break;
    case eTimerType::Minutes: t = AddMinutes(now, _addDate); break;
    default: break;
    }
    return _isMidnightBase ? DateOf(t) : t;
}

bool IsPastLimit(DateTime now, DateTime _limitedDay, bool _isMidnightBase) {
    DateTime limit = _isMidnightBase ? DateOf(_limitedDay) : _limitedDay;
    // With a limit on the 10th at 15:00, the start of the 10th is not later but the start of the
    // 11th is.
    return DateOf(now) > limit;
}

std::optional<bool> IsPastStoredLimit(DateTime now, const std::optional<std::string>& stored, bool _isMidnightBase,
                                      bool missingIsPast) {
    if (!stored) return missingIsPast;
    // Tested before parsing, so an empty value counts as past instead of unreadable.
    if (stored->empty()) return true;
    auto limit = ParseDateText(*stored);
    if (!limit) return std::nullopt;
    return IsPastLimit(now, *limit, _isMidnightBase);
}

}  // namespace hl
