// GameSetup: the composition root: what the executable and the test harness call to put the
// game into an engine. It installs every subsystem in build order (framework, player data,
// looks, story, hub, gacha, rewards, ads) into one GameCatalog.
#pragma once
#include <string>

namespace hl {

class Engine;

// Registers the game's scenes, templates, root managers and services; returns the first
// scene's name.
std::string InstallGame(Engine& engine);
// The services alone, the real ones, for tests that build a partial root by hand.
void RegisterGameServices(Engine& engine);

}  // namespace hl
