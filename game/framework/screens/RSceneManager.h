// RSceneManager: changes scenes by eScene name and keeps the back history the back key walks.
//
// Rules:
// - A change request is dropped only while an unload-first change waits for the old scene
//   to go; a request without the unload flag is always accepted and starts its own load.
// - The history holds eScene values, oldest first, never the same scene twice in a row. A
//   back step takes its entry off only when the change it asks for was accepted.
// - The steps belong to this component (on the root object, alive for the whole run).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Step.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class RSceneController;

class RSceneManager : public ComponentT<RSceneManager> {
public:
    using eScene = CommonDefine::eScene;

    // The controller shown now; empty once its scene's objects are gone.
    Ref<RSceneController> curScene;
    std::vector<eScene> backSceneList;
    // Run after every scene load, in the order added, after the top bar's check.
    std::vector<std::function<void()>> ChangeSceneAction{[] {}};
    bool isBackOK = true;
    bool isChange = false;

    // False when the request was dropped: a change is unloading first (isChange) or its load
    // has not finished yet, so two taps in one frame load the scene once.
    bool OnChangeScene(eScene target, bool _isDestroyPrevScene);
    // The app's first scene change (no unload first); hides the root's start-up background.
    void OnFirstChangeScene(eScene target);
    // A change is unloading or loading; a request now is dropped.
    bool IsChanging() const { return isChange || (m_PendingLoad && !m_PendingLoad->isDone); }
    void GoPrevScene();
    void AddBackScene(RSceneController* controller);

    // Called by a controller when it switches on.
    void SetCurScene(RSceneController* controller);
    // The scene of the current controller, known even after its objects are gone.
    eScene curSceneType() const { return m_CurSceneType; }

protected:
    void Awake() override;

private:
    Step ChangeStep(eScene target, bool unloadFirst);
    Step UnloadStep();
    Step LoadStep(std::string sceneName);
    Step BackStep();

    eScene m_CurSceneType = eScene::Scene_Base;
    std::shared_ptr<SceneOperation> m_PendingLoad;
};

}  // namespace hl
