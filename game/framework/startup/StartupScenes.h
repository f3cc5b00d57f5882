// StartupScenes: the scene data of the start-up scenes (permission, brand cover, intro,
// title with name entry, bundle download), drawn with the generated interface art.
#pragma once

namespace hl {

class Engine;

// Registers the builders of the start-up scenes, replacing the empty ones.
void RegisterStartupScenes(Engine& engine);

}  // namespace hl
