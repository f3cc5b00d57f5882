// SoundManager: music and effects. For now it remembers the music asked for; playing it
// through the audio backend, volumes and vibration come with the sound work.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hl {

class SoundManager : public ComponentT<SoundManager> {
public:
    // An empty id keeps the current music; the piece already playing is not restarted.
    void PlayBGM(const std::string& audioId) {
        if (audioId.empty() || audioId == m_CurBGM) return;
        m_CurBGM = audioId;
        ++m_BGMStarts;
    }
    bool IsPlayingBGM(const std::string& audioId) const { return !audioId.empty() && audioId == m_CurBGM; }
    const std::string& curBGM() const { return m_CurBGM; }
    int bgmStarts() const { return m_BGMStarts; }

private:
    std::string m_CurBGM;
    int m_BGMStarts = 0;
};

}  // namespace hl
