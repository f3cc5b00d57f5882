// AudioSystem: the engine's sound service. Plays effects by audio id, keeps one music
// channel that knows what plays, holds the volume of the categories "Music" and "SFX", and
// passes vibration to the device.
//
// Rules:
// - Audio ids name files under the content's sound folder: "effect_popup" is
//   Sounds/effect_popup.wav (or .ogg). An id that names no file is a warning (once per id)
//   and silence; an id that tries to leave the content folder is refused the same way.
// - PlayMusic: an empty id, or the id that plays now, changes nothing. Any other id starts
//   from its beginning at once and replaces the old music: cut when the fade is 0, else the
//   old fades out while the new fades in over the fade seconds. When the new id cannot play,
//   the old music goes on.
// - Category volumes are kept within 0..1 and reach the device at once, music already
//   playing included. Music plays at volume 1 times its category.
// - Fades move with the frame clock (Install hooks the engine's frames). Main thread only.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hl {

class Engine;
class Settings;

class AudioSystem {
public:
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kSfx = "SFX";

    AudioSystem(std::unique_ptr<IAudioBackend> backend, std::filesystem::path contentDir);

    // Makes the engine's audio service with this backend and drives its fades every frame.
    static AudioSystem& Install(Engine& engine, std::unique_ptr<IAudioBackend> backend);
    // The service of the current engine, or nullptr when none was installed.
    static AudioSystem* Find();
    // The device backend for this run: the null one when headless ("app.headless") or when
    // SDL_AUDIODRIVER is "dummy"; otherwise SDL_mixer, falling back to null with a warning
    // when no audio device opens.
    static std::unique_ptr<IAudioBackend> CreateBackend(const Settings& settings);

    void PlaySound(const std::string& id, float volume = 1);
    // True when a new piece started.
    bool PlayMusic(const std::string& id, float fadeSeconds = 0);
    void StopMusic(float fadeSeconds = 0);
    // The id of the music playing (or fading in), empty when none.
    const std::string& CurrentMusic() const { return m_CurrentId; }
    bool IsMusicPlaying() const { return !m_CurrentId.empty(); }

    // Unknown category names write a warning and change nothing.
    void SetCategoryVolume(std::string_view category, float volume);
    float GetCategoryVolume(std::string_view category) const;

    void Vibrate();

    // Moves the fades on; Install calls it once a frame.
    void Update(double deltaSeconds);

    // The file an audio id names, or nothing (with the warning above).
    std::optional<std::filesystem::path> ResolveSound(std::string_view id);

    IAudioBackend& backend() { return *m_Backend; }

private:
    struct Voice {
        int handle = 0;
        std::string id;
        float weight = 1;  // share of full volume in the fade
        float rate = 0;    // change of weight per second
    };
    void ApplyMusicVolume(const Voice& v);
    void FadeOutCurrent(float fadeSeconds);
    float* Category(std::string_view category);

    std::unique_ptr<IAudioBackend> m_Backend;
    std::filesystem::path m_SoundDir;
    std::map<std::string, std::filesystem::path, std::less<>> m_Resolved;
    std::set<std::string, std::less<>> m_Warned;
    float m_MusicVolume = 1;
    float m_SfxVolume = 1;
    std::string m_CurrentId;
    std::optional<Voice> m_Current;
    std::vector<Voice> m_Fading;  // old pieces on their way out
};

}  // namespace hl
