// RootHost: the player models' calls answered by the root's managers.
#include "game/RootHost.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/rewards/RInappManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

// Passes the player models' requests on to whatever part of the running game answers them. Sounds,
// popups, scene changes and deadlines go through GameBase, looked up again on each call together
// with the manager's pointer, so no pointer is kept that could outlive the root. The product
// catalogue and the story scene have finders of their own, while localized text, the language
// folder and story tables come from plain functions without a root lookup here.
void RootHost::PlaySFX(const std::string& audioId) {
    GameBase* root = GameBase::FindInstance();
    if (SoundManager* sound = root ? root->soundManager.get() : nullptr) sound->PlaySFX(audioId);
}

// The request is unpacked by position, so a field added to CommonPopupRequest reaches the popup
// only once it is passed on here too.
void RootHost::OpenCommonPopup(const CommonPopupRequest& r) {
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!popups) return;
    popups->CreateCommonPopup(r.target.get(), r.okMethod, r.cancelMethod, r.title, r.message, r.okCaption, r.cancelCaption,
                              r.useClose, r.customColour);
}

// The particle camera choice is read from the template's own isUseParticleCam, so a caller changes
// it on the template and not through this call.
void RootHost::OpenPopupForce(RPopupController& popupTemplate) {
    GameBase* root = GameBase::FindInstance();
    if (RPopupManager* popups = root ? root->popupManager.get() : nullptr)
        popups->OpenPopupForce(&popupTemplate, popupTemplate.isUseParticleCam);
}

void RootHost::ChangeScene(CommonDefine::eScene scene, bool unloadFirst) {
    GameBase* root = GameBase::FindInstance();
    if (RSceneManager* scenes = root ? root->sceneManager.get() : nullptr) scenes->OnChangeScene(scene, unloadFirst);
}

std::string RootHost::Localize(const std::string& key) {
    return LocalizeText(key);
}

std::string RootHost::LanguageFolder() { return GameLanguageFolder(); }

std::string RootHost::GetDataKeyByInAppKey(const std::string& productId) {
    RInappManager* inApp = RInappManager::Find();
    return inApp ? inApp->GetDataKeyByInAppKey(productId) : std::string();
}

// The unit is fixed to eTimerType::Day, so a value of 3 is handed on as three days. Nothing is
// returned, so a caller can't tell when no manager was there to save the deadline.
void RootHost::SaveLimitedDay(const std::string& key, int days) {
    GameBase* root = GameBase::FindInstance();
    if (TimeCheckManager* deadlines = root ? root->timeCheckManager.get() : nullptr)
        deadlines->SaveLimitedDay(key, eTimerType::Day, days, true);
}

std::vector<StoryInfo> RootHost::LoadStoryInfoTable(const std::string& path) { return XmlParser::Read<StoryInfo>(path); }

int RootHost::GetCurScriptBatchLikePoint(CommonDefine::eScriptType type) {
    // Outside the story scene no reading is being finished, so there is no bonus.
    StorySceneManager* story = StorySceneManager::FindInstance();
    return story ? story->GetCurScriptBatchLikePoint(type) : 0;
}

}  // namespace hl
