// SaleTimers: the sale countdown, the limited gold banner, the daily-gold pass's button, widget
// and start popup.
#include "game/rewards/SaleTimers.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

using namespace attendance;
using CommonDefine::eGoodsType;

namespace {

RInappManager* InApp() { return RInappManager::Find(); }

// An empty result also stands for a missing manager, so callers have to treat an empty key as "no
// product known".
std::string DataKeyOf(const std::string& productId) {
    RInappManager* inApp = InApp();
    return inApp ? inApp->GetDataKeyByInAppKey(productId) : std::string();
}

// Without a manager or a key the product counts as not bought, which leaves an offer standing
// rather than ending it.
bool IsBought(const std::string& dataKey) {
    RInappManager* inApp = InApp();
    return inApp && !dataKey.empty() && inApp->GetIsBuyCompleteItem(dataKey);
}

// Past on the server clock; a missing record is not past.
bool IsPast(const std::string& key, bool midnightBased) {
    TimeCheckManager* deadlines = Deadlines();
    return deadlines && deadlines->IsPastLimitedDay(key, midnightBased);
}

void MoveTo(const Ref<GameObject>& obj, Vec2 pos) {
    if (GameObject* o = obj.get()) o->localPosition = pos;
}

}  // namespace

// ---- the sale countdown

void EventTimerCheck::OnEnable() {
    // The check may end the offer and its holder switch this object off (the package popup
    // hides its limited page): then it is unsubscribed again and needs no recheck.
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &EventTimerCheck::OnBuyComplete);
    SetCheckEnable();
    // Without isUseTimeChecker the time left is refreshed only on enabling and on returning from a
    // pause.
    if (isUseTimeChecker && gameObject()->IsLive()) StartStep(Recheck());
}

void EventTimerCheck::OnDisable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &EventTimerCheck::OnBuyComplete);
}

void EventTimerCheck::OnApplicationPause(bool paused) {
    // The deadline may have passed while the app was away, so the check runs at once instead of
    // waiting out the rest of the minute.
    if (!paused) SetCheckEnable();
}

Step EventTimerCheck::Recheck() {
    while (true) {
        // The wait comes first because OnEnable has just made a check before starting this loop.
        co_await WaitSeconds{kRecheckSeconds};
        SetCheckEnable();
    }
}

void EventTimerCheck::SetCheckEnable() {
    const std::string key = DataKeyOf(INAPP_KEY);
    if (key.empty()) {
        Log::Error("EventTimerCheck: no product " + INAPP_KEY + " in the catalogue");
        return;
    }
    // Tested before the storing step, so a product that is already bought never gets a deadline
    // and a finished sale is not started again.
    if (IsBought(key) || IsPastLimitedDay(key)) {
        SetShowItemEvent(false);
        return;
    }
    TimeCheckManager* deadlines = Deadlines();
    // Only the first showing stores a deadline. Without this test each recheck would push it a
    // full sale period further and the offer would never end. The cloud save sits inside the
    // branch for the same reason: later checks change nothing worth uploading.
    if (deadlines && !deadlines->IsAlreadySaveDate(key)) {
        RInappManager* inApp = InApp();
        SaveShowItemTime(key, inApp ? inApp->GetSellTime(INAPP_KEY) : std::string());
        SaveCloud();
    }
    SetRemainEventTime(key);
}

void EventTimerCheck::SetShowItemEvent(bool) {
    SetShown(curObj, false);
    // The purchase event, the recheck and the return from a pause can each end up here, so the
    // holder's method must bear being called more than once.
    if (GameObject* target = eventEndCallObj.get(); target && !eventEndCallFunc.empty()) target->SendMessage(eventEndCallFunc);
}

bool EventTimerCheck::IsPastLimitedDay(const std::string& key) { return IsPast(key, false); }

void EventTimerCheck::SaveShowItemTime(const std::string& key, const std::string& sellTime) {
    TimeCheckManager* deadlines = Deadlines();
    if (!deadlines) return;
    // "DAY_3" is cut at position 3 into unit "DAY" and count 3. Without an underscore the whole
    // text becomes the unit and the count is 0, so even a plain "DAY" adds no time.
    const size_t cut = sellTime.find('_');
    const std::string unit = sellTime.substr(0, cut);
    const int count = cut == std::string::npos ? 0 : SaveText::ToInt(sellTime.substr(cut + 1));
    const eTimerType type = unit == "DAY" ? eTimerType::Day : unit == "HOUR" ? eTimerType::Hour : eTimerType::Undefine;
    deadlines->SaveLimitedDay(key, type, count, false);
}

void EventTimerCheck::SetRemainEventTime(const std::string& key) {
    TimeCheckManager* deadlines = Deadlines();
    Label* label = timerInfoLabel.get();
    if (!deadlines || !label) return;
    // Past the deadline's hour the offer stays until midnight: it shows no time below zero.
    const TimeSpan span = std::max(deadlines->GetRemainEventTime(key), TimeSpan::zero());
    // The span is split into whole days and the hours left over, with minutes dropped: 49 hours
    // and 30 minutes give 2 days and 1 hour.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(span).count() / 24;
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count() % 24;
    label->SetText(SaveText::Format(LocalizeText(timeInfoLabelLocalizeKey), {std::to_string(days + 1), std::to_string(hours)}));
}

void EventTimerCheck::OnBuyComplete(const std::string& dataKey) {
    // The event carries a data key while INAPP_KEY holds the store's product id, so the id is
    // translated before comparing.
    if (dataKey == DataKeyOf(INAPP_KEY)) SetShowItemEvent(false);
}

// ---- the limited gold banner

void ChargePopLimitedGoldPack::OnEnable() {
    SetCheckEnable();
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &ChargePopLimitedGoldPack::OnBuyComplete);
}

void ChargePopLimitedGoldPack::OnDisable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &ChargePopLimitedGoldPack::OnBuyComplete);
}

void ChargePopLimitedGoldPack::SetCheckEnable() {
    const std::string key = DataKeyOf(INAPP_KEY);
    // Only reads the deadline EventTimerCheck stored and never creates one. This class has no
    // timer of its own: it checks on enabling, and a purchase made meanwhile arrives through the
    // event.
    if (IsBought(key) || IsPast(key, false)) SetShowItemEvent(false);
}

void ChargePopLimitedGoldPack::SetShowItemEvent(bool show) {
    if (show) return;
    SetShown(limitedObj, false);
    MoveTo(transPos, {0, 160});
}

void ChargePopLimitedGoldPack::OnBuyComplete(const std::string& dataKey) {
    if (dataKey == DataKeyOf(INAPP_KEY)) SetShowItemEvent(false);
}

// ---- the pass's package button

void PK_EverydayGold::OnEnable() {
    SetCheckBuyState();
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &PK_EverydayGold::InAppSuccess);
}

void PK_EverydayGold::OnDisable() { EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &PK_EverydayGold::InAppSuccess); }

void PK_EverydayGold::SetCheckBuyState() {
    SetBuyState(IsBought(DataKeyOf(inAppID)) ? eItemBuyState::BuyComplete : eItemBuyState::CanBuyItem);
}

// The enum's number is handed on as the state to show, so BuyComplete must stay 0 and CanBuyItem
// 1.
void PK_EverydayGold::SetBuyState(eItemBuyState state) { ShowState(static_cast<int>(state)); }

void PK_EverydayGold::InAppSuccess(const std::string& dataKey) {
    const std::string key = DataKeyOf(inAppID);
    // The event comes for other products too. The empty test keeps a product that could not be
    // resolved from matching an empty key.
    if (key.empty() || dataKey != key) return;
    // The last argument makes the record midnight based; the widget and the start popup pass true
    // as well when they read it, and the three have to agree.
    if (TimeCheckManager* deadlines = Deadlines()) deadlines->SaveLimitedDay(key, eTimerType::Day, kPassDays, true);
    SetBuyState(eItemBuyState::BuyComplete);
}

// ---- the pass's widget

EverydayGoldEvent::EverydayGoldEvent() { RegisterMethod("OnGoldReward", &EverydayGoldEvent::OnGoldReward); }

void EverydayGoldEvent::OnEnable() {
    SetCheckBuyState();
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Subscribe(this, &EverydayGoldEvent::GoldEventStart);
}

void EverydayGoldEvent::OnDisable() {
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Unsubscribe(this, &EverydayGoldEvent::GoldEventStart);
}

// Shows the widget without asking whether the pass is bought or still running; raising the event
// stands for both.
void EverydayGoldEvent::GoldEventStart() { DoShowEvent(); }

void EverydayGoldEvent::SetCheckBuyState() {
    // Without a purchase the share box stays where the scene put it; only a pass that has run out
    // moves it, in the last step below.
    if (!IsBought(itemKey)) {
        SetShown(eventObj, false);
        return;
    }
    if (!IsPast(itemKey, true)) {
        DoShowEvent();
        return;
    }
    SetShown(eventObj, false);
    // With the widget gone the box moves up by 82, from the -382 that DoShowEvent gives it to
    // -300.
    MoveTo(shareBox, {287, -300});
}

void EverydayGoldEvent::DoShowEvent(bool) {
    SetShown(eventObj, true);
    MoveTo(shareBox, {287, -382});
    // Worked out on each showing and kept, because the claim button goes by this flag and not by
    // the stored record.
    m_isCanGetReward = PassGoldWaitsToday(dailyRewadKey);
    SetShown(goldGetAlertGroup, m_isCanGetReward);
    SetRemainEventTime();
}

void EverydayGoldEvent::SetRemainEventTime() {
    RInappManager* inApp = InApp();
    TimeCheckManager* deadlines = Deadlines();
    Label* label = timerLabel.get();
    if (!inApp || !deadlines || !label) return;
    const std::optional<DateTime> bought = ParseDateText(inApp->GetItemDay(itemKey));
    if (!bought) return;
    // The purchase time is cut to its date, so calendar days are counted: 0 on the day of purchase
    // leaves kPassDays - 1 to show, and kPassDays - 1 days later the result is 0, which reads
    // "Day".
    const auto elapsed = std::chrono::duration_cast<std::chrono::hours>(deadlines->GetDifferenceToToday(DateOf(*bought))).count() / 24;
    // The last day of the pass reads "Day".
    const long long d = kPassDays - 1 - elapsed;
    label->SetText(SaveText::Format(LocalizeText("D-DAY_ALERT"), {d > 0 ? std::to_string(d) : std::string("Day")}));
}

void EverydayGoldEvent::OnGoldReward() {
    // A second tap finds the flag already cleared and pays nothing.
    if (!m_isCanGetReward) return;
    Notice(PassText("EVERY_GOLD_GET_ALERT"));
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(eGoodsType::Gold, std::to_string(kPassDailyGold));
    // Records today's claim until the next midnight, so PassGoldWaitsToday answers false when the
    // widget is shown again the same day.
    if (TimeCheckManager* deadlines = Deadlines()) deadlines->SaveLimitedDay(dailyRewadKey, eTimerType::Day, 1, true);
    m_isCanGetReward = false;
    SetShown(goldGetAlertGroup, false);
    // Saved last, so the upload holds the gold and the claim together.
    SaveCloud();
}

// ---- the pass's start popup

EveryDayGoldPKPop::EveryDayGoldPKPop() { RegisterMethod("OnClosePopup", &EveryDayGoldPKPop::OnClosePopup); }

// True only while the pass is bought and its record, read with the same midnight rule as in the
// widget, has not run out.
bool EveryDayGoldPKPop::CheckMenuallyConditionCheck() {
    const std::string key = DataKeyOf(inappID);
    return IsBought(key) && !IsPast(key, true);
}

void EveryDayGoldPKPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    // Claimed only when the day is known: before the server time comes, nothing was claimed yet.
    const bool claimed = ServerTimeKnown() && !PassGoldWaitsToday();
    // The text is chosen once at opening; a claim made while the popup is up does not change it.
    SetLabel(descLabel.get(), PassText(claimed ? "EVERY_GOLD_POP_CLAIMED" : "EVERY_GOLD_POP_DESC"));
}

bool PassGoldWaitsToday(const std::string& dailyKey) {
    TimeCheckManager* deadlines = Deadlines();
    // False means either "claimed" or "not known yet", which is why OnOpenPopup asks
    // ServerTimeKnown as well before it says claimed.
    return ServerTimeKnown() && deadlines && deadlines->IsPastLimitedDayCheck(dailyKey, true);
}

}  // namespace hl
