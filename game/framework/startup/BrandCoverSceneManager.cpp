// BrandCoverSceneManager: the brand cover leads on to the intro.
#include "game/framework/startup/BrandCoverSceneManager.h"

namespace hl {

BrandCoverSceneManager::BrandCoverSceneManager() {
    RegisterMethod("OnChangeScene", &BrandCoverSceneManager::OnChangeScene);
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
