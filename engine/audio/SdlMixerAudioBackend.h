// SdlMixerAudioBackend: plays sounds through SDL2_mixer on the machine's audio device.
// Music voices are sounds looping on channels kept for music, so two pieces can cross-fade;
// effects take the other channels. Files are loaded once and kept.
//
// What it does not do: vibrate (a desktop has nothing to vibrate; the call does nothing),
// stream long music (each piece is decoded whole when first played).
//
// Rules: Open returns nullptr with a warning when SDL's audio or the device cannot be opened;
// the caller then plays through the null backend. One instance at a time.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hl {

class SdlMixerAudioBackend final : public IAudioBackend {
public:
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    void PlayEffect(const std::string& id, const std::filesystem::path& file, float volume) override;
    void SetEffectsVolume(float volume) override;
    int StartMusic(const std::string& id, const std::filesystem::path& file, float volume) override;
    void SetMusicVolume(int voice, float volume) override;
    void StopMusic(int voice) override;
    void Vibrate() override {}

    // The channel a music voice plays on, or -1 when it has stopped.
    int ChannelOf(int voice) const;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* Load(const std::filesystem::path& file);

    static constexpr int kMusicChannels = 4;
    static constexpr int kEffectChannels = 16;

    std::map<std::string, Mix_Chunk*> m_Chunks;
    int m_VoiceOnChannel[kMusicChannels] = {};
    float m_EffectVolume[kMusicChannels + kEffectChannels] = {};
    float m_EffectsVolume = 1;
    int m_NextVoice = 1;
};

}  // namespace hl
