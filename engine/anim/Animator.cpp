// The animator stand-in: state changes, hooks and the per-frame step.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
// Runs an animator that plays one named state at a time. Play, PlayInFixedTime, OnEnable and the
// end of a state with a successor all go through Enter, which runs the exit hooks, moves the
// playhead and runs the enter hooks. Update then advances the playhead by the frame's time and
// fires the events it passes. Hooks and events may play another state from inside these calls, so
// Enter raises m_Generation, and comparing it tells running code whether its state is still
// current.
const std::string kNoState;
}

AnimatorState::AnimatorState(const AnimatorState& o) : AnimatorClip(o), nextState(o.nextState) {
    // Behaviours are held by unique_ptr, so each is cloned and the copy shares none with its
    // source.
    for (auto& b : o.behaviours) behaviours.push_back(b->Clone());
}

AnimatorState& AnimatorState::operator=(const AnimatorState& o) {
    // The temporary selects the defaulted move assignment, not this operator again, and the clones
    // exist before the old behaviours are freed.
    if (this != &o) *this = AnimatorState(o);
    return *this;
}

AnimatorState& Animator::AddState(std::string name, float length, float stateSpeed, bool loop) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.speed = stateSpeed;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorState* Animator::FindState(const std::string& name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

bool Animator::Play(const std::string& state, float normalizedTime) {
    int i = IndexOf(state);
    if (i < 0) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "' has no state " + state);
        return false;
    }
    // A share of 0.5 in a state of length 2 starts at 1 second; 1.5 is clamped and starts at 2. A
    // negative length counts as 0.
    Enter(i, std::clamp(normalizedTime, 0.f, 1.f) * std::max(0.f, states[static_cast<size_t>(i)].length));
    return true;
}

bool Animator::PlayInFixedTime(const std::string& state, float fixedTime) {
    int i = IndexOf(state);
    if (i < 0) return Play(state);  // the same warning
    Enter(i, std::clamp(fixedTime, 0.f, std::max(0.f, states[static_cast<size_t>(i)].length)));
    return true;
}

void Animator::Enter(int index, double timeSeconds) {
    if (m_Current >= 0 && m_Current < static_cast<int>(states.size())) {
        AnimatorState& old = states[static_cast<size_t>(m_Current)];
        std::string oldName = old.name;
        for (auto& b : old.behaviours) b->OnStateExit(*this, old);
        onStateExit.Invoke(*this, oldName);
    }
    m_Current = index;
    m_Head.Reset(timeSeconds);
    ++m_Generation;
    ++m_PlayCount;
    if (auto* e = Engine::CurrentOrNull()) {
        m_StartFrame = e->frame().frameCount;
        m_HasStartFrame = true;
    }
    // Events may have been added in any order since AddState, and the playhead fires them in list
    // order.
    SortEvents(states[static_cast<size_t>(index)]);
    uint64_t generation = m_Generation;
    AnimatorState& s = states[static_cast<size_t>(index)];
    std::string name = s.name;
    for (auto& b : s.behaviours) {
        b->OnStateEnter(*this, s);
        if (m_Generation != generation) return;  // a hook played another state
    }
    onStateEnter.Invoke(*this, name);
}

const AnimatorState* Animator::currentState() const {
    // The states list is public and may have shrunk, so the index is checked against its size.
    return m_Current >= 0 && m_Current < static_cast<int>(states.size()) ? &states[static_cast<size_t>(m_Current)]
                                                                          : nullptr;
}

const std::string& Animator::currentStateName() const {
    auto* s = currentState();
    // A returned reference needs a string that outlives the call, hence the file-level constant.
    return s ? s->name : kNoState;
}

double Animator::normalizedTime() const {
    auto* s = currentState();
    return s ? m_Head.NormalizedTime(*s) : 0;
}

bool Animator::IsPlaying() const { return currentState() && !m_Head.ended; }

void Animator::OnEnable() {
    if (states.empty()) return;
    int i = defaultState.empty() ? 0 : IndexOf(defaultState);
    if (i < 0) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "' has no default state " + defaultState);
        i = 0;
    }
    Enter(i, 0);
}

void Animator::Update() {
    const FrameClock& clock = Engine::Current().frame();
    if (m_HasStartFrame && clock.frameCount == m_StartFrame) return;
    double dt = clock.deltaTime;
    // A chain of states of no length must not spin for ever within one frame.
    for (int guard = 0; dt > 0 && currentState() && guard < 64; ++guard) {
        uint64_t generation = m_Generation;
        const AnimatorState& s = *currentState();
        // When this returns false, Advance stops at that event without adding the old step to a
        // playhead that Enter may have just reset.
        auto r = m_Head.Advance(s, dt, static_cast<double>(speed) * s.speed, [&](const AnimationEventKey& e) {
            if (GameObject* go = gameObject()) go->SendMessage(e.functionName, e.arg);
            return m_Generation == generation && IsLive();
        });
        if (r.stopped || !r.ended) return;
        int next = s.nextState.empty() ? -1 : IndexOf(s.nextState);
        if (next < 0) return;
        Enter(next, 0);
        if (m_Generation != generation + 1) return;  // an enter hook played yet another state
        m_HasStartFrame = false;                     // the rest of this frame plays on
        // The leftover is in real seconds, so the next state applies its own speed. At 0.8 in a
        // 1-second state, a 0.25-second frame at speed 2 leaves (0.5 - 0.2) / 2 = 0.15.
        dt = r.leftoverSeconds;
    }
}

}  // namespace hl
