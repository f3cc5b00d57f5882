// SoundManager: the game's front to the audio service. Applies the saved volumes before the
// first frame, starts music without restarting the piece that plays, plays effects, saves the
// volumes and the vibration switch, and vibrates when the player allows it.
//
// Rules: categories "Music" and "SFX" of the audio service; volumes 0..1. Without an audio
// service (some tests) it only remembers the music asked for.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hl {

class SoundManager : public ComponentT<SoundManager> {
public:
    // An empty id keeps the current music; the piece already playing is not restarted.
    void PlayBGM(const std::string& audioId);
    // Silence until the next PlayBGM.
    void StopBGM();
    void PlaySFX(const std::string& audioId);
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    void SetVibrate(bool on);
    void DoVibrate();

    bool IsPlayingBGM(const std::string& audioId) const { return !audioId.empty() && audioId == curBGM(); }
    // The music playing now.
    const std::string& curBGM() const;
    int bgmStarts() const { return m_BGMStarts; }  // pieces started

protected:
    void Start() override;

private:
    std::string m_CurBGM;
    int m_BGMStarts = 0;
};

}  // namespace hl
