// StartupSceneParts: what the start-up scenes' builders share: a fixed caption, a picture read
// from content/, the backdrop and the controller with its scene data.
#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl::startup {

using CommonDefine::eScene;

// A text of the localization table, read as the scene is built.
std::string L(const char* key);
// A picture read from content/ by the screen's own logic; shown at its drawn size.
Ref<Texture> Picture(GameObject* o, Vec2 size);
// The scene's backdrop: a full-screen tinted box under everything.
GameObject* Screen(Scene& scene, const char* name, uint32_t rgb);

// Start-up screens show no top bar.
template <class Controller>
Controller* AddController(Scene& scene, eScene self, eScene next, bool saveBack) {
    auto* c = scene.marker()->template AddComponent<Controller>();
    c->m_CurScene = self;
    c->m_NextScene = next;
    c->m_IsSaveBackScene = saveBack;
    c->m_IsUseTopBar = false;
    return c;
}

}  // namespace hl::startup
