// GachaSetup: the gacha's front door: the gacha scene, the heroine's room as a wait-room add-on
// and the decoration bar's template the album places. Its service (the decoration share the
// album shows) is in GachaServices.
#pragma once

namespace hl {

class GameCatalog;

void InstallGacha(GameCatalog& catalog);

}  // namespace hl
