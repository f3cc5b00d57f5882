// FrameworkSetup: the framework's front door: the game language's chooser, the root's managers
// and furniture, the start-up background and the test popup on the root; the start-up scenes,
// the tester's scene and the empty scene.
#pragma once

namespace hl {

class GameCatalog;

void InstallFramework(GameCatalog& catalog);

}  // namespace hl
