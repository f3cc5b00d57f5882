// CheckCouponManager: coupon rewards through the reward table, refusals as alerts.
#include "game/rewards/CheckCouponManager.h"

#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/GoodsData.h"

namespace hl {

namespace {

// Does nothing when the root object or its overlay is absent, so both answer handlers can call it
// unconditionally.
void HideLoading() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->loadingObj) root->loadingObj->SetLoading(false);
}

}  // namespace

// The manager is looked up only while none is held, but the subscriptions are made on each enable,
// to pair with the removal in OnDisable. Without a manager nothing is subscribed until a later
// enable tries again; the coupon table is read either way.
void CheckCouponManager::OnEnable() {
    if (!couponManager) couponManager = CouponManager::Instance();
    if (couponManager) {
        couponManager->OnReward.Subscribe(this, &CheckCouponManager::OnCouponReward);
        couponManager->OnFailed.Subscribe(this, &CheckCouponManager::OnCouponFail);
    }
    LoadCouponData();
}

void CheckCouponManager::OnDisable() {
    if (!couponManager) return;
    couponManager->OnReward.Unsubscribe(this, &CheckCouponManager::OnCouponReward);
    couponManager->OnFailed.Unsubscribe(this, &CheckCouponManager::OnCouponFail);
}

// Replaces the whole list with the records from the folder of the current game language. Record
// order matters, because RewardList uses a reward's kind as the position in this list.
void CheckCouponManager::LoadCouponData() {
    rewardInfoList = XmlParser::Read<CouponRewardInfo>(SaveText::Format(kTablePath, {GameLanguageFolder()}));
}

// Turns each reward into a row of the reward table in two steps: compIdx picks the coupon record,
// and that record's text gives the row number. With a record 2 holding "15", a reward of kind 2
// and amount 3 becomes row 15, amount 3. A reward that fails a check is dropped alone and the rest
// still count.
std::vector<RewardItemInfo> CheckCouponManager::RewardList(const std::vector<CouponServerData::Reward>& rewards) const {
    GoodsData* goods = FindGoodsData();
    const std::string title = LocalizeText("COUPON_REWARD_TITLE");
    std::vector<RewardItemInfo> list;
    for (const CouponServerData::Reward& reward : rewards) {
        Log::Info("CheckCouponManager: reward kind " + std::to_string(reward.compIdx));
        const std::string kind = std::to_string(reward.compIdx);
        // The sign is tested before the cast, since a negative kind would turn into a huge
        // unsigned position. With 3 records, kinds 0 to 2 pass and 3 is skipped.
        if (reward.compIdx < 0 || static_cast<size_t>(reward.compIdx) >= rewardInfoList.size()) {
            Log::Error("CheckCouponManager: reward kind " + kind + " has no coupon-table record; skipped");
            continue;
        }
        const std::optional<int> row = DecimalIndex(rewardInfoList[static_cast<size_t>(reward.compIdx)].CanGetDataIndex);
        if (!row) {
            Log::Error("CheckCouponManager: reward kind " + kind + " names no reward-table row; skipped");
            continue;
        }
        if (reward.compCnt <= 0) {
            Log::Error("CheckCouponManager: reward kind " + kind + " with the amount " + std::to_string(reward.compCnt) +
                       "; skipped");
            continue;
        }
        // GoodsData says why a row cannot be granted.
        if (!goods || !goods->GrantableRow(*row)) continue;
        // Without GoodsData no reward gets this far, so a filled list implies it was found.
        list.push_back({*row, reward.compCnt, title});
    }
    return list;
}

void CheckCouponManager::OnCouponReward(const std::vector<CouponServerData::Reward>& rewards) {
    HideLoading();
    // The record of the use these rewards settle goes with their grant, in one batch.
    const std::string settles = couponManager ? couponManager->grantingUse() : std::string();
    // Holds its own copy of the record's key, because the grant may call it after this handler has
    // returned. An empty key means there is no record to delete.
    auto settle = [settles] {
        if (DataManager* data = DataManager::Find(); data && !settles.empty()) data->DeleteLocalData(settles);
    };
    std::vector<RewardItemInfo> list = RewardList(rewards);
    // With nothing to grant, no reward step will run the settling, so it is done here before the
    // alert.
    if (list.empty()) {
        settle();
        StartStep(Alert(LocalizeText(kNoRewardKey)));
        return;
    }
    if (DataManager* data = DataManager::Find()) data->SaveCloud();
    if (GoodsData* goods = FindGoodsData()) StartStep(goods->SetRewardItem(std::move(list), true, settle));
}

// Looks the code up by exact match and falls back to the service's own text. "IC" gives the
// COUPON_NUM_FAIL text, while an unlisted "X9" described as "Busy" shows "Busy" with "(X9)" on the
// next line.
std::string CheckCouponManager::FailMessage(const std::string& code, const std::string& desc) {
    struct Known {
        const char* code;
        const char* key;
    };
    static constexpr Known kKnown[] = {{"CUBU", "Text_CUBU"},
                                       {"CUA", "Text_CUA"},
                                       {"CEA", "Text_CEA"},
                                       {"IC", "COUPON_NUM_FAIL"},
                                       {"NEU", "Text_NEU"},
                                       {"N", "Text_N"},
                                       // The client's own description of a service never reached
                                       // is not the player's language: the game says it.
                                       {CouponManager::kConnectionError, "NETWORK_FAIL"},
                                       // The game's own ends: no id means the service was never reached.
                                       {CouponManager::kNoUserID, "NETWORK_FAIL"},
                                       {CouponManager::kNoPackageName, "Text_N"},
                                       {CouponManager::kNoReward, kNoRewardKey},
                                       {CouponManager::kNotSaved, "SAVE_WRITE_FAILED"}};
    for (const Known& k : kKnown)
        if (code == k.code) return LocalizeText(k.key);
    // The service's texts show as they came: no bracket of theirs starts a mark-up.
    return SaveText::Format("{0}\n({1})", {EscapeMarkup(desc), EscapeMarkup(code)});
}

void CheckCouponManager::OnCouponFail(const std::string& code, const std::string& desc) {
    HideLoading();
    StartStep(Alert(FailMessage(code, desc)));
}

// Takes the message by value: the step can pause, and a reference to the caller's temporary text
// would be dangling when it resumes.
Step CheckCouponManager::Alert(std::string message) {
    // After a confirm that gave up, the alert follows the reward popups already showing.
    Ref<GoodsData> granter = FindGoodsData();
    // A missing GoodsData counts as idle, so the alert can't wait forever on a granter that is not
    // there.
    auto idle = [granter] { return !granter || !granter->IsBusy(); };
    if (!idle()) co_await WaitUntil{idle};
    // Looked up after the wait, not before, so the popup goes to the root present at that moment.
    // Without a root or popup manager the alert is dropped.
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"), message, "COMMON_OK", "");
}

}  // namespace hl
