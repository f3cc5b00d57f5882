// GameCatalog: scenes added once, and the first scene's root built from the slots.
#include "game/framework/root/GameCatalog.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"

namespace hl {

using CommonDefine::eScene;

GameCatalog::GameCatalog(Engine& engine)
    : m_Engine(engine), m_RootSlots(std::make_shared<std::vector<RootSlot>>()) {
    // The builder captures the shared slot list by value and not the catalog. Slots added after
    // this line are therefore still seen when the scene is built, and the list outlives the
    // catalog.
    AddScene(eScene::Scene_Base, [slots = m_RootSlots](Scene& scene) {
        GameObject* rootObj = scene.CreateRoot("GameBase");
        auto* root = rootObj->AddComponent<GameBase>();
        // The slots run only once the GameBase component exists, because each one receives it by
        // reference to fill its manager fields.
        for (const RootSlot& slot : *slots) slot(scene, *rootObj, *root);
    });
}

TemplateRegistry& GameCatalog::templates() const { return m_Engine.templates(); }

bool GameCatalog::AddScene(eScene scene, SceneBuilder build) {
    return AddSampleScene(std::string(EnumName(scene)), std::move(build));
}

bool GameCatalog::AddSampleScene(const std::string& name, SceneBuilder build) {
    // eScene scenes and sample scenes share this one list of names, so a sample named "Scene_Base"
    // is refused too. The test comes before the builder is moved, so a refused call leaves the
    // first registration as it was.
    if (std::find(m_Scenes.begin(), m_Scenes.end(), name) != m_Scenes.end()) {
        Log::Error("GameCatalog: scene " + name + " is already registered");
        return false;
    }
    m_Scenes.push_back(name);
    m_Engine.sceneRegistry().Register(name, std::move(build));
    return true;
}

void GameCatalog::AddRootSlot(RootSlot slot) { m_RootSlots->push_back(std::move(slot)); }

}  // namespace hl
