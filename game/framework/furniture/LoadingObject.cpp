// LoadingObject: the overlay's visibility rule.
#include "game/framework/furniture/LoadingObject.h"

#include <algorithm>


namespace hl {

// Only records the scene that SetLoading checks against its exception list; an overlay already
// showing keeps its state until SetLoading is called again.
void LoadingObject::SetCurScene(Component* controller, CommonDefine::eScene type) {
    m_CurScene = controller;
    m_CurSceneType = type;
}

void LoadingObject::SetLoading(bool visible) {
    const bool allowed =
        m_CurScene && std::find(dontShowScene.begin(), dontShowScene.end(), m_CurSceneType) == dontShowScene.end();
    m_Shown = visible && allowed;
    if (objRoot) objRoot->SetActive(m_Shown);
}

}  // namespace hl
