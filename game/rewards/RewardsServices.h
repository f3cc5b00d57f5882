// RewardsServices: what the rewards implement for lower rooms: the title's visit check
// (TimeEventCheck) on the root's timed-event client.
#pragma once

namespace hl {

class Engine;

void RegisterRewardsServices(Engine& engine);

}  // namespace hl
