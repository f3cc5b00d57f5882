// BrandCoverSceneManager: the brand cover leads on to the intro.
#include "game/framework/startup/BrandCoverSceneManager.h"

#include <algorithm>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"

namespace hl {

BrandCoverSceneManager::BrandCoverSceneManager() {
    RegisterMethod("OnChangeScene", &BrandCoverSceneManager::OnChangeScene);
}

void BrandCoverSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    // A back key pressed on the permission screen left it in the history; going back to it
    // would ask again for what was answered.
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        std::erase(root->sceneManager->backSceneList, eScene::Scene_Permission);
}

void BrandCoverSceneManager::OnChangeScene() { OnNextScene(true); }

BrandAniController::BrandAniController() { RegisterMethod("OnEndAni", &BrandAniController::OnEndAni); }

void BrandAniController::Start() { StartStep(PlayAni()); }

Step BrandAniController::PlayAni() {
    co_await WaitSeconds{aniSeconds};
    OnEndAni();
}

void BrandAniController::OnEndAni() {
    if (sceneMng) sceneMng->OnChangeScene();
}

}  // namespace hl
