// DeadlineRules: the whole-day rules of the deadline service as pure functions of the clock's
// current time: what a saved deadline is, and when it has passed.
//
// A deadline is compared with the start of today (00:00:00 of `now`), never with the time of
// day: a deadline dated day D is past from day D+1 on, whatever its time of day.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace hl {

// The unit of a saved deadline.
enum class eTimerType { Day = 0, Hour = 1, Minutes = 2, MAXCOUNT = 3, Undefine = 4 };

// The deadline to store: `now` plus `_addDate` - 1 days (Day), `_addDate` hours (Hour) or
// minutes (Minutes), nothing for any other type; cut to its date when midnight-based.
DateTime LimitedDayFrom(DateTime now, eTimerType _type, int _addDate, bool _isMidnightBase);

// Whether today's start is strictly later than the limit (cut to its date when midnight-based).
bool IsPastLimit(DateTime now, DateTime _limitedDay, bool _isMidnightBase);

// The same for a stored value: nothing stored (missing key) is past only when missingIsPast;
// an empty value is past; otherwise the value is read as a date text. Nothing when the value
// is no date text.
std::optional<bool> IsPastStoredLimit(DateTime now, const std::optional<std::string>& stored, bool _isMidnightBase,
                                      bool missingIsPast);

}  // namespace hl
