#include "game/framework/GameSetup.h"

#include "engine/core/Engine.h"
#include "game/framework/ToolkitDemo.h"

namespace hl {

std::string InstallGame(Engine& engine) {
    // The first scene holds the root object; the start-up scenes follow from it.
    engine.sceneRegistry().Register("Scene_Boot", [](Scene& scene) { BuildToolkitDemo(scene); });
    return "Scene_Boot";
}

}  // namespace hl
