// RewardsServices: the title's visit, on the root's event and coupon clients.
#include "game/rewards/RewardsServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/framework/services/TitleVisit.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/TimeEventManager.h"

namespace hl {

namespace {
class RootTitleVisit final : public TitleVisit {
public:
    void OnTitleVisit() override {
        if (TimeEventManager* events = TimeEventManager::FindInstance()) events->CheckEvent();
        if (CouponManager* coupons = CouponManager::FindInstance()) coupons->SettlePendingUses();
    }
};
}  // namespace

void RegisterRewardsServices(Engine& engine) { engine.SetService<TitleVisit>(std::make_shared<RootTitleVisit>()); }

}  // namespace hl
