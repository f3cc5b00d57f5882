// RewardsSetup: the rewards' front door (shop and rewards; nothing registered yet).
#pragma once

namespace hl {

class GameCatalog;

void InstallRewards(GameCatalog& catalog);

}  // namespace hl
