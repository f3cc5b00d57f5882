// The sound service: id lookup, the music channel and its fades, category volumes.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"

namespace hl {

namespace {
// Turns audio ids into files and tells the backend what to play and how loud. Effects are passed
// straight on, while music is held as voices: one current piece and a list of older ones fading
// out. Starting a piece moves the current one to that list or stops it, and Update then shifts the
// weights each frame and drops voices that reach silence. A voice's loudness is its fade weight
// times the music volume, so fades and volume changes don't disturb each other.
constexpr const char* kSoundFolder = "Sounds";
// Tried in this order, so the .wav wins when both exist.
constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};

float ClampVolume(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }  // NaN reads as silence
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend, std::filesystem::path contentDir)
    : m_Backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      m_SoundDir(std::move(contentDir) / kSoundFolder) {
    // Gives the backend the starting volume, so both sides agree before the first change.
    m_Backend->SetEffectsVolume(m_SfxVolume);
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<IAudioBackend> backend) {
    auto system = std::make_shared<AudioSystem>(std::move(backend), engine.resources().root());
    engine.SetService<AudioSystem>(system);
    // The hook may outlive a replaced service; it then does nothing.
    std::weak_ptr<AudioSystem> weak = system;
    engine.AddFrameHook(Engine::Phase::AfterUpdate, [weak, &engine] {
        if (auto s = weak.lock()) s->Update(engine.frame().deltaTime);
    });
    return *system;
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetService<AudioSystem>() : nullptr;
}

std::unique_ptr<IAudioBackend> AudioSystem::CreateBackend(const Settings& settings) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (settings.GetBool("app.headless") || (driver && std::string_view(driver) == "dummy"))
        return std::make_unique<NullAudioBackend>();
    if (auto sdl = SdlMixerAudioBackend::Open()) return sdl;
    return std::make_unique<NullAudioBackend>();
}

std::optional<std::filesystem::path> AudioSystem::ResolveSound(std::string_view id) {
    if (auto it = m_Resolved.find(id); it != m_Resolved.end()) return it->second;
    std::optional<std::filesystem::path> found;
    if (TextResources::IsSafePath(id)) {
        // With an error code the file check reports trouble as "not a file" instead of throwing.
        std::error_code ec;
        for (const char* ext : kSoundExtensions) {
            auto p = m_SoundDir / (std::string(id) + ext);
            if (std::filesystem::is_regular_file(p, ec)) {
                found = p;
                break;
            }
        }
    }
    // Only hits are remembered. A missing id is looked up again on each request, so a file added
    // later is found.
    if (found) {
        m_Resolved.emplace(std::string(id), *found);
        return found;
    }
    // Once per id: a missing sound in a loop must not flood the log.
    if (m_Warned.insert(std::string(id)).second) Log::Warning("No sound for audio id " + std::string(id));
    return std::nullopt;
}

void AudioSystem::PlaySound(const std::string& id, float volume) {
    if (id.empty()) return;
    if (auto file = ResolveSound(id)) m_Backend->PlayEffect(id, *file, ClampVolume(volume));
}

// For example, a music volume of 0.8 and a weight of 0.5 give 0.4.
void AudioSystem::ApplyMusicVolume(const Voice& v) { m_Backend->SetMusicVolume(v.handle, m_MusicVolume * v.weight); }

void AudioSystem::FadeOutCurrent(float fadeSeconds) {
    if (!m_Current) return;
    // Without a sound card the log is the only way to tell what plays.
    Log::Info("Music stops: " + m_CurrentId);
    if (fadeSeconds > 0) {
        // The rate is for a fall from full volume. With a 2 s fade it is -0.5, so a piece caught
        // at weight 0.4 is silent after 0.8 s.
        m_Current->rate = -1 / fadeSeconds;
        m_Fading.push_back(*m_Current);
    } else {
        m_Backend->StopMusic(m_Current->handle);
    }
    m_Current.reset();
    m_CurrentId.clear();
}

bool AudioSystem::PlayMusic(const std::string& id, float fadeSeconds) {
    // Compares with the current piece only. An id that is still fading out starts again as a new
    // voice.
    if (id.empty() || id == m_CurrentId) return false;
    auto file = ResolveSound(id);
    if (!file) return false;
    Voice v;
    v.id = id;
    v.weight = fadeSeconds > 0 ? 0 : 1;
    v.rate = fadeSeconds > 0 ? 1 / fadeSeconds : 0;
    // Started before the old piece is touched, so a failure here leaves the old music as it was.
    v.handle = m_Backend->StartMusic(id, *file, m_MusicVolume * v.weight);
    if (v.handle == 0) return false;
    if (fadeSeconds <= 0) {
        // A cut leaves only the new piece, also over pieces still fading out.
        for (auto& f : m_Fading) m_Backend->StopMusic(f.handle);
        m_Fading.clear();
    }
    // Must run before m_Current is replaced, because it works on the piece held there.
    FadeOutCurrent(fadeSeconds);
    m_Current = v;
    m_CurrentId = id;
    Log::Info("Music plays: " + id);
    return true;
}

void AudioSystem::StopMusic(float fadeSeconds) { FadeOutCurrent(fadeSeconds); }

void AudioSystem::Update(double dt) {
    if (dt <= 0) return;
    float step = static_cast<float>(dt);
    // Only a piece fading in has a positive rate; at full weight the rate becomes 0 and the device
    // is left alone.
    if (m_Current && m_Current->rate > 0) {
        // A 2 s fade has rate 0.5, so a 0.1 s frame adds 0.05; the cap stops a long frame
        // overshooting.
        m_Current->weight = std::min(1.f, m_Current->weight + m_Current->rate * step);
        if (m_Current->weight >= 1) m_Current->rate = 0;
        ApplyMusicVolume(*m_Current);
    }
    for (auto& f : m_Fading) {
        f.weight = std::max(0.f, f.weight + f.rate * step);
        if (f.weight <= 0) m_Backend->StopMusic(f.handle);
        else ApplyMusicVolume(f);
    }
    // Removed after the loop, as erasing inside it would upset the iteration. The voices dropped
    // were stopped just above.
    std::erase_if(m_Fading, [](const Voice& f) { return f.weight <= 0; });
}

float* AudioSystem::Category(std::string_view category) {
    if (category == kMusic) return &m_MusicVolume;
    if (category == kSfx) return &m_SfxVolume;
    return nullptr;
}

void AudioSystem::SetCategoryVolume(std::string_view category, float volume) {
    // The pointer tells both whether the name is known and, below, which category changed.
    float* slot = Category(category);
    if (!slot) {
        Log::Warning("No audio category " + std::string(category));
        return;
    }
    *slot = ClampVolume(volume);
    if (slot == &m_SfxVolume) {
        m_Backend->SetEffectsVolume(m_SfxVolume);
        return;
    }
    // Each voice has its own weight, so each product is worked out anew, fading pieces included.
    if (m_Current) ApplyMusicVolume(*m_Current);
    for (auto& f : m_Fading) ApplyMusicVolume(f);
}

float AudioSystem::GetCategoryVolume(std::string_view category) const {
    if (category == kMusic) return m_MusicVolume;
    if (category == kSfx) return m_SfxVolume;
    return 0;
}

void AudioSystem::Vibrate() { m_Backend->Vibrate(); }

}  // namespace hl
