// EmotionMarkController and EmotionMarkUnit: overlay marks of a figure, each shown for one
// emotion number, switched to match the face.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

class EmotionMarkUnit : public ComponentT<EmotionMarkUnit> {
public:
    int m_markEmotionIndex = -1;
    void SetMarkVisible(int _emotionNum) { gameObject()->SetActive(m_markEmotionIndex == _emotionNum); }
};

class EmotionMarkController : public ComponentT<EmotionMarkController> {
public:
    std::vector<Ref<EmotionMarkUnit>> emotionMarkArr;

    void SetEmotionMark(int _emotionNum) {
        for (auto& mark : emotionMarkArr)
            if (mark) mark->SetMarkVisible(_emotionNum);
    }
    // Every mark goes, those of index -1 too (a mark no emotion owns must not stay behind).
    void DoEmotionMarkOff() {
        for (auto& mark : emotionMarkArr)
            if (mark) mark->gameObject()->SetActive(false);
    }
};

}  // namespace hl
