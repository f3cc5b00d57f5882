// The recording backend.
#include "engine/audio/NullAudioBackend.h"

namespace hl {

// Records each request in plain lists instead of making sound. A voice handle is its place in the
// music list plus one, and stopping only marks the entry, so handles stay good and the history
// complete.
void NullAudioBackend::PlayEffect(const std::string& id, const std::filesystem::path&, float volume) {
    effects.push_back({id, volume, effectsVolume});
}

int NullAudioBackend::StartMusic(const std::string& id, const std::filesystem::path&, float volume) {
    int voice = static_cast<int>(music.size()) + 1;
    music.push_back({voice, id, volume, false});
    return voice;
}

void NullAudioBackend::SetMusicVolume(int voice, float volume) {
    // Handles count from 1, so 0 and unknown ones are ignored.
    if (voice > 0 && voice <= static_cast<int>(music.size())) music[static_cast<size_t>(voice - 1)].volume = volume;
}

void NullAudioBackend::StopMusic(int voice) {
    if (voice > 0 && voice <= static_cast<int>(music.size())) music[static_cast<size_t>(voice - 1)].stopped = true;
}

// The pointers lead into `music`; a later StartMusic may move the entries and leave them dangling.
std::vector<const NullAudioBackend::MusicVoice*> NullAudioBackend::PlayingMusic() const {
    std::vector<const MusicVoice*> out;
    for (auto& m : music)
        if (!m.stopped) out.push_back(&m);
    return out;
}

std::vector<std::string> NullAudioBackend::EffectIds() const {
    std::vector<std::string> out;
    for (auto& e : effects) out.push_back(e.id);
    return out;
}

}  // namespace hl
