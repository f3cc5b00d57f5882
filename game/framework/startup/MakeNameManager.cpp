// MakeNameManager: the name entry layer.
#include "game/framework/startup/MakeNameManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// Takes a family and a given name from one of two layouts, checks them, asks the player to confirm
// and saves them. DoEnable chooses the layout and its labels, and the OK button reads the fields
// of that same layout. AskToConfirm then either shows an alert and answers nothing, or opens the
// confirmation and answers the names, which wait in userFamName and userName until OnNameConfirmOK
// saves them and starts the title again. AskToConfirm and ShowPlaceholders are static and touch no
// member, so another form can call them with its own target and fields.
MakeNameManager::MakeNameManager() {
    RegisterMethod("OnNameConfirmOK", &MakeNameManager::OnNameConfirmOK);
    RegisterMethod("OnOKBtn", &MakeNameManager::OnOKBtnFromFields);
    RegisterMethod("OnSubmitFamName", &MakeNameManager::OnSubmitFamName);
    RegisterMethod("OnSubmitName", &MakeNameManager::OnSubmitName);
}

void MakeNameManager::DoEnable() {
    // The language is read at each enable and kept in m_IsEnglish, so the fields read on OK belong
    // to the group shown here even if the language setting changes meanwhile.
    m_IsEnglish = GameLanguage() == SystemLanguage::English;
    if (NameGroup_En) NameGroup_En->SetActive(m_IsEnglish);
    if (NameGroup_Glo) NameGroup_Glo->SetActive(!m_IsEnglish);
    m_famNameDefault = m_IsEnglish ? famNameDefalutLabel_en : famNameDefalutLabel;
    m_lastNameDefault = m_IsEnglish ? lastNameDefaultLabel_en : lastNameDefaultLabel;
    // The back key's step hides deactiveObj: without one the entry would stay on screen.
    if (!deactiveObj) deactiveObj = gameObject();
    RLayerController::DoEnable();

    ShowPlaceholders(m_famNameDefault, m_IsEnglish ? famNameInput_en : famNameInput, m_lastNameDefault,
                     m_IsEnglish ? nameInput_en : nameInput);
    if (GameBase* root = GameBase::FindInstance(); root && root->pageEffectManager)
        root->pageEffectManager->StartEffect(RPageEffectManager::eEffectType::FadeIn);
}

void MakeNameManager::DoDisable() {
    RLayerController::DoDisable();
    GameBase* root = GameBase::FindInstance();
    AdFacade* ads = FindAdFacade();
    // The ad icon comes back only while the current scene is still the main one; when the entry
    // closes because the game moves on, it stays as it is.
    if (root && root->sceneManager && ads && root->sceneManager->curSceneType() == CommonDefine::eScene::Scene_Main)
        ads->iconAdView(true);
}

// Works on the bytes of the UTF-8 text. They are taken as unsigned because a signed byte above
// 0x7f would be negative and fall under the 0x20 test: "é" (C3 A9) passes, a tab (09) is refused.
// An empty name passes too; AskToConfirm catches that case itself.
bool MakeNameManager::IsAllowedName(std::string_view name) {
    for (unsigned char c : name)
        if (c == '#' || c == '@' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// Counts the bytes that start a code point by skipping UTF-8 continuation bytes (10xxxxxx): "心動"
// is six bytes but counts as 2. A combining mark counts as a character of its own.
bool MakeNameManager::FitsNameLimit(std::string_view name) {
    size_t characters = 0;
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++characters;
    return characters <= static_cast<size_t>(art::kNameCharacterLimit);
}

void MakeNameManager::OnOKBtnFromFields() {
    Ref<InputField> fam = m_IsEnglish ? famNameInput_en : famNameInput;
    Ref<InputField> name = m_IsEnglish ? nameInput_en : nameInput;
    // A missing field reads as empty, which AskToConfirm takes as left untouched.
    OnOKBtn(fam ? fam->value() : "", name ? name->value() : "");
}

void MakeNameManager::OnOKBtn(const std::string& _famName, const std::string& _name) {
    // A refused attempt leaves both members as they were. They are filled after the confirmation
    // has been created, so OnNameConfirmOK must come from a later press and not from within this
    // call.
    if (auto names = AskToConfirm(gameObject(), "OnNameConfirmOK", _famName, _name)) {
        userFamName = names->family;
        userName = names->given;
    }
}

// One pass by code point, since the no-break and ideographic spaces take several bytes. begin is
// the first byte that is no space and end lies just past the last such character, so inner spaces
// survive: " A B " gives begin 1, end 4 and "A B". Spaces alone leave begin unset and answer an
// empty string.
std::string MakeNameManager::TrimSpaces(std::string_view name) {
    auto isSpace = [](char32_t cp) { return cp == U' ' || cp == U'\u00A0' || cp == U'\u3000'; };
    size_t begin = std::string_view::npos, end = 0;
    for (size_t i = 0; i < name.size();) {
        const size_t at = i;
        if (isSpace(NextCodePoint(name, i))) continue;
        if (begin == std::string_view::npos) begin = at;
        end = i;
    }
    return begin == std::string_view::npos ? std::string() : std::string(name.substr(begin, end - begin));
}

std::optional<MakeNameManager::Names> MakeNameManager::AskToConfirm(GameObject* target, const char* okMethod,
                                                                    const std::string& family, const std::string& given) {
    PlayerProgress* progress = FindPlayerProgress();
    // Spaces around a name are no part of it: a name of spaces alone is no name, refused
    // whether or not one is saved. Only a field left untouched keeps the saved name.
    std::string fam = TrimSpaces(family), name = TrimSpaces(given);
    // The test is on the raw text, not the trimmed one. A saved name taken here still passes
    // through the checks below; without progress the name stays empty and gets the missing-name
    // alert.
    if (family.empty() && progress) fam = progress->FamilyName();
    if (given.empty() && progress) name = progress->GivenName();
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!popups) return std::nullopt;
    // A name of zero-width characters shows as nothing, as one of spaces does.
    const bool visible = HasVisibleCharacter(fam) && HasVisibleCharacter(name);
    if (!visible || !IsAllowedName(fam) || !IsAllowedName(name)) {
        // A missing name outranks a forbidden character: with an empty family name and "A#" the
        // player is told of the missing name first.
        const char* why = visible ? "ALERT_NAME_CHARACTER" : "ALERT_NAME_NULL";
        popups->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"), LocalizeText(why), "COMMON_OK", "", false, false);
        return std::nullopt;
    }
    if (!FitsNameLimit(fam) || !FitsNameLimit(name)) {
        // The alert's number comes from the same constant that FitsNameLimit tests, so the message
        // and the rule change together.
        const std::string why = SaveText::Format(LocalizeText("ALERT_NAME_LENGTH"), {std::to_string(art::kNameCharacterLimit)});
        popups->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"), why, "COMMON_OK", "", false, false);
        return std::nullopt;
    }
    // The confirmation is coloured mark-up: typed brackets must stay plain text.
    const std::string shown = Global_Base::Name_Localize(GameLanguage(), EscapeMarkup(fam), EscapeMarkup(name));
    popups->CreateCommonPopup(target, okMethod, "", std::string("CONFIRM_NAME_TITLE"),
                              SaveText::Format(LocalizeText("CONFIRM_NAME_DESC"), {shown}), "COMMON_OK", "COMMON_CANCEL", true,
                              true);
    // The names go back as typed; only the copy in shown was escaped. They are moved last because
    // shown is built from them.
    return Names{std::move(fam), std::move(name)};
}

void MakeNameManager::ShowPlaceholders(Ref<Label> famLabel, Ref<InputField> famField, Ref<Label> givenLabel,
                                       Ref<InputField> givenField) {
    PlayerProgress* progress = FindPlayerProgress();
    const std::string fam = progress ? progress->FamilyName() : "";
    auto show = [](Ref<Label>& label, Ref<InputField>& field, const std::string& text) {
        if (label) label->SetText(text);
        // When the label is the field's own, the field must know the same default text, or it
        // would not match what the label shows.
        if (field && label && field->label.get() == label.get()) field->defaultText = text;
    };
    // Saved names are the player's typing: shown as plain text, never as mark-up.
    show(famLabel, famField, fam.empty() ? LocalizeText("FAMNAME") : EscapeMarkup(fam));
    // The family name decides both placeholders. A non-empty one also proves that progress is not
    // null, so it is used here without a test.
    show(givenLabel, givenField, fam.empty() ? LocalizeText("COMMON_NAME_TITLE") : EscapeMarkup(progress->GivenName()));
}

void MakeNameManager::OnNameConfirmOK() {
    // The names are saved before StartTo, so that the start it runs can already find them.
    if (PlayerProgress* progress = FindPlayerProgress()) progress->SaveName(userFamName, userName);
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(false);
    if (m_SceneManager) m_SceneManager->StartTo(m_SceneManager->m_ForceNextScene);
}

// Both submit handlers just log; the OK button reads the fields again, so nothing has to be kept
// here.
void MakeNameManager::OnSubmitFamName(const std::string& _famName) { Log::Info("_famName : " + _famName); }

void MakeNameManager::OnSubmitName(const std::string& _name) { Log::Info("_name : " + _name); }

}  // namespace hl
