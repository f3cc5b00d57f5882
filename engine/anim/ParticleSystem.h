// ParticleSystem: the stand-in for a particle effect. Nothing is drawn; it keeps the state a
// screen relies on (playing or not, time since it began) and counts plays and stops, which
// is what tests check.
//
// Rules:
// - Play always starts from the beginning (time 0), also when it already plays, and plays the
//   child systems too. `playOnAwake` plays it each time its object is switched on.
// - A non-looping effect stops by itself after `duration` seconds of the frame clock (that
//   end is not counted as a Stop); a looping one plays until stopped.
// - Switching its object off ends the effect, as a hidden effect's particles vanish (not
//   counted as a Stop either).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    float duration = 1;  // seconds
    bool loop = false;
    bool playOnAwake = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return m_Playing; }
    double time() const { return m_Time; }

    int playCount() const { return m_PlayCount; }
    int stopCount() const { return m_StopCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaySelf();
    void StopSelf();
    template <class Fn>
    void ForChildren(Fn fn);

    bool m_Playing = false;
    double m_Time = 0;
    int m_PlayCount = 0;
    int m_StopCount = 0;
};

}  // namespace hl
