// LooksSetup: the figure templates by resource path and the tester's figure page.
#include "game/looks/LooksSetup.h"

#include "game/framework/root/GameCatalog.h"
#include "game/framework/testtools/TestPages.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/LookTemplates.h"

namespace hl {

void InstallLooks(GameCatalog& catalog) {
    RegisterLookTemplates(catalog.engine());
    TestPages::Of(catalog.engine()).Add("Figures", BuildFigureTestPage);
}

}  // namespace hl
