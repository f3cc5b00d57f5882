// SoundManager: music, effects, volumes and vibration.
#include "game/framework/furniture/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "game/framework/services/SoundSettings.h"

namespace hl {

namespace {
// A partial root (some tests) has no saved settings; then the defaults apply and nothing is saved.
SoundSettings* Saved() { return FindSoundSettings(); }
}  // namespace

// Without saved settings both categories start at full volume, 1.
void SoundManager::Start() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        SoundSettings* saved = Saved();
        audio->SetCategoryVolume(AudioSystem::kMusic, saved ? saved->BgmVolume() : 1.f);
        audio->SetCategoryVolume(AudioSystem::kSfx, saved ? saved->SfxVolume() : 1.f);
    }
}

const std::string& SoundManager::curBGM() const {
    AudioSystem* audio = AudioSystem::Find();
    // The audio service's own answer wins over m_CurBGM, which counts only when there is no
    // service.
    return audio ? audio->CurrentMusic() : m_CurBGM;
}

void SoundManager::PlayBGM(const std::string& audioId) {
    if (audioId.empty() || IsPlayingBGM(audioId)) return;
    AudioSystem* audio = AudioSystem::Find();
    // A piece the service does not start leaves m_CurBGM and the count as they were. With no
    // service the request still goes through and is remembered.
    if (audio && !audio->PlayMusic(audioId)) return;
    m_CurBGM = audioId;
    ++m_BGMStarts;
}

void SoundManager::StopBGM() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->StopMusic();
    // Without an audio service curBGM() reads this field, so clearing it lets PlayBGM accept the
    // same piece again.
    m_CurBGM.clear();
}

void SoundManager::PlaySFX(const std::string& audioId) {
    if (AudioSystem* audio = AudioSystem::Find()) audio->PlaySound(audioId);
}

void SoundManager::SetBGMVolume(float volume) {
    // Saving and applying are independent: either one happens even when the other's service is
    // absent.
    if (SoundSettings* saved = Saved()) saved->BgmVolume(volume);
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetCategoryVolume(AudioSystem::kMusic, volume);
}

void SoundManager::SetSFXVolume(float volume) {
    if (SoundSettings* saved = Saved()) saved->SfxVolume(volume);
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetCategoryVolume(AudioSystem::kSfx, volume);
}

void SoundManager::SetVibrate(bool on) {
    if (SoundSettings* saved = Saved()) saved->vibrateState(on);
}

void SoundManager::DoVibrate() {
    // Only a saved switch that is off blocks the vibration; with no saved settings it goes ahead.
    if (SoundSettings* saved = Saved(); saved && !saved->vibrateState()) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Vibrate();
}

}  // namespace hl
