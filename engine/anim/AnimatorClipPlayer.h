// AnimatorClipPlayer: the stand-in for a simple clip player (the older kind of animation
// component): clips by name, each with its own speed, one playing at a time.
//
// Rules:
// - When switched on it plays `defaultClip` (the first clip when empty) if `playAutomatically`.
// - Play restarts a clip from its start; an unknown name writes a warning and changes nothing.
// - A non-looping clip stops at its end; events call their method by name on the object, as
//   the animator's do. Time moves from the frame after a clip began.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/anim/AnimatorClip.h"

namespace hl {

class AnimatorClipPlayer : public ComponentT<AnimatorClipPlayer> {
public:
    std::vector<AnimatorClip> clips;
    std::string defaultClip;
    bool playAutomatically = true;

    // Valid until the next AddClip.
    AnimatorClip& AddClip(std::string name, float length, bool loop = false);
    AnimatorClip* GetClip(const std::string& name);
    // Sets a clip's speed; false when there is no such clip.
    bool SetSpeed(const std::string& name, float speed);

    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return m_Playing >= 0; }
    bool IsPlaying(const std::string& name) const;
    double time() const { return m_Head.time; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int IndexOf(const std::string& name) const;

    int m_Playing = -1;
    AnimatorPlayhead m_Head;
    uint64_t m_Generation = 0;
    uint64_t m_StartFrame = 0;
    bool m_HasStartFrame = false;
};

}  // namespace hl
