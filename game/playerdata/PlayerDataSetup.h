// PlayerDataSetup: the player data's front door: the save store and models on the root, and its
// implementations of what the framework asks of it.
#pragma once

namespace hl {

class GameCatalog;

void InstallPlayerData(GameCatalog& catalog);

}  // namespace hl
