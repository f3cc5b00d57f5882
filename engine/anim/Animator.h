// Animator: the stand-in for a state-machine animator. Named states, each a clip with its
// speed and events, play one at a time; a state may lead on to another when it ends.
//
// Rules:
// - When the animator is switched on it enters its default state (the first state when
//   none is named) from the start, as a freshly shown object plays its animation anew.
// - Play and PlayInFixedTime change state at once: the old state's exit hooks run, then the
//   new state's enter hooks (behaviours first, then run-time handlers). Playing the current
//   state again leaves and re-enters it. An unknown name writes a warning and changes nothing.
// - Time moves by the frame delta x `speed` x the state's speed, from the frame after a
//   state began. Events call their method by name on the animator's object (SendMessage).
//   An event that plays another state ends the old state's step there.
// - A non-looping state without `nextState` stays on its last moment; with one, the next
//   state is entered and the rest of the frame's time plays on in it.
// - States are not added or removed while the animator plays an event.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/anim/AnimatorClip.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/anim/TweenNotice.h"

namespace hl {

struct AnimatorState : AnimatorClip {
    std::string nextState;  // entered when a non-looping state ends; empty: stay
    std::vector<std::unique_ptr<AnimatorStateBehaviour>> behaviours;

    AnimatorState() = default;
    AnimatorState(const AnimatorState& o);
    AnimatorState& operator=(const AnimatorState& o);
    AnimatorState(AnimatorState&&) = default;
    AnimatorState& operator=(AnimatorState&&) = default;
    ~AnimatorState() = default;
};

class Animator : public ComponentT<Animator> {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    float speed = 1;

    // Run-time hooks with the state's name.
    RuntimeCallbacks<Animator&, const std::string&> onStateEnter;
    RuntimeCallbacks<Animator&, const std::string&> onStateExit;

    // Adds a state and returns it for further settings (valid until the next AddState).
    AnimatorState& AddState(std::string name, float length, float stateSpeed = 1, bool loop = false);
    AnimatorState* FindState(const std::string& name);
    bool HasState(const std::string& name) const;

    // Plays a state from a point given as a share of its length (0..1).
    bool Play(const std::string& state, float normalizedTime = 0);
    // Plays a state from a point given in seconds.
    bool PlayInFixedTime(const std::string& state, float fixedTime = 0);

    // Empty when no state plays.
    const std::string& currentStateName() const;
    const AnimatorState* currentState() const;
    double stateTime() const { return m_Head.time; }
    double normalizedTime() const;
    // True while the current state still has time to play (looping, or not at its end).
    bool IsPlaying() const;
    // States entered since the animator was made (re-entries counted).
    int playCount() const { return m_PlayCount; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int IndexOf(const std::string& name) const;
    void Enter(int index, double timeSeconds);

    int m_Current = -1;
    AnimatorPlayhead m_Head;
    uint64_t m_Generation = 0;
    uint64_t m_StartFrame = 0;
    bool m_HasStartFrame = false;
    int m_PlayCount = 0;
};

}  // namespace hl
