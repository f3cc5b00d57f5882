// FrameworkSetup: the framework's front door: the game language's chooser, the root's managers
// and furniture, the start-up background and the test popup on the root; the start-up scenes,
// the tester's scene and the empty scene; and the services its rooms offer each other.
#pragma once

namespace hl {

class Engine;
class GameCatalog;

void InstallFramework(GameCatalog& catalog);
// The services one framework room offers a lower one: the clock's network alert.
void RegisterFrameworkServices(Engine& engine);

}  // namespace hl
