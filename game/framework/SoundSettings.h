// SoundSettings: the saved music and effect volumes and the vibration switch, in one place.
// Volumes are decimal text ("1" when absent), the switch "True"/"False" ("true" when absent).
// Without a preference store the defaults are read and nothing is written.
#pragma once

namespace hl::SoundSettings {

float BgmVolume();
void SetBgmVolume(float volume);
float SfxVolume();
void SetSfxVolume(float volume);
bool VibrateState();
void SetVibrateState(bool on);

}  // namespace hl::SoundSettings
