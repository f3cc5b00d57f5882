// LooksSetup: nothing to register yet.
#include "game/looks/LooksSetup.h"

namespace hl {

void InstallLooks(GameCatalog&) {}

}  // namespace hl
