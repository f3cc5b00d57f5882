// LooksSetup: the looks' front door (figures and costumes).
#pragma once

namespace hl {

class GameCatalog;

void InstallLooks(GameCatalog& catalog);

}  // namespace hl
