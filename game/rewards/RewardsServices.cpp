// RewardsServices: the title's visit check, on the root's event and coupon clients.
#include "game/rewards/RewardsServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/framework/services/TimeEventCheck.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/TimeEventManager.h"

namespace hl {

namespace {
class RootTimeEvents final : public TimeEventCheck {
public:
    void CheckEvent() override {
        if (TimeEventManager* events = TimeEventManager::FindInstance()) events->CheckEvent();
        // The visit reaches the coupon service too: coupon uses a kill or a late answer left
        // ungranted are settled there.
        if (CouponManager* coupons = CouponManager::FindInstance()) coupons->SettlePendingUses();
    }
};
}  // namespace

void RegisterRewardsServices(Engine& engine) { engine.SetService<TimeEventCheck>(std::make_shared<RootTimeEvents>()); }

}  // namespace hl
