// TimeCheckManager: the deadline service. Deadlines and time stamps are date texts in the save
// store under keys the callers choose; every answer runs on the server-corrected clock and on
// whole calendar days.
//
// Rules:
// - While the clock is not synchronized (no fetch succeeded since start or the last pause),
//   the operations marked "synced only" save nothing and answer false.
// - A key whose value is the empty text counts as cleared. A stored value that is no date
//   text is a broken save: an error line, and the key reads as missing.
// - The clock is the root object's conditionManager (else the first one found); without one,
//   the device time and never synchronized. The store is the live DataManager.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/DeadlineRules.h"

namespace hl {

class RConditionManager;

class TimeCheckManager : public ComponentT<TimeCheckManager> {
public:
    using eTimerType = hl::eTimerType;

    // Set by the test scene; nothing reads it.
    DateTime testDateTime = MinDateTime();

    DateTime GetCurDate() const;
    // Synced only: stores the deadline of LimitedDayFrom under the key.
    void SaveLimitedDay(const std::string& _key, eTimerType _type, int _addDate, bool _isMidnightBase);
    // Synced only: whether today's start is strictly later than the limit.
    bool IsPastLimitedDay(DateTime _limitedDay, bool _isMidnightBase) const;
    // Synced only: a missing key is not past, an empty value is past.
    bool IsPastLimitedDay(const std::string& _saveKey, bool _isMidnightBase) const;
    // Synced only: a missing key and an empty value are both past.
    bool IsPastLimitedDayCheck(const std::string& _saveKey, bool _isMidnightBase) const;
    // Synced only: a non-empty value is stored.
    bool IsSavedLimitedDay(const std::string& _saveKey) const;
    bool IsAlreadySaveDate(const std::string& _key) const { return IsSavedLimitedDay(_key); }
    // Synced only: stores Now as date text.
    void SaveCurTime(const std::string& _key);
    // The stored date; Now minus one day when the key is missing.
    DateTime GetSaveTime(const std::string& _key) const;
    // Stored date minus Now; a missing key counts as Now read back from its date text.
    TimeSpan GetRemainEventTime(const std::string& _key) const;
    // Now minus the stored date; a missing key counts as Now read back from its date text.
    TimeSpan GetRemainLastDayTime(const std::string& _key) const;
    TimeSpan GetDifferenceToToday(DateTime _checkDate) const { return GetCurDate() - _checkDate; }

private:
    RConditionManager* Clock() const;
    bool Synced() const;
    // The stored text; nothing when the key is missing.
    std::optional<std::string> Stored(const std::string& key) const;
    // The stored date; nothing when missing (or broken, with an error line).
    std::optional<DateTime> StoredDate(const std::string& key) const;
    // Stores the date, noted on the clock as standing `off` from what the device's time gives.
    void Store(const std::string& key, DateTime t, TimeSpan off);
};

}  // namespace hl
