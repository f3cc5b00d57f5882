// RSceneController: base of every scene's one controller. When it switches on it registers as
// the current scene, joins the back history, fades in, sets the top bar, then starts the
// scene's music.
//
// Rules: overrides of SceneEnable and SceneDisable call the base first. SceneDisable does not
// run while the app shuts down. The fields are scene data; m_CurScene must name the scene.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Step.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class RSceneController : public ComponentT<RSceneController> {
public:
    using eScene = CommonDefine::eScene;

    std::string sceneBGM;
    eScene m_CurScene = eScene::Scene_Base;
    eScene m_PrevScene = eScene::Scene_Base;
    eScene m_NextScene = eScene::Scene_Base;
    bool m_IsSaveBackScene = true;
    bool m_IsUseTopBar = true;
    bool m_IsUseFadeEffect = true;
    bool m_IsUseTopFreeCharge = true;

    virtual void SceneEnable();
    // Runs before a back step changes the scene; may clear the scene manager's isBackOK.
    virtual Step DoMenuallyBack();
    virtual void SceneDisable() {}

    void OnNextScene(bool _isDestroyPrevScene);
    void OnBackButton();

    eScene curSceneType() const { return m_CurScene; }
    eScene prevSceneType() const { return m_PrevScene; }
    eScene nextSceneType() const { return m_NextScene; }

protected:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace hl
