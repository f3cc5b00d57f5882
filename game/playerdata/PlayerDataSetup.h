// PlayerDataSetup: the player data's front door: the goods manager, the save store with its
// models and the cloud save manager on the root. Its implementations of what the framework
// asks of it are in PlayerDataServices.
#pragma once

namespace hl {

class GameCatalog;

void InstallPlayerData(GameCatalog& catalog);

}  // namespace hl
