// Scene: a set of root objects loaded together, built by a registered builder (the scene data).
// Every scene has a marker root object named after it, made before the builder runs.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace hl {

class Scene {
public:
    explicit Scene(std::string name, bool keepAlive = false) : m_Name(std::move(name)), m_KeepAlive(keepAlive) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    bool isLoaded() const { return m_Attached; }
    bool isKeepAlive() const { return m_KeepAlive; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    GameObject* CreateRoot(std::string objectName);
    GameObject* AddRoot(std::unique_ptr<GameObject> obj);
    // The marker object named after the scene.
    GameObject* marker() const { return m_Roots.empty() ? nullptr : m_Roots.front().get(); }

private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);

    std::string m_Name;
    bool m_KeepAlive;
    bool m_Attached = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

// Builds a scene's objects under its marker or as further roots. Hooks do not run while
// it builds; they start once the scene is loaded.
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    void Register(std::string name, SceneBuilder builder) { m_Builders[std::move(name)] = std::move(builder); }
    bool Has(std::string_view name) const { return m_Builders.find(std::string(name)) != m_Builders.end(); }
    const SceneBuilder* Find(std::string_view name) const {
        auto it = m_Builders.find(std::string(name));
        return it == m_Builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, SceneBuilder> m_Builders;
};

// A load or unload in flight; poll isDone.
struct SceneOperation {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string sceneName;
    uint64_t requestedFrame = 0;
    bool isDone = false;
    bool failed = false;
    float progress = 0;
};

}  // namespace hl
