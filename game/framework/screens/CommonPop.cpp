// CommonPop: filling the message popup and its three answers.
#include "game/framework/screens/CommonPop.h"

#include "game/framework/vocabulary/LocalizeText.h"

namespace hl {

namespace {
// No text hides the label, while an empty text still shows it, blank. The label is left untouched
// when the template has none.
void ShowLabel(const Ref<Label>& label, const std::optional<std::string>& text) {
    if (!label) return;
    label->gameObject()->SetActive(text.has_value());
    if (text) label->SetText(*text);
}

// A button is shown with its caption looked up, or hidden for an empty key.
void ShowButton(const Ref<GameObject>& button, const Ref<Label>& caption, const std::string& key) {
    if (button) button->SetActive(!key.empty());
    // With an empty key the old caption stays in place, unseen as long as its button is hidden.
    if (caption && !key.empty()) caption->SetText(LocalizeText(key));
}
}  // namespace

// Registered under their names, so that the popup's buttons can reach these handlers by text.
CommonPop::CommonPop() {
    RegisterMethod("OnOK", &CommonPop::OnOK);
    RegisterMethod("OnCancel", &CommonPop::OnCancel);
    RegisterMethod("OnClose", &CommonPop::OnClose);
}

// Overwrites the answers and every text of an earlier request, so one template can serve request
// after request. Parts the template lacks are skipped.
void CommonPop::Create(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                       const std::optional<std::string>& title, const std::optional<std::string>& message,
                       const std::string& okCaption, const std::string& cancelCaption, bool useClose,
                       bool customColour) {
    m_OkMethod = okMethod;
    m_CancelMethod = cancelMethod;
    m_targetObj = target;
    std::optional<std::string> ment = message;
    // "Hi" becomes "[3e3e3e]Hi[-]". A missing message becomes "[3e3e3e][-]", which still counts as
    // text, so the message label is hidden only when customColour is set and no message is given.
    if (!customColour) ment = std::string(Default_LABEL_COLOR) + message.value_or("") + "[-]";
    ShowLabel(titleLabel, title ? std::optional(LocalizeText(*title)) : std::nullopt);
    ShowLabel(mentLabel, ment);
    ShowButton(btns[0], okLabel, okCaption);
    ShowButton(btns[1], cancelLabel, cancelCaption);
    if (closeBtn) closeBtn->SetActive(useClose);
    // Comes after the buttons are shown or hidden, so the grid is laid out for the final set.
    if (btnGrid) btnGrid->Reposition();
}

// An empty method name means the opener wants no call for this answer; the popup still closes,
// since OnOK and OnCancel close it regardless.
void CommonPop::Answer(const std::string& method) {
    if (GameObject* target = m_targetObj.get(); target && !method.empty()) target->SendMessage(method);
}

void CommonPop::OnOK() {
    Answer(m_OkMethod);
    OnClosePopup();
}

void CommonPop::OnCancel() {
    Answer(m_CancelMethod);
    OnClosePopup();
}

void CommonPop::OnClose() { OnClosePopup(); }

void CommonPop::OnClosePopupForce() {
    // Copies of what the answer needs: closing starts the end of this popup.
    std::string cancel = m_CancelMethod;
    // Held as a Ref and not a plain pointer, because the target may be destroyed while the popup
    // closes; the lookup after the close then gives null and nothing is sent.
    Ref<GameObject> target = m_targetObj;
    OnClosePopup();
    if (GameObject* t = target.get(); t && !cancel.empty()) t->SendMessage(cancel);
}

}  // namespace hl
