// RewardsSetup: the rewards' front door: the reward granter (DataManager::goodsData), the
// product catalogue and purchase granting (RInappManager), the reward popups and the top bar's
// currency counter, and the coupon and timed-event clients with their listeners, all on the
// root object; the coupon popup's template the title offers, and the clients' sample scene;
// the attendance and mission popups as templates by path for the wait room
// (game/rewards/AttendanceHub.h).
#pragma once

namespace hl {

class GameCatalog;

void InstallRewards(GameCatalog& catalog);

}  // namespace hl
