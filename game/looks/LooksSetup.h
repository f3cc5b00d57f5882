// LooksSetup: the looks' front door: the figure templates by resource path (each boy, the girl,
// each extra and the four decorations, through RegisterLookTemplates, which tests that build a
// partial root call too) and the tester's figure page.
#pragma once

namespace hl {

class GameCatalog;

void InstallLooks(GameCatalog& catalog);

}  // namespace hl
