// SDL2_mixer behind the audio backend interface.
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AlsaMessages.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
// Plays effects and music through SDL_mixer, both as chunks loaded whole and cached by path. The
// low channels are reserved for music and the rest serve effects. Music is addressed by voice
// handles instead of channels, so a handle whose channel has gone to another piece matches nothing
// and is ignored. Volumes arrive as 0 to 1 and are scaled to the mixer's range. Open must succeed
// before an object exists, and the destructor undoes its steps.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    RouteAlsaMessagesToLog();
    // Lives until the function returns, by whichever path, so messages from both opening steps end
    // up in one summary.
    AlsaMessageSummary quietOpen;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, the game plays silent: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, the game plays silent: ") + Mix_GetError());
        // Undoes the audio start above, since no object will exist whose destructor could do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // without it only WAV plays; not worth failing over
    Mix_AllocateChannels(kMusicChannels + kEffectChannels);
    Mix_ReserveChannels(kMusicChannels);  // effects never take a music channel
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first, then the chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_Chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::Load(const std::filesystem::path& file) {
    auto key = file.string();
    // The entry found may be null, for a file that failed before; callers check for that.
    if (auto it = m_Chunks.find(key); it != m_Chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Warning("The sound " + key + " cannot be played: " + Mix_GetError());
    m_Chunks[key] = chunk;  // a failed file is not tried again each time
    return chunk;
}

void SdlMixerAudioBackend::PlayEffect(const std::string&, const std::filesystem::path& file, float volume) {
    Mix_Chunk* chunk = Load(file);
    if (!chunk) return;
    // -1 asks for a free unreserved channel, and 0 means no repeats.
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch < 0 || ch >= kMusicChannels + kEffectChannels) return;  // every effect channel busy
    // The effect's own volume is kept so that a later category change can work out the product
    // again: 0.5 with a category of 0.4 gives 0.2.
    m_EffectVolume[ch] = volume;
    Mix_Volume(ch, MixVolume(volume * m_EffectsVolume));
}

void SdlMixerAudioBackend::SetEffectsVolume(float volume) {
    m_EffectsVolume = volume;
    for (int ch = kMusicChannels; ch < kMusicChannels + kEffectChannels; ++ch)
        Mix_Volume(ch, MixVolume(m_EffectVolume[ch] * m_EffectsVolume));
}

int SdlMixerAudioBackend::StartMusic(const std::string&, const std::filesystem::path& file, float volume) {
    Mix_Chunk* chunk = Load(file);
    if (!chunk) return 0;
    // A free music channel, else the oldest voice gives way.
    int channel = -1, oldest = 0;
    for (int ch = 0; ch < kMusicChannels; ++ch) {
        // Free means never used, stopped, or no longer playing.
        if (m_VoiceOnChannel[ch] == 0 || !Mix_Playing(ch)) {
            channel = ch;
            break;
        }
        // Handles only grow, so the smallest one is the oldest voice.
        if (m_VoiceOnChannel[ch] < m_VoiceOnChannel[oldest]) oldest = ch;
    }
    if (channel < 0) channel = oldest;
    Mix_HaltChannel(channel);
    // Set before playing, so the piece doesn't begin at the volume the channel had before; a
    // fade-in must start silent.
    Mix_Volume(channel, MixVolume(volume));
    // -1 repeats the piece without end.
    if (Mix_PlayChannel(channel, chunk, -1) < 0) {
        Log::Warning("The music " + file.string() + " cannot be played: " + Mix_GetError());
        m_VoiceOnChannel[channel] = 0;
        return 0;
    }
    m_VoiceOnChannel[channel] = m_NextVoice;
    return m_NextVoice++;
}

int SdlMixerAudioBackend::ChannelOf(int voice) const {
    // Free channels hold 0, so a handle of 0 would otherwise match one of them.
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kMusicChannels; ++ch)
        if (m_VoiceOnChannel[ch] == voice) return ch;
    return -1;
}

void SdlMixerAudioBackend::SetMusicVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerAudioBackend::StopMusic(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        // Frees the channel and retires the handle, so stopping the same voice twice does nothing.
        m_VoiceOnChannel[ch] = 0;
    }
}

}  // namespace hl
