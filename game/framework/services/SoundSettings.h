// SoundSettings: the saved volumes and vibration switch the sound manager applies. The player
// data side implements it (the player's screen settings) and registers it as an engine service.
//
// Rules: FindSoundSettings answers nothing without a service or an open store; the sound
// manager then plays at full volume and saves nothing.
#pragma once

namespace hl {

class SoundSettings {
public:
    virtual ~SoundSettings() = default;

    virtual bool IsOpen() const = 0;
    virtual float BgmVolume() const = 0;
    virtual void BgmVolume(float volume) = 0;
    virtual float SfxVolume() const = 0;
    virtual void SfxVolume(float volume) = 0;
    virtual bool vibrateState() const = 0;
    virtual void vibrateState(bool on) = 0;
};

SoundSettings* FindSoundSettings();

}  // namespace hl
