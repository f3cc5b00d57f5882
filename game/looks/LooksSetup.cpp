// LooksSetup: the figure templates by resource path and the tester's figure and couple-look pages.
#include "game/looks/LooksSetup.h"

#include "game/GameCatalog.h"
#include "game/framework/testtools/TestPages.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/LookTemplates.h"
#include "game/looks/WardrobeScene.h"

namespace hl {

void InstallLooks(GameCatalog& catalog) {
    RegisterLookTemplates(catalog.engine());
    TestPages::Of(catalog.engine()).Add("Figures", BuildFigureTestPage);
    // The date screen's couple looks, until that screen stands.
    TestPages::Of(catalog.engine()).Add("Couple looks", BuildDateCoupleLookPage);
}

}  // namespace hl
