// PlayerDataServices: the save store, the player's sound settings and progress as the
// framework asks for them (SaveStore, SoundSettings, PlayerProgress), answered from the root's
// save store, models and goods manager, and the login screens.
//
// Rules: it holds no state; every call finds the live managers, so one registration serves
// every root the engine builds. A call with no open store saves nothing and answers defaults.
#pragma once

namespace hl {

class Engine;

// Registers the player data side's implementations of the framework's interfaces.
void RegisterPlayerDataServices(Engine& engine);

}  // namespace hl
