// SceneCatalog: the scene data of every scene, registered under its eScene member name. The
// first scene, "Scene_Base", holds the root object with its managers and the house-ad library.
#pragma once
#include <string>

namespace hl {

class Engine;
class Scene;

// Registers a scene for every eScene value; returns the first scene's name.
std::string RegisterScenes(Engine& engine);
// The first scene's objects (also used by tests that need a root without loading it).
void BuildBaseScene(Scene& scene);

}  // namespace hl
