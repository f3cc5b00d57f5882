// GachaSetup: the gacha's front door: the gacha scene.
#pragma once

namespace hl {

class GameCatalog;

void InstallGacha(GameCatalog& catalog);

}  // namespace hl
