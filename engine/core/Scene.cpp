/*
 * Adds and removes a scene's root objects, passing their ownership in and out.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace hl {

Scene::~Scene() { Engine::TreeChanged(); }

GameObject* Scene::CreateRoot(std::string objectName) { return AddRoot(GameObject::Create(std::move(objectName))); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->m_Parent = nullptr;
    raw->SetSceneRecursive(this);
    Engine::TreeChanged();
    m_Roots.push_back(std::move(obj));
    // A live object moved into a scene that is not attached still needs the refresh.
    if (m_Attached || raw->m_Live) Engine::Current().RefreshLive(raw);
    return raw;
}

// Returns null when the object is not a root here. The object's own m_Scene is left unchanged.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == m_Roots.end()) return nullptr;
    auto self = std::move(*it);
    m_Roots.erase(it);
    Engine::TreeChanged();
    return self;
}

}  // namespace hl
