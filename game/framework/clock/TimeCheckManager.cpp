// The deadline service on the save store and the server-corrected clock.
#include "game/framework/clock/TimeCheckManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/services/SaveStore.h"

namespace hl {

namespace {
// No saved value holds '#', so this default tells a missing key from any stored text.
constexpr const char* kMissing = "#missing#";
}  // namespace

// Looked up on each call and not kept, so the result may be null and callers have to check it or
// call Synced first.
RConditionManager* TimeCheckManager::Clock() const { return FindClock(); }

bool TimeCheckManager::Synced() const {
    RConditionManager* clock = Clock();
    return clock && clock->isSuccess();
}

DateTime TimeCheckManager::GetCurDate() const {
    RConditionManager* clock = Clock();
    return clock ? clock->Now() : Engine::Current().wallClock().Now();
}

// A deadline key as its caller names it.
SaveKey<std::string> DeadlineKey(const std::string& name) { return {name, kMissing}; }

// Without a store each key reads as missing. An empty text is returned as a value, which lets
// callers tell a cleared key from an absent one.
std::optional<std::string> TimeCheckManager::Stored(const std::string& key) const {
    SaveStore* store = FindSaveStore();
    if (!store) return std::nullopt;
    std::string value = store->Read(DeadlineKey(key));
    if (value == kMissing) return std::nullopt;
    return value;
}

std::optional<DateTime> TimeCheckManager::StoredDate(const std::string& key) const {
    auto text = Stored(key);
    if (!text) return std::nullopt;
    auto date = ParseDateText(*text);
    if (!date) Log::Error("TimeCheckManager: the value of [" + key + "] is no date: [" + *text + "]");
    return date;
}

// The note must follow each write, even from a confirmed time, because it also removes an older
// note for the same key.
void TimeCheckManager::Store(const std::string& key, DateTime t, TimeSpan off) {
    if (SaveStore* store = FindSaveStore()) store->Write(DeadlineKey(key), FormatDateText(t));
    if (RConditionManager* clock = Clock()) clock->NoteDateWritten(key, off);
}

void TimeCheckManager::SaveLimitedDay(const std::string& _key, eTimerType _type, int _addDate, bool _isMidnightBase) {
    // Synced is true only when a clock exists, so Clock() can be used below without a null check.
    if (!Synced()) return;
    const DateTime now = GetCurDate();
    const DateTime limit = LimitedDayFrom(now, _type, _addDate, _isMidnightBase);
    // What the device's time would have given: a day mark differs from it by whole days.
    const TimeSpan lead = Clock()->Lead();
    // Both limits use the same type, count and base, so only the lead separates them. At 01:00 on
    // the 10th with a lead of 50 hours, the other time is 23:00 on the 7th, and marks cut to
    // midnight differ by three days, not 50 hours.
    Store(_key, limit, limit - LimitedDayFrom(now - lead, _type, _addDate, _isMidnightBase));
}

bool TimeCheckManager::IsPastLimitedDay(DateTime _limitedDay, bool _isMidnightBase) const {
    return Synced() && IsPastLimit(GetCurDate(), _limitedDay, _isMidnightBase);
}

bool TimeCheckManager::IsPastLimitedDay(const std::string& _saveKey, bool _isMidnightBase) const {
    if (!Synced()) return false;
    // No result means the text could not be read as a date; it is logged and answered like a
    // missing key, here as not past.
    auto past = IsPastStoredLimit(GetCurDate(), Stored(_saveKey), _isMidnightBase, false);
    if (!past) Log::Error("TimeCheckManager: the value of [" + _saveKey + "] is no date");
    return past.value_or(false);
}

bool TimeCheckManager::IsPastLimitedDayCheck(const std::string& _saveKey, bool _isMidnightBase) const {
    if (!Synced()) return false;
    // The last argument makes a missing key count as past, and the fallback below gives an
    // unreadable text the same answer.
    auto past = IsPastStoredLimit(GetCurDate(), Stored(_saveKey), _isMidnightBase, true);
    if (!past) Log::Error("TimeCheckManager: the value of [" + _saveKey + "] is no date");
    return past.value_or(true);
}

bool TimeCheckManager::IsSavedLimitedDay(const std::string& _saveKey) const {
    if (!Synced()) return false;
    auto value = Stored(_saveKey);
    // Only looks for text, without checking that it is a date.
    return value && !value->empty();
}

void TimeCheckManager::SaveCurTime(const std::string& _key) {
    if (Synced()) Store(_key, GetCurDate(), Clock()->Lead());
}

// Not tied to Synced: without a synchronized clock the one-day-back default comes from whatever
// GetCurDate gives.
DateTime TimeCheckManager::GetSaveTime(const std::string& _key) const {
    auto date = StoredDate(_key);
    return date ? *date : AddDays(GetCurDate(), -1);
}

TimeSpan TimeCheckManager::GetRemainEventTime(const std::string& _key) const {
    DateTime now = GetCurDate();
    auto date = StoredDate(_key);
    return (date ? *date : TruncateToSeconds(now)) - now;
}

// The mirror of GetRemainEventTime: a date still to come gives a negative span, and a missing key
// gives the fraction of the current second.
TimeSpan TimeCheckManager::GetRemainLastDayTime(const std::string& _key) const {
    DateTime now = GetCurDate();
    auto date = StoredDate(_key);
    return now - (date ? *date : TruncateToSeconds(now));
}

}  // namespace hl
