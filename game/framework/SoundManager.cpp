// SoundManager: music, effects, volumes and vibration.
#include "game/framework/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "game/framework/SoundSettings.h"

namespace hl {

// Starts and records music, plays effects, and keeps volumes and the vibration switch in
// SoundSettings. Start hands the saved volumes to the audio system, and later changes go to both.
// Without an audio system the settings are still saved and the music asked for is still
// remembered.
void SoundManager::Start() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->SetCategoryVolume(AudioSystem::kMusic, SoundSettings::BgmVolume());
        audio->SetCategoryVolume(AudioSystem::kSfx, SoundSettings::SfxVolume());
    }
}

const std::string& SoundManager::curBGM() const {
    AudioSystem* audio = AudioSystem::Find();
    return audio ? audio->CurrentMusic() : m_CurBGM;
}

void SoundManager::PlayBGM(const std::string& audioId) {
    if (audioId.empty() || IsPlayingBGM(audioId)) return;
    AudioSystem* audio = AudioSystem::Find();
    // A piece the audio system refuses leaves the remembered id and the start count as they were.
    if (audio && !audio->PlayMusic(audioId)) return;
    m_CurBGM = audioId;
    ++m_BGMStarts;
}

void SoundManager::PlaySFX(const std::string& audioId) {
    if (AudioSystem* audio = AudioSystem::Find()) audio->PlaySound(audioId);
}

void SoundManager::SetBGMVolume(float volume) {
    // Saved before the audio system is looked up, so the choice is kept without one and Start can
    // apply it later.
    SoundSettings::SetBgmVolume(volume);
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetCategoryVolume(AudioSystem::kMusic, volume);
}

void SoundManager::SetSFXVolume(float volume) {
    SoundSettings::SetSfxVolume(volume);
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetCategoryVolume(AudioSystem::kSfx, volume);
}

void SoundManager::SetVibrate(bool on) { SoundSettings::SetVibrateState(on); }

void SoundManager::DoVibrate() {
    if (!SoundSettings::VibrateState()) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Vibrate();
}

}  // namespace hl
