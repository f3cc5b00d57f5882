// CheckCouponManager: the game's listener of CouponManager. It turns a redeemed coupon's
// rewards into a reward list for GoodsData (through the coupon table "Datas/{0}/CouponData")
// and a failure into an alert that says why.
//
// Rules:
// - A component of the root object, listening while it is on, so an answer that comes after
//   the player left the title is still granted.
// - A reward kind without a coupon-table record, a record that names no row of the reward
//   table that can be granted, and an amount of 0 or less are skipped with an error line;
//   a coupon left without anything to grant ends in an alert instead of reward popups.
// - A service that was never reached ("ConnectionError") is told in the game's language.
// - Both answers hide the loading overlay. An alert that comes while reward popups show
//   waits until their list is done.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/rewards/CanGetDataInfo.h"
#include "game/rewards/CouponManager.h"

namespace hl {

// One row of "Datas/{0}/CouponData": the reward-table row serving the reward kind of its position.
struct CouponRewardInfo {
    std::string CanGetDataIndex;

    static const RowMembers<CouponRewardInfo>& RecordMembers() {
        static const auto type =
            RowMembers<CouponRewardInfo>("CouponRewardInfo").Field("CanGetDataIndex", &CouponRewardInfo::CanGetDataIndex);
        return type;
    }
};

class CheckCouponManager : public ComponentT<CheckCouponManager> {
public:
    static constexpr const char* kTablePath = "Datas/{0}/CouponData";
    // Shown when a redeemed coupon holds nothing the game can grant.
    static constexpr const char* kNoRewardKey = "COUPON_NO_REWARD";

    std::vector<CouponRewardInfo> rewardInfoList;
    Ref<CouponManager> couponManager;

    void LoadCouponData();
    void OnCouponReward(const std::vector<CouponServerData::Reward>& rewards);
    void OnCouponFail(const std::string& code, const std::string& desc);

    // The reward list of a coupon's rewards, without the ones the game cannot grant.
    std::vector<RewardItemInfo> RewardList(const std::vector<CouponServerData::Reward>& rewards) const;
    // The alert's message for a code and its description.
    static std::string FailMessage(const std::string& code, const std::string& desc);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Step Alert(std::string message);
};

}  // namespace hl
