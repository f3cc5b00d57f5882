// RSceneManager: the change, unload, load and back steps.
#include "game/framework/screens/RSceneManager.h"

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/services/AdFacade.h"

namespace hl {

void RSceneManager::Awake() {
    Engine::Current().AddSceneLoadedCallback([token = Token(), this](Scene&) {
        if (token.expired()) return;
        GameBase* root = GameBase::FindInstance();
        if (root && root->topBarManager) root->topBarManager->SceneCheck();
        auto actions = ChangeSceneAction;  // a handler may add another
        for (auto& action : actions)
            if (action) action();
    });
}

void RSceneManager::SetCurScene(RSceneController* controller) {
    curScene = controller;
    if (controller) m_CurSceneType = controller->curSceneType();
    GameBase* root = GameBase::FindInstance();
    if (root && root->loadingObj) root->loadingObj->SetCurScene(controller, m_CurSceneType);
}

bool RSceneManager::OnChangeScene(eScene target, bool _isDestroyPrevScene) {
    if (IsChanging()) return false;
    StartStep(ChangeStep(target, _isDestroyPrevScene));
    return true;
}

void RSceneManager::OnFirstChangeScene(eScene target) {
    OnChangeScene(target, false);
    GameBase* root = GameBase::FindInstance();
    if (root && root->BGGroup) root->BGGroup->SetActive(false);
}

Step RSceneManager::ChangeStep(eScene target, bool unloadFirst) {
    isChange = true;
    GameBase* root = GameBase::FindInstance();
    if (root && root->layerManager) root->layerManager->ClearLayer();
    if (unloadFirst) co_await UnloadStep();
    StartStep(LoadStep(std::string(EnumName(target))));
    isChange = false;
}

Step RSceneManager::UnloadStep() {
    Engine& engine = Engine::Current();
    std::string name(EnumName(m_CurSceneType));
    // A scene that skips the common start (the prologue's launcher) leaves the scene before it
    // as the current one, already replaced by the load: there is nothing to unload.
    if (engine.Find(name)) engine.UnloadScene(name);
    if (!curScene) co_return;
    co_await EndOfFrame{};
    while (engine.Find(name)) co_await EndOfFrame{};
}

Step RSceneManager::LoadStep(std::string sceneName) {
    Engine& engine = Engine::Current();
    auto op = engine.LoadScene(sceneName);
    m_PendingLoad = op;
    GameBase* root = GameBase::FindInstance();
    // The title scene shows the icon strip itself.
    if (AdFacade* ads = FindAdFacade(); ads && sceneName != "Scene_Main") ads->iconAdView(false);
    if (root && root->loadingObj) root->loadingObj->SetLoading(true);
    while (!op->isDone) co_await EndOfFrame{};
    root = GameBase::FindInstance();
    if (root && root->loadingObj) root->loadingObj->SetLoading(false);
}

void RSceneManager::AddBackScene(RSceneController* controller) {
    if (!controller) return;
    if (!backSceneList.empty() && backSceneList.back() == controller->curSceneType()) return;
    backSceneList.push_back(controller->curSceneType());
}

void RSceneManager::GoPrevScene() {
    isBackOK = true;
    StartStep(BackStep());
}

Step RSceneManager::BackStep() {
    for (;;) {
        if (RSceneController* cur = curScene.get()) {
            StepHandle asked = cur->StartStep(cur->DoMenuallyBack());
            co_await WaitStep{asked};
        } else {
            co_await NextFrame{};
        }
        if (!isBackOK) co_return;
        if (backSceneList.empty()) {
            // Re-seeded with the scene shown now; the exit popup asks whether to quit.
            backSceneList.push_back(m_CurSceneType);
            if (AdFacade* ads = FindAdFacade()) ads->ShowADEnd();
            co_return;
        }
        if (backSceneList.back() == m_CurSceneType) {
            backSceneList.pop_back();
            continue;
        }
        // Only an accepted change uses up its entry, so a dropped one can be retried.
        if (OnChangeScene(backSceneList.back(), false)) backSceneList.pop_back();
        co_return;
    }
}

}  // namespace hl
