// GameObject: a named node of the object tree with components.
//
// Ownership: a parent owns its children, a scene owns its root objects, an object owns its
// components. Destroy is deferred to the end of the frame, so a handler chain never touches
// freed memory; Ref<T> reads as empty once its target is really gone.
// An object built outside any scene (GameObject::Create, CloneTree) is inert: no hook runs
// until it is attached under a loaded scene's object or as a scene root.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hl {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject") : name(std::move(name)) {}
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A detached object, inert until attached.
    static std::unique_ptr<GameObject> Create(std::string name) { return std::make_unique<GameObject>(std::move(name)); }

    std::string name;
    Vec2 localPosition;
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees

    // --- tree
    GameObject* parent() const { return m_Parent; }
    Scene* scene() const { return m_Scene; }
    size_t childCount() const { return m_Children.size(); }
    GameObject* GetChild(size_t i) const { return i < m_Children.size() ? m_Children[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    // Takes ownership of a detached object and puts it last among the children.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* CreateChild(std::string childName);
    // Moves this object under another parent (keeping local values); nullptr makes it a root of
    // its current scene. Refused (false) when the new parent is this object or below it.
    bool SetParent(GameObject* newParent);
    int GetSiblingIndex() const;
    // Finds a descendant by a path of names separated by '/', as "Panel/OkButton".
    GameObject* Find(std::string_view path) const;
    // The names from the scene root down to this object, joined with '/'.
    std::string Path() const;
    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    // Both in one walk up the parents.
    void WorldTransform(Vec2& position, Vec2& scale) const;

    // --- activity
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const;
    bool IsLive() const { return m_Live; }
    void SetActive(bool active);
    bool IsAttached() const;
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_PendingDestroy) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_PendingDestroy) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_Children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : m_Children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    Component* AttachComponent(std::unique_ptr<Component> c);

    // Calls the method on every component that registered it. Logs an error line and returns
    // false when none did.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // A deep, detached copy with every component's field values; references between objects
    // of the copied tree are re-pointed at the copies.
    std::unique_ptr<GameObject> CloneTree() const;

private:
    friend class Engine;
    friend class Scene;

    void SetSceneRecursive(Scene* s);
    std::unique_ptr<GameObject> DetachFromParent();
    std::unique_ptr<GameObject> CloneInto(std::vector<std::pair<const Object*, Object*>>& map) const;

    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_Live = false;
    bool m_PendingDestroy = false;
};

// Defers destruction of an object (with its subtree) or a component to the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// Clones a template and attaches the copy under parent (or as a root of the active scene).
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// A switched-on copy of a template under parent, at zero and scale one.
GameObject* PlaceCopy(const GameObject& original, GameObject* parent);
// Shows or hides an object that may be missing (a null pointer, or a reference to a destroyed one).
inline void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline void SetShown(const Ref<GameObject>& o, bool shown) { SetShown(o.get(), shown); }

}  // namespace hl
