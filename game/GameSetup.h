// GameSetup: the composition root: what the executable and the test harness call to put the
// game into an engine. It registers the game's services, then installs every subsystem in
// build order (framework, player data, looks, story, hub, gacha, rewards, ads) into one
// GameCatalog; the installs add scenes, templates, add-ons, test pages and root slots, and
// register no service of their own.
#pragma once
#include <string>

namespace hl {

class Engine;

// Registers the game's services, scenes, templates and root managers; returns the first
// scene's name.
std::string InstallGame(Engine& engine);
// The services alone, the same ones the game gets, for tests that build a partial root by hand.
void RegisterGameServices(Engine& engine);

}  // namespace hl
