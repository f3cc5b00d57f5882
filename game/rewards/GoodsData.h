// GoodsData: the reward granter. A purchase, a coupon or a test grant hands it a list of
// rewards; each names a row of the reward table "Datas/{0}/CanGetData" that says whether it
// is a currency, a boy's look or a heroine's item and how ownership is tested and stored. An
// item the player owns already is paid as gold instead. Every reward then shows its popup,
// one after the other, and EVENT_INAPP_REWARD_COMPLETE ends the list; a coupon list then
// shows one alert per item that was paid as gold.
//
// Rules:
// - A component of the root object (DataManager::goodsData); the table is read again each
//   time it is switched on.
// - SetRewardItem is a step the caller starts on its own object. Lists run one at a time: a
//   second list waits until the first has closed its last popup, so no alert is lost.
// - A reward whose row is outside the table, or names a type, boy or look the game does not
//   know, is skipped with an error line; the others are granted.
// - Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/rewards/CanGetDataInfo.h"

namespace hl {

class ItemRewardPop;
class GetEventItemRewardPop;

class GoodsData : public ComponentT<GoodsData> {
public:
    using eGoodsType = CommonDefine::eGoodsType;
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;

    static constexpr const char* kTablePath = "Datas/{0}/CanGetData";

    // "{StringKey}/{gold}" of each item found owned in the running list.
    std::vector<std::string> m_AlreadyItemList;
    Ref<ItemRewardPop> rewardPop;
    Ref<GetEventItemRewardPop> basicRewardPop;
    bool isShowPop = true;
    std::vector<CanGetDataInfo> m_DataInfoList;

    GoodsData();

    void SetGetDataInfo();
    // settle writes the records the grant settles (a coupon's use, a purchase's order) in the
    // list's own transaction, before its grants: a kill keeps all or none. settled hears, right
    // after that transaction and before any popup, whether the store kept it.
    Step SetRewardItem(std::vector<RewardItemInfo> list, bool isCoupon, std::function<void()> settle = {},
                       std::function<void(bool kept)> settled = {});
    // The owned test: pays gold for an owned item, stores the set rule's value for a new one.
    void CheckAndSaveData(const RewardItemInfo& reward);
    void SetItemData(const RewardItemInfo& reward);
    void SetReward(int index, int value);
    void SetGoodsReward(eGoodsType type, int value);
    void SetBoyLookReward(eCharacterType boy, eBoyLookType lookType, int lookIndex, const std::string& waitRoomKey);
    void SetGirlLookItemReward(const std::string& saveKeyAndValue, const std::string& addKeyAndValue,
                               const std::string& checkHaveValue, const std::string& waitRoomKey);
    // The texts must outlive the step: callers pass named values of their own frame.
    Step ShowRewardItemPop(int index, int value, const std::string& title, const std::string& desc);
    // Fills the reward popup and opens a copy at once; the copy, or nullptr.
    ItemRewardPop* ShowRewardPop(const CanGetDataInfo& row, const std::string& title, const std::string& name,
                                 bool isGoods, const std::string& desc);
    // The reward popup's answer, by name.
    void OnCloseRewardPop();
    static bool IsContainString(const std::vector<std::string>& list, const std::string& text);

    // The row a reward names when the game can grant it; else nullptr, with an error line.
    const CanGetDataInfo* GrantableRow(int index) const;
    // True while a list is granted or shows its popups.
    bool IsBusy() const { return m_Busy; }

protected:
    void OnEnable() override { SetGetDataInfo(); }

private:
    void Pay(const CanGetDataInfo& row, int gold);
    bool m_Busy = false;
};

// The live granter of the root, or nullptr.
GoodsData* FindGoodsData();

}  // namespace hl
