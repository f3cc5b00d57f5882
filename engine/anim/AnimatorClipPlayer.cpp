// The clip player stand-in.
#include "engine/anim/AnimatorClipPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hl {

// Plays one clip at a time from a list searched by name. Play resets the shared playhead type and
// records the frame, and Update advances it from a later frame, sending each event it passes to
// the object. Play and Stop both raise m_Generation, which is how an Update in progress learns
// that an event changed the playback.
AnimatorClip& AnimatorClipPlayer::AddClip(std::string name, float length, bool loop) {
    AnimatorClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    clips.push_back(std::move(c));
    return clips.back();
}

// With duplicate names the first clip added wins.
int AnimatorClipPlayer::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorClip* AnimatorClipPlayer::GetClip(const std::string& name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

// Update reads the speed at every step, so a change also reaches a clip that is already playing.
bool AnimatorClipPlayer::SetSpeed(const std::string& name, float speed) {
    AnimatorClip* c = GetClip(name);
    if (c) c->speed = speed;
    return c != nullptr;
}

bool AnimatorClipPlayer::Play(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Warning("Animation on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "' has no clip " +
                     name);
        return false;
    }
    m_Playing = i;
    m_Head.Reset();
    ++m_Generation;
    // The playhead fires events in list order, so they must be in time order before the first
    // step.
    SortEvents(clips[static_cast<size_t>(i)]);
    if (auto* e = Engine::CurrentOrNull()) {
        m_StartFrame = e->frame().frameCount;
        m_HasStartFrame = true;
    }
    return true;
}

void AnimatorClipPlayer::Stop() {
    // Only the index is cleared; the playhead stays, so time() keeps its last value.
    m_Playing = -1;
    ++m_Generation;
}

bool AnimatorClipPlayer::IsPlaying(const std::string& name) const {
    return m_Playing >= 0 && clips[static_cast<size_t>(m_Playing)].name == name;
}

void AnimatorClipPlayer::OnEnable() {
    if (!playAutomatically || clips.empty()) return;
    Play(defaultClip.empty() ? clips.front().name : defaultClip);
}

void AnimatorClipPlayer::Update() {
    if (m_Playing < 0 || m_Playing >= static_cast<int>(clips.size())) return;
    const FrameClock& clock = Engine::Current().frame();
    if (m_HasStartFrame && clock.frameCount == m_StartFrame) return;
    uint64_t generation = m_Generation;
    const AnimatorClip& c = clips[static_cast<size_t>(m_Playing)];
    auto r = m_Head.Advance(c, clock.deltaTime, c.speed, [&](const AnimationEventKey& e) {
        if (GameObject* go = gameObject()) go->SendMessage(e.functionName, e.arg);
        return m_Generation == generation && IsLive();
    });
    // A stopped step reports ended as false, so a clip started by an event is not cleared here.
    if (r.ended && m_Generation == generation) m_Playing = -1;
}

}  // namespace hl
