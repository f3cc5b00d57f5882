// LoadingObject: the overlay's visibility rule.
#include "game/framework/furniture/LoadingObject.h"

#include <algorithm>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"

namespace hl {

void LoadingObject::SetLoading(bool visible) {
    bool allowed = false;
    if (visible) {
        GameBase* root = GameBase::FindInstance();
        RSceneController* cur = (root && root->sceneManager) ? root->sceneManager->curScene.get() : nullptr;
        allowed = cur && std::find(dontShowScene.begin(), dontShowScene.end(), cur->curSceneType()) == dontShowScene.end();
    }
    m_Shown = visible && allowed;
    if (objRoot) objRoot->SetActive(m_Shown);
}

}  // namespace hl
