#include "game/GameSetup.h"

#include "engine/core/Engine.h"
#include "game/SceneCatalog.h"

namespace hl {

std::string InstallGame(Engine& engine) {
    // The first scene holds the root object; the start-up scenes follow from it.
    return RegisterScenes(engine);
}

}  // namespace hl
