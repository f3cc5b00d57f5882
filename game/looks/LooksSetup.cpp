// LooksSetup: the figure templates by resource path.
#include "game/looks/LooksSetup.h"

#include "game/GameCatalog.h"
#include "game/looks/LookTemplates.h"

namespace hl {

void InstallLooks(GameCatalog& catalog) { RegisterLookTemplates(catalog.engine()); }

}  // namespace hl
