// RTypeWriterEffect: types a text into a label one character at a time, with a shorter wait
// after the skip characters and a random typing sound per step.
//
// Rules: StartWriteEffect is a step the caller awaits (or starts); it ends when its label
// shows the whole text. StopEffect shows the whole text in the label typed last, so that
// typing ends after the wait in progress. Characters are UTF-8 code points. A typing whose
// typewriter or label is destroyed ends at its next step.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"

namespace hl {

class RTypeWriterEffect : public ComponentT<RTypeWriterEffect> {
public:
    std::vector<std::string> skipWriter;  // characters typed with the skip delay
    float writeEffectSpeed = 0.1f;        // seconds
    float skipEffectSpeed = 0.1f;         // seconds
    std::vector<std::string> typeSound;   // sound effect ids, one drawn per step

    std::vector<std::string> m_SkipList;
    Ref<Label> m_CurLabel;
    std::string m_CompleteMent;

    RTypeWriterEffect();

    Step StartWriteEffect(Label* label, std::string text, Color color, bool isOneByOne);
    void StopEffect();

protected:
    void OnEnable() override { m_SkipList = skipWriter; }

private:
    bool IsSkipChar(const std::string& ch) const;
    void PlayTypeSound();
};

}  // namespace hl
