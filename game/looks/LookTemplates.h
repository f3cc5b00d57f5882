// LookTemplates: the figure templates by resource path: "Prefab/CharacterPrefabs/{0}" for the
// six boys, the heroine and the nine side characters, and the decorations under
// "Prefab/CharacterPrefabs/CharacterDeco/{0}". Callers copy them under their own roots.
#pragma once

namespace hl {

class Engine;

void RegisterLookTemplates(Engine& engine);

}  // namespace hl
