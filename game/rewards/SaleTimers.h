// SaleTimers: the offers bound to time. A time-limited sale (a product with a "Sell_Time")
// has its countdown EventTimerCheck, which fixes the sale's deadline the first time the offer
// is shown, shows the time left and ends the offer (hides it and calls its holder's end method)
// once the product is bought or the deadline is past; the shop's limited gold banner
// ChargePopLimitedGoldPack reads the same record. The daily-gold pass
// ("Tamsel2_pk_glo_everygold", data key "everyGold") runs kPassDays calendar days from its
// purchase; on each the wait room's widget EverydayGoldEvent pays kPassDailyGold once (PassTerms). PK_EverydayGold is its
// package button, EveryDayGoldPKPop the start popup shown while it runs.
//
// Rules:
// - Deadlines are TimeCheckManager records on the server-corrected clock; before the server
//   time is known nothing is stored and nothing counts as past.
// - A sale's deadline is stored once (not midnight based) and uploaded with the cloud save;
//   after that the countdown only reads it. The time left shown never goes below zero.
// - The pass's purchase day is "ItemDay_everyGold", stored once at its grant; the widget's
//   D-day label counts from it and stays as it is without it.
// - Main thread only.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "game/framework/screens/RPopupController.h"
#include "game/playerdata/CharacterData.h"
#include "game/rewards/Packages.h"
#include "game/rewards/PassTerms.h"

namespace hl {

class EventTimerCheck : public ComponentT<EventTimerCheck> {
public:
    static constexpr float kRecheckSeconds = 60;

    std::string INAPP_KEY;
    Ref<Label> timerInfoLabel;
    std::string timeInfoLabelLocalizeKey;
    std::string checkKey;  // kept with the scene data; nothing reads it
    Ref<GameObject> eventEndCallObj;
    std::string eventEndCallFunc;
    Ref<GameObject> curObj;
    bool isUseTimeChecker = false;

    // The check: ends the offer when bought or past, else fixes the deadline and shows the time.
    void SetCheckEnable();
    // Ends the offer (the argument is not read).
    void SetShowItemEvent(bool show);
    bool IsPastLimitedDay(const std::string& key);
    // Stores the deadline from a "Sell_Time" text ("DAY_n", "HOUR_n"; anything else: now).
    void SaveShowItemTime(const std::string& key, const std::string& sellTime);
    void SetRemainEventTime(const std::string& key);
    void OnBuyComplete(const std::string& dataKey);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    Step Recheck();
};

class ChargePopLimitedGoldPack : public ComponentT<ChargePopLimitedGoldPack> {
public:
    std::string INAPP_KEY;
    Ref<GameObject> transPos;
    Ref<GameObject> limitedObj;

    void SetCheckEnable();
    // Showing does nothing; hiding hides the banner and moves transPos up to (0, 160).
    void SetShowItemEvent(bool show);
    void OnBuyComplete(const std::string& dataKey);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The store key of the day today's pass gold was claimed.
inline constexpr const char* kPassDailyKey = "everyGold_Daily";

class PK_EverydayGold : public ComponentT<PK_EverydayGold, ChargePKUnit> {
public:
    enum class eItemBuyState { BuyComplete = 0, CanBuyItem = 1, MAXCOUNT = 2, Undefine = 3 };
    static constexpr const char* kRewardDayKey = "pkRewardDay";

    void SetCheckBuyState();
    void SetBuyState(eItemBuyState state);
    void InAppSuccess(const std::string& dataKey);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class EverydayGoldEvent : public ComponentT<EverydayGoldEvent> {
public:
    static constexpr const char* kPassProductId = CharacterData::EVERY_GOLD_PRODUCT_ID;

    Ref<GameObject> eventObj;
    std::string inAppID = kPassProductId;
    std::string itemKey = "everyGold";
    std::string dailyRewadKey = kPassDailyKey;
    Ref<Label> timerLabel;
    Ref<GameObject> goldGetAlertGroup;
    Ref<GameObject> shareBox;
    bool m_isCanGetReward = false;

    EverydayGoldEvent();

    void SetCheckBuyState();
    void DoShowEvent(bool force = false);
    void GoldEventStart();
    // The claim button.
    void OnGoldReward();
    void SetRemainEventTime();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class EveryDayGoldPKPop : public ComponentT<EveryDayGoldPKPop, RPopupController> {
public:
    static constexpr const char* kRewardDayKey = "pkRewardDay";

    std::string inappID;
    std::string rewardValue = "5000";  // kept with the scene data; nothing reads it
    Ref<Label> descLabel;              // says whether today's gold still waits

    EveryDayGoldPKPop();

    bool CheckMenuallyConditionCheck() override;
    void OnOpenPopup() override;
};

// Whether today's gold of the pass may be claimed: nothing before the server time is known,
// since no claim could be recorded then.
bool PassGoldWaitsToday(const std::string& dailyKey = kPassDailyKey);

}  // namespace hl
