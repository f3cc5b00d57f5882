// GameBase: the root object's start-up and shutdown steps.
#include "game/framework/root/GameBase.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"
#include "game/framework/vocabulary/Global_Base.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/services/SaveStore.h"

namespace hl {

void GameBase::OnEnable() {
    if (BGGroup) BGGroup->SetActive(true);
    Engine::Current().DontDestroyOnLoad(gameObject());
    // The screen never dims while the game runs.
    if (Device* device = Engine::Current().GetService<Device>()) device->KeepScreenAwake(true);
    if (topBarManager) {
        if (topBarManager->m_TopBarObj) topBarManager->m_TopBarObj->SetActive(false);
        if (testPop) testPop->SetActive(isTestMode);
    }
    SetLanguage();
    SetLocalization();
}

void GameBase::OnDisable() {
    // Only as the app closes: the last time the game ran is kept for the next start.
    if (SaveStore* store = FindSaveStore(); store && Engine::Current().IsShuttingDown()) store->WriteSaveDatas();
}

void GameBase::OnChangeScene(CommonDefine::eScene scene) {
    if (sceneManager) sceneManager->OnChangeScene(scene, false);
    if (BGGroup) BGGroup->SetActive(false);
}

void GameBase::SetLanguage() {
    Engine& engine = Engine::Current();
    SystemLanguage device = SystemLanguageFromCode(Device(engine).Language());
    m_Lang = SystemLanguageName(Global_Base::SetLanguage(device));
}

void GameBase::SetLocalization() { Global_Base::SetLocalization(Engine::Current(), SystemLanguageFromName(m_Lang)); }

}  // namespace hl
