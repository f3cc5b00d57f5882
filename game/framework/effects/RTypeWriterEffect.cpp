// The typewriter's step: one character, one sound and one wait per step.
#include "game/framework/effects/RTypeWriterEffect.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/text/Utf8.h"

namespace hl {

namespace {
// The text cut into its characters, each kept as its own bytes.
std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        NextCodePoint(text, i);
        if (i <= start) i = start + 1;  // never stall on a broken byte
        out.push_back(text.substr(start, i - start));
    }
    return out;
}
}  // namespace

RTypeWriterEffect::RTypeWriterEffect() { RegisterMethod<RTypeWriterEffect>("StopEffect", &RTypeWriterEffect::StopEffect); }

bool RTypeWriterEffect::IsSkipChar(const std::string& ch) const {
    return std::find(m_SkipList.begin(), m_SkipList.end(), ch) != m_SkipList.end();
}

void RTypeWriterEffect::PlayTypeSound() {
    if (typeSound.empty()) return;
    const std::string* id = Engine::Current().random().Choose(typeSound);
    if (id && !id->empty())
        if (auto* audio = AudioSystem::Find()) audio->PlaySound(*id);
}

Step RTypeWriterEffect::StartWriteEffect(Label* label, std::string text, Color color, bool isOneByOne) {
    // The step may outlive this component when another one runs it.
    std::weak_ptr<void> alive = Token();
    Ref<Label> target = label;
    m_CurLabel = label;
    m_CompleteMent = text;
    if (!label) co_return;
    label->color = color;
    const std::vector<std::string> chars = SplitCharacters(text);
    size_t typedCount = 0;
    std::string typed;
    float delay = writeEffectSpeed;
    // Typing starts from an empty label, so an empty text ends at once.
    if (isOneByOne) label->SetText(typed);
    while (true) {
        Label* cur = target.get();
        if (!cur || alive.expired() || cur->text() == text) co_return;
        // Someone else rewrote the label after the last character: nothing is left to type.
        if (isOneByOne && typedCount >= chars.size()) co_return;
        PlayTypeSound();
        if (isOneByOne) {
            const std::string& ch = chars[typedCount];
            delay = IsSkipChar(ch) ? skipEffectSpeed : writeEffectSpeed;
            typed += ch;
            cur->SetText(typed);
        } else {
            cur->SetText(text);
        }
        co_await WaitSeconds{delay};
        ++typedCount;
    }
}

void RTypeWriterEffect::StopEffect() {
    if (Label* label = m_CurLabel.get()) label->SetText(m_CompleteMent);
}

}  // namespace hl
