// GameCatalog: the composition root's registry. Every subsystem's install function adds its
// scenes (by eScene, or by name for a sample screen outside the game's scene list), its
// templates (by resource path, engine.templates()) and its managers on the root object here;
// nothing else registers scenes or fills the root.
//
// Rules:
// - Each scene is added once: a second AddScene of the same scene is a fault (logged and
//   refused), never a silent replacement.
// - Root slots run in the order they were added (the install order) each time the first scene
//   "Scene_Base" is built; the catalog adds that scene itself, with the "GameBase" root.
// - The catalog lives while the installs run; what the first scene needs is kept by its builder.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class Engine;
class GameBase;
class GameObject;
class TemplateRegistry;

// What a scene's controller is told about its scene.
struct SceneSettings {
    CommonDefine::eScene scene = CommonDefine::eScene::Undefine;
    bool saveBack = true;  // start-up scenes stay out of the back history
    bool topBar = true;
    CommonDefine::eScene next = CommonDefine::eScene::Scene_Base;
};

class GameCatalog {
public:
    // Adds a subsystem's managers to the root object "GameBase" in the first scene.
    using RootSlot = std::function<void(Scene& scene, GameObject& rootObj, GameBase& root)>;

    explicit GameCatalog(Engine& engine);

    Engine& engine() const { return m_Engine; }
    TemplateRegistry& templates() const;

    // False (and logged) when the scene was added before.
    bool AddScene(CommonDefine::eScene scene, SceneBuilder build);
    // A sample screen's scene, known by its name alone.
    bool AddSampleScene(const std::string& name, SceneBuilder build);
    // A scene whose marker carries the controller with its settings, then what `more` builds.
    template <class Controller>
    bool AddControllerScene(const SceneSettings& settings, SceneBuilder more = {}) {
        return AddScene(settings.scene, [settings, more](Scene& scene) {
            ApplySettings(*scene.marker()->template AddComponent<Controller>(), settings);
            if (more) more(scene);
        });
    }
    void AddRootSlot(RootSlot slot);

    // Every scene added, by name, in the order added.
    const std::vector<std::string>& scenes() const { return m_Scenes; }

private:
    template <class Controller>
    static void ApplySettings(Controller& c, const SceneSettings& s) {
        c.m_CurScene = s.scene;
        c.m_NextScene = s.next;
        c.m_IsSaveBackScene = s.saveBack;
        c.m_IsUseTopBar = s.topBar;
    }

    Engine& m_Engine;
    std::vector<std::string> m_Scenes;
    std::shared_ptr<std::vector<RootSlot>> m_RootSlots;
};

}  // namespace hl
