// PlayerDataSeams: the fallbacks to the root object's managers.
#include "game/playerdata/PlayerDataSeams.h"

#include "engine/core/Engine.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/text/Localization.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/Global_Base.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/SoundManager.h"

namespace hl {

// Routes the player models' calls either to an installed hook or to the managers on the root
// object. Each call tries its hook first and returns right after it, so a hook replaces the
// fallback and never adds to it. The fallbacks look up the root on each call and do nothing when
// it or the manager is absent, while the text and language calls still answer something usable.
void PlayerDataSeams::OpenCommonPopup(const CommonPopupRequest& r) {
    if (CreateCommonPopup) {
        CreateCommonPopup(r);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!popups) return;
    // The manager takes finished texts, so the keys are translated here; the hook above receives
    // the request with its keys untouched. LocalizedText may itself go through the Localize hook.
    popups->CreateCommonPopup(r.target, r.okMethod, r.cancelMethod, LocalizedText(r.titleKey), LocalizedText(r.messageKey),
                              LocalizedText(r.okKey), LocalizedText(r.cancelKey), r.closeButton);
}

void PlayerDataSeams::OpenPopupAtOnce(RPopupController& popupTemplate) {
    if (OpenPopupForce) {
        OpenPopupForce(popupTemplate);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    // The particle camera choice is read from the template and passed separately; a hook gets just
    // the template and has to read it there.
    if (RPopupManager* popups = root ? root->popupManager.get() : nullptr)
        popups->OpenPopupForce(&popupTemplate, popupTemplate.isUseParticleCam);
}

void PlayerDataSeams::PlayEffect(const std::string& audioId) {
    if (PlaySFX) {
        PlaySFX(audioId);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    if (SoundManager* sound = root ? root->soundManager.get() : nullptr) sound->PlaySFX(audioId);
}

void PlayerDataSeams::ChangeScene(CommonDefine::eScene scene, bool unloadFirst) {
    if (OnChangeScene) {
        OnChangeScene(scene, unloadFirst);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    if (RSceneManager* scenes = root ? root->sceneManager.get() : nullptr) scenes->OnChangeScene(scene, unloadFirst);
}

std::string PlayerDataSeams::LocalizedText(const std::string& key) {
    if (Localize) return Localize(key);
    // This fallback depends on the engine rather than the root, so texts are translated even
    // before a root exists; with no engine the key itself is shown.
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Localization::Of(*engine).Get(key) : key;
}

std::string PlayerDataSeams::Language() {
    if (LanguageFolder) return LanguageFolder();
    GameBase* root = GameBase::FindInstance();
    // The game speaks English or Traditional Chinese; every other language reads English.
    const bool traditional = root && root->m_Lang == SystemLanguageName(SystemLanguage::ChineseTraditional);
    return Global_Base::GetLanguageFileString_B(traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::English);
}

}  // namespace hl
