// HubSetup: the hub's front door: the waiting room, date choice, his room, album and record scenes.
#pragma once

namespace hl {

class GameCatalog;

void InstallHub(GameCatalog& catalog);

}  // namespace hl
