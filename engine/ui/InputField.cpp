// Typing into input fields.
#include "engine/ui/InputField.h"

#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace hl {

namespace {
// Counts decoded code points, not bytes; a broken byte counts as one.
size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        NextCodePoint(s, i);
        ++n;
    }
    return n;
}
}  // namespace

void InputField::SetValue(std::string text) {
    if (text == m_Value) return;
    m_Value = std::move(text);
    Changed();
}

void InputField::SetFocused(bool focused) {
    m_Focused = focused;
    Show();
}

void InputField::Type(const std::string& utf8) {
    std::string typed = m_Value;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are keys, not text
        // The text already in the field counts too: with a limit of 5, typing "defg" after "abc"
        // leaves "abcde".
        if (characterLimit > 0 && CountCodePoints(typed) >= static_cast<size_t>(characterLimit)) break;
        AppendUtf8(typed, cp);
    }
    // Set once for the whole input, so onChange runs at most once per call.
    SetValue(std::move(typed));
}

void InputField::Backspace() {
    if (m_Value.empty()) return;
    // Walks back over continuation bytes to the lead byte, so a character of several bytes goes
    // whole.
    size_t n = m_Value.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(m_Value[n]) & 0xC0) == 0x80) --n;
    m_Value.erase(n);
    Changed();
}

void InputField::Submit() {
    // A copy, so submitMethod still gets the submitted text when onSubmit clears the field.
    std::string text = m_Value;
    if (onSubmit) onSubmit(text);
    if (GameObject* t = submitTarget.get(); t && !submitMethod.empty()) t->SendMessage(submitMethod, text);
}

void InputField::Changed() {
    // Shown before onChange, so a value the handler sets is not drawn over by the older one.
    Show();
    if (onChange) onChange(m_Value);
}

void InputField::Show() {
    Label* l = label.get();
    if (!l) return;
    if (m_Focused) l->SetText(EscapeMarkup(m_Value) + "|");
    else l->SetText(m_Value.empty() ? defaultText : EscapeMarkup(m_Value));
}

}  // namespace hl
