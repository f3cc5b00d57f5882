/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable calls, passes its steps
 * to the current engine's scheduler and runs registered methods by name. The engine and the owning
 * object share the lifecycle flags used here, and changes to liveness bump the tree version so
 * cached lists are rebuilt.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hl {

// The owner and the lifecycle flags keep their defaults, so a clone wakes and starts by itself.
Component::Component(const Component& o) : Object(o), m_Enabled(o.m_Enabled), m_Methods(o.m_Methods) {}

Component::~Component() { Engine::TreeChanged(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    Engine::TreeChanged();
    if (!m_GameObject || !m_GameObject->IsLive() || m_PendingDestroy) return;
    if (enabled && !m_OnEnabled) {
        m_OnEnabled = true;
        Engine::TreeChanged();
        OnEnable();
    } else if (!enabled && m_OnEnabled) {
        m_OnEnabled = false;
        Engine::TreeChanged();
        OnDisable();
    }
}

StepHandle Component::StartStep(Step step) {
    if (!m_GameObject || !m_GameObject->IsLive()) {
        Log::Error("Coroutine couldn't be started because the the game object '" +
                   (m_GameObject ? m_GameObject->name : std::string("?")) + "' is inactive!");
        return {};
    }
    return Engine::Current().steps().Start(this, std::move(step));
}

void Component::StopAllSteps() {
    if (auto* e = Engine::CurrentOrNull()) e->steps().StopOwner(this);
}

bool Component::HasMethod(std::string_view name, const MethodArg& arg) const {
    // The argument kind is part of the key: a call with the number 3 has index 2 and passes over
    // an entry of the same name that takes a text.
    for (auto& m : m_Methods)
        if (m.name == name && m.argKind == arg.index()) return true;
    return false;
}

bool Component::InvokeMethod(std::string_view name, const MethodArg& arg) {
    for (size_t i = 0; i < m_Methods.size(); ++i) {
        if (m_Methods[i].name == name && m_Methods[i].argKind == arg.index()) {
            auto call = m_Methods[i].call;  // the call may register more methods
            call(*this, arg);
            return true;
        }
    }
    return false;
}

}  // namespace hl
