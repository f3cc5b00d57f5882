// RewardAds: the ads' service, when they registered one.
#include "game/rewards/RewardAds.h"

#include "engine/core/Engine.h"

namespace hl {

RewardAds* FindRewardAds() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RewardAds>() : nullptr;
}

Event<int>* OfferwallSuccessEvent() {
    RewardAds* ads = FindRewardAds();
    return ads ? &ads->OfferwallSuccess() : nullptr;
}

}  // namespace hl
