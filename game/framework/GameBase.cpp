// GameBase: the root object's start-up and shutdown steps.
#include "game/framework/GameBase.h"

#include "engine/core/Engine.h"
#include "game/framework/RSceneManager.h"
#include "game/framework/TopBarManager.h"
#include "game/playerdata/DataManager.h"

namespace hl {

void GameBase::OnEnable() {
    if (BGGroup) BGGroup->SetActive(true);
    Engine::Current().DontDestroyOnLoad(gameObject());
    if (topBarManager) {
        if (topBarManager->topBarObj) topBarManager->topBarObj->SetActive(false);
        if (testPop) testPop->SetActive(isTestMode);
    }
    SetLanguage();
    SetLocalization();
}

void GameBase::OnDisable() {
    // Only as the app closes: the last time the game ran is kept for the next start.
    if (Engine::Current().IsShuttingDown() && dataManager) dataManager->WriteSaveDatas();
}

void GameBase::OnChangeScene(CommonDefine::eScene scene) {
    if (sceneManager) sceneManager->OnChangeScene(scene, false);
    if (BGGroup) BGGroup->SetActive(false);
}

void GameBase::SetLanguage() {}

void GameBase::SetLocalization() {}

}  // namespace hl
