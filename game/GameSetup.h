// GameSetup: what the executable and the test harness call to put the game into an engine:
// registers every scene and names the scene the app opens on.
#pragma once
#include <string>

namespace hl {

class Engine;

// Registers the game's scenes with the engine and returns the first scene's name.
std::string InstallGame(Engine& engine);

}  // namespace hl
