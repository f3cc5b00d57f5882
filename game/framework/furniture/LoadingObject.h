// LoadingObject: the full-screen loading overlay. It shows only while a current scene exists
// that is not on its exception list; hiding always hides. The scene manager tells it each
// scene's controller as it becomes the current one.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class LoadingObject : public ComponentT<LoadingObject> {
public:
    void SetLoading(bool visible);
    bool IsShown() const { return m_Shown; }
    // The current scene's controller (it counts while it lives) and its scene.
    void SetCurScene(Component* controller, CommonDefine::eScene type);

    std::vector<CommonDefine::eScene> dontShowScene;
    Ref<GameObject> objRoot;

protected:
    void OnEnable() override { SetLoading(false); }

private:
    bool m_Shown = false;
    Ref<Component> m_CurScene;
    CommonDefine::eScene m_CurSceneType = CommonDefine::eScene::Scene_Base;
};

}  // namespace hl
