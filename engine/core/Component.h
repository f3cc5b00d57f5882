// Component: behaviour attached to a GameObject, driven by the engine's lifecycle.
//
// Rules:
// - The engine calls the hooks; a hook never has to call its base.
// - A component is live while it is enabled and its object is live (attached to a loaded
//   scene and active together with all its parents). Awake runs once, the first time its
//   object is live; then OnEnable each time it becomes live and OnDisable each time it stops;
//   Start once before its first Update; OnDestroy when it is destroyed, if it ever woke.
// - A component is copied when its object is cloned: derive from ComponentT<Self> to get the
//   copy, and use Ref<T> for fields that point at other objects so the copy re-points them.
// - Methods callable by name are registered in the constructor (RegisterMethod).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Step.h"

namespace hl {

class GameObject;
class Engine;

// The argument of a call by method name: none, a text or a whole number.
using MethodArg = std::variant<std::monostate, std::string, int>;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsLive() const { return m_OnEnabled; }

    // Starts a step owned by this component; refused (with an error line) when not live.
    StepHandle StartStep(Step step);
    void StopAllSteps();

    bool HasMethod(std::string_view name, const MethodArg& arg = {}) const;
    // Calls the registered method of that name and argument kind; false when there is none.
    bool InvokeMethod(std::string_view name, const MethodArg& arg = {});

    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    template <class T>
    void RegisterMethod(std::string name, void (T::*fn)()) {
        m_Methods.push_back({std::move(name), 0, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    }
    template <class T>
    void RegisterMethod(std::string name, void (T::*fn)(const std::string&)) {
        m_Methods.push_back({std::move(name), 1, [fn](Component& c, const MethodArg& a) {
                                 (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                             }});
    }
    template <class T>
    void RegisterMethod(std::string name, void (T::*fn)(int)) {
        m_Methods.push_back(
            {std::move(name), 2, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }});
    }

private:
    friend class GameObject;
    friend class Engine;

    struct MethodEntry {
        std::string name;
        size_t argKind;  // index into MethodArg
        std::function<void(Component&, const MethodArg&)> call;
    };

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_OnEnabled = false;
    bool m_PendingDestroy = false;
    std::vector<MethodEntry> m_Methods;
};

// Gives a component its copy for cloning: class Foo : public ComponentT<Foo> { ... };
// Base lets a component derive from another component class: ComponentT<Bar, Foo>.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace hl
