// Singleton: base of the game's single-instance components. Instance returns the cached one,
// else the first live one in the loaded scenes, else a new object named after the type that
// carries a new one; during shutdown it creates nothing and returns none.
//
// Rules: T derives as `class T : public Singleton<T>` (or Singleton<T, Base> to derive from
// another component class). The cache is a Ref, so a destroyed instance reads as absent and
// the next lookup finds or makes another. Main thread only; without an engine, none.
#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace hl {

namespace detail {
// "hl::GameBase" -> "GameBase": the object name a new instance is made under.
std::string UnqualifiedTypeName(const char* mangled);
}  // namespace detail

template <class T, class Base = Component>
class Singleton : public ComponentT<T, Base> {
public:
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        _instance = engine->template FindObjectOfType<T>();
        if (T* t = _instance.get()) return t;
        if (engine->IsShuttingDown()) {
            Log::Info("CAMERA IS INACTIVE");
            return nullptr;
        }
        std::string name = TypeName();
        GameObject* obj = engine->Find(name);
        if (!obj) obj = engine->CreateObject(name);
        _instance = obj->template AddComponent<T>();
        return _instance.get();
    }

    // The cached or a found instance; never creates one.
    static T* FindInstance() {
        if (T* t = _instance.get()) return t;
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        _instance = engine->template FindObjectOfType<T>();
        return _instance.get();
    }

    static std::string TypeName() { return detail::UnqualifiedTypeName(typeid(T).name()); }

    // Puts this object under the object of that name, made empty when none exists.
    void SetParent(const std::string& parentGOName) {
        if (parentGOName.empty()) return;
        Engine* engine = Engine::CurrentOrNull();
        GameObject* self = this->gameObject();
        if (!engine || !self) return;
        GameObject* parent = engine->Find(parentGOName);
        if (!parent) parent = engine->CreateObject(parentGOName);
        self->SetParent(parent);
    }

protected:
    void OnApplicationQuit() override { _instance = nullptr; }

    static inline Ref<T> _instance;
};

}  // namespace hl
