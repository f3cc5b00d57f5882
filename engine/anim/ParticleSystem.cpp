// The particle stand-in's play state.
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hl {

// Tracks whether an effect plays, for how long, and how often it was played or stopped. Play and
// Stop change this system first and then, if asked, those on child objects through ForChildren,
// while Update moves the time and ends a non-looping effect.
template <class Fn>
void ParticleSystem::ForChildren(Fn fn) {
    if (!gameObject()) return;
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    // Systems on this same object are skipped, so the caller is not counted twice.
    for (ParticleSystem* p : all)
        if (p->gameObject() != gameObject()) fn(*p);
}

void ParticleSystem::PlaySelf() {
    m_Playing = true;
    m_Time = 0;
    ++m_PlayCount;
}

void ParticleSystem::StopSelf() {
    ++m_StopCount;
    m_Playing = false;
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForChildren([](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    StopSelf();
    if (withChildren) ForChildren([](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { m_Playing = false; }

void ParticleSystem::Update() {
    if (!m_Playing) return;
    m_Time += Engine::Current().frame().deltaTime;
    if (!loop && m_Time >= duration) {
        // An overshoot is cut back: 1.02 seconds becomes 1 when duration is 1.
        m_Time = duration;
        m_Playing = false;
    }
}

}  // namespace hl
