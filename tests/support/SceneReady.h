// SceneReady: whether the game's scene of that name is loaded, current and not changing, the
// wait every scenario test makes before it looks at a scene.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"

namespace hl::test {

inline bool SceneReady(Engine& engine, const std::string& name) {
    Scene* active = engine.ActiveScene();
    GameBase* r = GameBase::FindInstance();
    return active && active->name() == name && r && r->sceneManager && !r->sceneManager->isChange &&
           r->sceneManager->curScene;
}

}  // namespace hl::test
