// RewardsSetup: the rewards' front door: the reward granter (DataManager::goodsData), the
// product catalogue and purchase granting (RInappManager), the reward popups and the top bar's
// currency counter, and the coupon and timed-event clients with their listeners, all on the
// root object; the coupon popup's and the currency shop's templates, the clients' sample scene
// and their test page; the attendance and mission popups as templates by path (the special
// attendance, its prize, the daily attendance, the special reward and the daily mission) and
// the package popups by slot with the shop's package group, both joined to the wait room by
// add-ons. Its service (the title's visit check) is in RewardsServices.
#pragma once

namespace hl {

class GameCatalog;

void InstallRewards(GameCatalog& catalog);

}  // namespace hl
