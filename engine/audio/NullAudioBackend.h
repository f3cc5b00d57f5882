// NullAudioBackend: plays nothing and records everything, for headless runs and tests: the
// effects asked for, every music voice with its volume, and the vibrations.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hl {

class NullAudioBackend final : public IAudioBackend {
public:
    struct Effect {
        std::string id;
        float volume = 1;
        float effectsVolume = 1;  // the SFX volume when it was played
    };
    struct MusicVoice {
        int voice = 0;
        std::string id;
        float volume = 0;
        bool stopped = false;
    };

    const char* name() const override { return "null"; }
    void PlayEffect(const std::string& id, const std::filesystem::path& file, float volume) override;
    void SetEffectsVolume(float volume) override { effectsVolume = volume; }
    int StartMusic(const std::string& id, const std::filesystem::path& file, float volume) override;
    void SetMusicVolume(int voice, float volume) override;
    void StopMusic(int voice) override;
    void Vibrate() override { ++vibrations; }

    // The voices not stopped, oldest first.
    std::vector<const MusicVoice*> PlayingMusic() const;
    std::vector<std::string> EffectIds() const;

    std::vector<Effect> effects;
    std::vector<MusicVoice> music;  // every voice ever started, in order
    float effectsVolume = 1;
    int vibrations = 0;
};

}  // namespace hl
