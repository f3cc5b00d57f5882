// RewardsServices: what the rewards implement for lower rooms: the title's visit (TitleVisit):
// the timed events not received yet, and the coupon uses left ungranted.
#pragma once

namespace hl {

class Engine;

void RegisterRewardsServices(Engine& engine);

}  // namespace hl
