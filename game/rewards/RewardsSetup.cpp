// RewardsSetup: nothing to register yet; the shop popup's base lives with the screens.
#include "game/rewards/RewardsSetup.h"

namespace hl {

void InstallRewards(GameCatalog&) {}

}  // namespace hl
