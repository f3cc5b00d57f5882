// IAudioBackend: what the game's sound needs of a device: one-shot effects, looping music
// voices with a volume each, and the device's vibration. AudioSystem decides what plays and
// how loud; a backend only carries it out.
//
// Rules: main thread only. Volumes are 0..1 and already include the category volume, except
// effects, whose category volume is SetEffectsVolume (so a change reaches effects already
// playing). A backend never fails the game: a file it cannot play is a warning and silence.
#pragma once
#include <filesystem>
#include <string>

namespace hl {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* name() const = 0;

    virtual void PlayEffect(const std::string& id, const std::filesystem::path& file, float volume) = 0;
    virtual void SetEffectsVolume(float volume) = 0;

    // Starts a looping music voice from its beginning; a voice handle (> 0), or 0 when the
    // file cannot be played.
    virtual int StartMusic(const std::string& id, const std::filesystem::path& file, float volume) = 0;
    virtual void SetMusicVolume(int voice, float volume) = 0;
    virtual void StopMusic(int voice) = 0;

    // One short vibration of the device, where it has one.
    virtual void Vibrate() = 0;
};

}  // namespace hl
