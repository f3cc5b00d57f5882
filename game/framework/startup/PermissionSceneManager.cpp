// PermissionSceneManager: the permission screen: its pictures, the check box and the start.
#include "game/framework/startup/PermissionSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"

namespace hl {

// Runs the permission screen: it loads the pictures for the language, lets the check box unlock
// the start button, and records the consent before moving on. PremissionScript keeps the whole
// state in check; the button, sprites and hint are set from it at each click. Permission_Global
// works apart from it and just fills the texture slots.
PermissionSceneManager::PermissionSceneManager() {
    RegisterMethod("OnChangeScene", &PermissionSceneManager::OnChangeScene);
}

void PermissionSceneManager::OnChangeScene() { OnNextScene(true); }

void Permission_Global::OnEnable() {
    const std::string stem = strPath + Global_Base::GetLanguageFileString(GameLanguage());
    // Pointers to the slots are listed, so a slot the scene left empty is skipped. The path is
    // strPath, the language's string and the number, in that order.
    const std::pair<Ref<Texture>*, const char*> slots[] = {
        {&m_MainTex, "01"}, {&m_TouchTex, "02"}, {&m_PopupBGTex, "03"}, {&m_PersonalButtonTex, "04"}, {&m_ApplyButtonTex, "05"}};
    for (auto& [slot, number] : slots)
        if (*slot) (*slot)->LoadResource(stem + number);
}

PremissionScript::PremissionScript() {
    RegisterMethod("OnClick_Check", &PremissionScript::OnClick_Check);
    RegisterMethod("OnClick_Start", &PremissionScript::OnClick_Start);
    RegisterMethod("OnClick_Privacy", &PremissionScript::OnClick_Privacy);
}

void PremissionScript::OnEnable() {
    if (enPermit) enPermit->SetActive(true);
    // The column follows the game's language, as every other screen's texts do.
    Localization::Of(Engine::Current()).SetLanguage(Global_Base::GetLocalizationColumn(GameLanguage()));
}

// Matches check, which starts false: the button stays off until the first tick.
void PremissionScript::Start() {
    if (btn_Start) btn_Start->SetIsEnabled(false);
}

void PremissionScript::OnClick_Check() {
    // Flipped first, because the four updates below read the new value.
    check = !check;
    if (sp_Check) sp_Check->SetSpriteName(check ? "Access_popup_check_on" : "Access_popup_check_off");
    if (btn_Start) btn_Start->SetIsEnabled(check);
    if (sp_Start) sp_Start->SetSpriteName(check ? "Access_popup_btn_on" : "Access_popup_btn_off");
    if (touchText) touchText->SetActive(!check);
}

void PremissionScript::OnClick_Privacy() {
    const std::string url = Engine::Current().settings().GetString(kPrivacyPageSetting);
    Device* device = Engine::Current().GetService<Device>();
    // An empty setting is tested before OpenUrl, so it ends in the warning and opens nothing.
    if (!device || url.empty() || !device->OpenUrl(url)) Log::Warning("The privacy page could not be opened: " + url);
}

void PremissionScript::OnClick_Start() {
    if (!check) return;
    // The consent is written before the scene change, and only with the box ticked.
    if (SaveStore* store = FindSaveStore()) store->WriteLocal(kPermissionSaveKey, 1);
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_BrandCover, false);
}

}  // namespace hl
