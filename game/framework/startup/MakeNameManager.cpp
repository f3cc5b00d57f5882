// MakeNameManager: the name entry layer.
#include "game/framework/startup/MakeNameManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/GameLanguage.h"
#include "game/framework/vocabulary/Global_Base.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

MakeNameManager::MakeNameManager() {
    RegisterMethod("OnNameConfirmOK", &MakeNameManager::OnNameConfirmOK);
    RegisterMethod("OnOKBtn", &MakeNameManager::OnOKBtnFromFields);
    RegisterMethod("OnSubmitFamName", &MakeNameManager::OnSubmitFamName);
    RegisterMethod("OnSubmitName", &MakeNameManager::OnSubmitName);
}

void MakeNameManager::DoEnable() {
    m_IsEnglish = GameLanguage() == SystemLanguage::English;
    if (NameGroup_En) NameGroup_En->SetActive(m_IsEnglish);
    if (NameGroup_Glo) NameGroup_Glo->SetActive(!m_IsEnglish);
    m_famNameDefault = m_IsEnglish ? famNameDefalutLabel_en : famNameDefalutLabel;
    m_lastNameDefault = m_IsEnglish ? lastNameDefaultLabel_en : lastNameDefaultLabel;
    // The back key's step hides deactiveObj: without one the entry would stay on screen.
    if (!deactiveObj) deactiveObj = gameObject();
    RLayerController::DoEnable();

    PlayerProgress* progress = FindPlayerProgress();
    const std::string fam = progress ? progress->FamilyName() : "";
    // A field that shows its default on the label keeps showing it until the player types.
    auto setDefault = [](Ref<Label>& label, Ref<InputField> field, const std::string& text) {
        if (label) label->SetText(text);
        if (field && label && field->label.get() == label.get()) field->defaultText = text;
    };
    setDefault(m_famNameDefault, m_IsEnglish ? famNameInput_en : famNameInput, fam.empty() ? LocalizeText("FAMNAME") : fam);
    setDefault(m_lastNameDefault, m_IsEnglish ? nameInput_en : nameInput,
               fam.empty() ? LocalizeText("COMMON_NAME_TITLE") : progress->GivenName());
    if (GameBase* root = GameBase::FindInstance(); root && root->pageEffectManager)
        root->pageEffectManager->StartEffect(RPageEffectManager::eEffectType::FadeIn);
}

void MakeNameManager::DoDisable() {
    RLayerController::DoDisable();
    GameBase* root = GameBase::FindInstance();
    AdFacade* ads = FindAdFacade();
    if (root && root->sceneManager && ads && root->sceneManager->curSceneType() == CommonDefine::eScene::Scene_Main)
        ads->iconAdView(true);
}

bool MakeNameManager::IsAllowedName(std::string_view name) {
    for (unsigned char c : name)
        if (c == '#' || c == '@' || c < 0x20 || c == 0x7f) return false;
    return true;
}

void MakeNameManager::OnOKBtnFromFields() {
    Ref<InputField> fam = m_IsEnglish ? famNameInput_en : famNameInput;
    Ref<InputField> name = m_IsEnglish ? nameInput_en : nameInput;
    OnOKBtn(fam ? fam->value() : "", name ? name->value() : "");
}

void MakeNameManager::OnOKBtn(const std::string& _famName, const std::string& _name) {
    PlayerProgress* progress = FindPlayerProgress();
    std::string fam = _famName.empty() && progress ? progress->FamilyName() : _famName;
    std::string name = _name.empty() && progress ? progress->GivenName() : _name;
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!popups) return;
    if (fam.empty() || name.empty() || !IsAllowedName(fam) || !IsAllowedName(name)) {
        const char* why = fam.empty() || name.empty() ? "ALERT_NAME_NULL" : "ALERT_NAME_CHARACTER";
        popups->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"), LocalizeText(why), "COMMON_OK", "", false, false);
        return;
    }
    // The confirmation is coloured mark-up: typed brackets must stay plain text.
    const std::string shown = Global_Base::Name_Localize(GameLanguage(), EscapeMarkup(fam), EscapeMarkup(name));
    popups->CreateCommonPopup(gameObject(), "OnNameConfirmOK", "", std::string("CONFIRM_NAME_TITLE"),
                              SaveText::Format(LocalizeText("CONFIRM_NAME_DESC"), {shown}), "COMMON_OK", "COMMON_CANCEL", true,
                              true);
    userFamName = fam;
    userName = name;
}

void MakeNameManager::OnNameConfirmOK() {
    if (PlayerProgress* progress = FindPlayerProgress()) progress->SaveName(userFamName, userName);
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(false);
    if (m_SceneManager) m_SceneManager->StartTo(m_SceneManager->m_ForceNextScene);
}

void MakeNameManager::OnSubmitFamName(const std::string& _famName) { Log::Info("_famName : " + _famName); }

void MakeNameManager::OnSubmitName(const std::string& _name) { Log::Info("_name : " + _name); }

}  // namespace hl
