// EveryScene: what the walks over every registered scene share (the base hooks, the taps on
// every popup): the scenes they visit, a booted game brought into one, and the components of
// a loaded scene, templates included.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

// Every scene but the first one and the prologue's launcher, which skips the common start on
// purpose and leaves at once for the story scene (its own tests cover it).
inline std::vector<CommonDefine::eScene> ScenesToWalk() {
    std::vector<CommonDefine::eScene> out;
    for (const auto& [name, value] : EnumInfo<CommonDefine::eScene>::members) {
        const auto scene = static_cast<CommonDefine::eScene>(value);
        if (scene != CommonDefine::eScene::Scene_Base && scene != CommonDefine::eScene::Scene_Prologue) out.push_back(scene);
    }
    return out;
}

inline Scene* LoadedScene(Engine& engine, const std::string& name) {
    for (Scene* s : engine.LoadedScenes())
        if (s->name() == name) return s;
    return nullptr;
}

// The booted game past its brand cover, changed into the scene (without unloading the cover);
// the loaded scene, or nullptr after a failed step.
inline Scene* EnterScene(BootedGame& g, CommonDefine::eScene target) {
    const std::string name(EnumName(target));
    if (!g.RunUntilScene("Scene_BrandCover") || !g.game().RunUntil([&] { return !g.scenes().IsChanging(); })) {
        ADD_FAILURE() << name << ": the brand cover did not come";
        return nullptr;
    }
    if (target != CommonDefine::eScene::Scene_BrandCover &&
        (!g.scenes().OnChangeScene(target, false) || !g.RunUntilScene(name))) {
        ADD_FAILURE() << name << " did not load";
        return nullptr;
    }
    Scene* scene = LoadedScene(g.engine(), name);
    if (!scene) ADD_FAILURE() << name << " is not loaded";
    return scene;
}

// Every component of the type in the scene, switched off or not.
template <class T>
std::vector<T*> AllIn(Scene& scene) {
    std::vector<T*> out;
    for (auto& root : scene.roots()) root->GetComponentsInChildren<T>(out, true);
    return out;
}

}  // namespace hl::test
