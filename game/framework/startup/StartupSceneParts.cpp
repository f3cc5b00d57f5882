// StartupSceneParts: the builders' shared pieces.
#include "game/framework/startup/StartupSceneParts.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"

namespace hl::startup {

using namespace art;

// Supplies the small helpers the start-up scene builders share: a localized string, a sized but
// still empty picture, and a root with its tinted backdrop.
std::string L(const char* key) { return LocalizeText(key); }

Ref<Texture> Picture(GameObject* o, Vec2 size) {
    auto* t = o->AddComponent<Texture>();
    t->SetSize(size.x, size.y);
    return t;
}

GameObject* Screen(Scene& scene, const char* name, uint32_t rgb) {
    // Called before the backdrop names its sprite.
    RegisterArt();
    GameObject* root = scene.CreateRoot(name);
    root->AddComponent<Panel>()->depth = 1;
    Box(Node(root, "Bg"), "white", {720, 1280}, rgb);
    return root;
}

}  // namespace hl::startup
