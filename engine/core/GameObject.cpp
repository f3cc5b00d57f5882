/*
 * Keeps the object tree: linking and unlinking nodes, switching them on and off, finding them,
 * working out world places and copying subtrees. Ownership travels in a unique_ptr, so a move is a
 * detach followed by AddChild or Scene::AddRoot, which rewrite the parent and scene pointers
 * before the engine refreshes what is live. Adding or detaching a node reports to
 * Engine::TreeChanged. Cloning takes two passes, copying first and re-pointing references
 * afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hl {

namespace detail {
// One slot per thread, null unless a clone is being built there; RefBase registers and unregisters
// itself through it.
CloneCollector*& CurrentCloneCollector() {
    static thread_local CloneCollector* collector = nullptr;
    return collector;
}
}  // namespace detail

GameObject::~GameObject() { Engine::TreeChanged(); }

bool GameObject::IsAttached() const { return m_Scene && m_Scene->m_Attached; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_Parent)
        if (!o->m_ActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    if (IsAttached()) Engine::Current().RefreshLive(this);
}

void GameObject::SetSceneRecursive(Scene* s) {
    m_Scene = s;
    for (auto& c : m_Children) c->SetSceneRecursive(s);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->m_Parent = this;
    raw->SetSceneRecursive(m_Scene);
    Engine::TreeChanged();
    m_Children.push_back(std::move(child));
    // Detaching leaves m_Live as it was, so an object that was live needs the refresh even when
    // its new parent is not attached.
    if (IsAttached() || raw->m_Live) Engine::Current().RefreshLive(raw);
    return raw;
}

GameObject* GameObject::CreateChild(std::string childName) { return AddChild(Create(std::move(childName))); }

// Hands ownership to the caller, or returns null for an object with neither parent nor scene,
// which its holder already owns. m_Scene is left in place; AddChild and AddRoot overwrite it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> self;
    if (m_Parent) {
        auto& kids = m_Parent->m_Children;
        auto it = std::find_if(kids.begin(), kids.end(), [this](auto& p) { return p.get() == this; });
        if (it != kids.end()) {
            self = std::move(*it);
            kids.erase(it);
            Engine::TreeChanged();
        }
        m_Parent = nullptr;
    } else if (m_Scene) {
        self = m_Scene->TakeRoot(this);
    }
    return self;
}

bool GameObject::SetParent(GameObject* newParent) {
    // Asking for the present parent changes nothing, so the sibling order is kept.
    if (newParent == m_Parent && (newParent || m_Scene)) return true;
    // Hanging an object below itself would make a cycle of owners cut off from the tree, hence the
    // walk up from the new parent before anything is detached.
    for (GameObject* p = newParent; p; p = p->m_Parent)
        if (p == this) return false;
    Scene* scene = m_Scene;
    auto self = DetachFromParent();
    if (!self) return false;  // a detached root is owned by its caller
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        scene->AddRoot(std::move(self));
    }
    return true;
}

int GameObject::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& kids = m_Parent->m_Children;
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Each step takes the first child with the wanted name and never backtracks: with two children
// called Panel, "Panel/OkButton" looks only in the first. An empty path returns this object
// itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->m_Children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = m_Parent; o; o = o->m_Parent) p = o->name + "/" + p;
    return p;
}

Vec2 GameObject::WorldPosition() const {
    Vec2 position, scale;
    WorldTransform(position, scale);
    return position;
}

Vec2 GameObject::WorldScale() const {
    Vec2 position, scale;
    WorldTransform(position, scale);
    return scale;
}

void GameObject::WorldTransform(Vec2& position, Vec2& scale) const {
    // From the root down, in the order of the definition (the parent's place plus the local
    // place at the parent's scale), so every figure comes out to the last bit the same; asking
    // each parent for its own place and scale again would cost the square of the depth.
    constexpr int kChain = 64;
    const GameObject* chain[kChain];
    int n = 0;
    // The chain is filled from this object upwards, so the highest ancestor reached sits at n - 1
    // and the loop below counts down towards this object.
    for (const GameObject* o = this; o && n < kChain; o = o->m_Parent) chain[n++] = o;
    const GameObject* top = chain[n - 1];
    if (top->m_Parent) {
        top->m_Parent->WorldTransform(position, scale);  // deeper than the chain holds
        position = position + top->localPosition * scale;
        scale = scale * top->localScale;
    } else {
        position = top->localPosition;
        scale = top->localScale;
    }
    for (int i = n - 2; i >= 0; --i) {
        // The position must be updated before the scale, because a local place is measured at the
        // parent's scale. A parent at x 10 with scale 2 puts a child at local x 3 on 10 + 3 * 2 =
        // 16.
        position = position + chain[i]->localPosition * scale;
        scale = scale * chain[i]->localScale;
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_GameObject = this;
    m_Components.push_back(std::move(c));
    Engine::TreeChanged();
    if (m_Live) {
        // Both flags are set before their hook runs, so code called from inside the hook finds it
        // marked as done.
        raw->m_Awoken = true;
        raw->Awake();
        // Awake may itself have switched the object off, disabled or destroyed the component, or
        // led to its enabling, so the state is tested afresh.
        if (m_Live && raw->m_Enabled && !raw->m_OnEnabled && !raw->m_PendingDestroy) {
            raw->m_OnEnabled = true;
            Engine::TreeChanged();
            raw->OnEnable();
        }
    }
    return raw;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    // Receivers are gathered before the first call, since a handler that adds a component would
    // invalidate an iteration over m_Components.
    std::vector<Component*> receivers;
    for (auto& c : m_Components)
        if (!c->m_PendingDestroy && c->HasMethod(method, arg)) receivers.push_back(c.get());
    if (receivers.empty()) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver!");
        return false;
    }
    for (auto* c : receivers) c->InvokeMethod(method, arg);
    return true;
}

std::unique_ptr<GameObject> GameObject::CloneInto(std::vector<std::pair<const Object*, Object*>>& map) const {
    auto copy = std::make_unique<GameObject>(name);
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->localRotation = localRotation;
    copy->m_ActiveSelf = m_ActiveSelf;
    // Every original is paired with its copy, components included, so that CloneTree can translate
    // references of either kind.
    map.emplace_back(this, copy.get());
    for (auto& c : m_Components) {
        if (c->m_PendingDestroy) continue;
        auto nc = c->Clone();
        nc->m_GameObject = copy.get();
        map.emplace_back(c.get(), nc.get());
        copy->m_Components.push_back(std::move(nc));
    }
    for (auto& ch : m_Children) {
        auto nch = ch->CloneInto(map);
        nch->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(nch));
    }
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
    detail::CloneCollector collector;
    auto*& slot = detail::CurrentCloneCollector();
    auto* previous = slot;
    slot = &collector;
    std::vector<std::pair<const Object*, Object*>> pairs;
    auto copy = CloneInto(pairs);
    // The slot must stop pointing at the local collector before this function returns; restoring
    // the previous value also lets one clone run inside another.
    slot = previous;
    std::unordered_map<const Object*, Object*> map(pairs.begin(), pairs.end());
    for (auto* ref : collector.refs) {
        auto it = map.find(ref->target);
        // A reference to something outside the copied tree has no pair and keeps its target.
        if (it != map.end()) ref->Set(it->second);
    }
    return copy;
}

// Repeated requests for one object are dropped, and without a current engine nothing is queued.
void Destroy(GameObject* obj) {
    if (!obj || obj->IsPendingDestroy()) return;
    if (auto* e = Engine::CurrentOrNull()) e->QueueDestroy(obj);
}

void Destroy(Component* c) {
    if (!c) return;
    if (auto* e = Engine::CurrentOrNull()) e->QueueDestroy(c);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = original.CloneTree();
    if (parent) return parent->AddChild(std::move(copy));
    Engine& e = Engine::Current();
    Scene* s = e.ActiveScene();
    // With no parent and no active scene, the copy becomes a root of the keep-alive scene.
    return s ? s->AddRoot(std::move(copy)) : e.keepAliveScene().AddRoot(std::move(copy));
}

GameObject* PlaceCopy(const GameObject& original, GameObject* parent) {
    GameObject* copy = Instantiate(original, parent);
    // Place and scale are reset before SetActive, so a copy of a switched-off template is in
    // position when it comes on. The template's localRotation is kept.
    copy->localPosition = {0, 0};
    copy->localScale = {1, 1};
    copy->SetActive(true);
    return copy;
}

}  // namespace hl
