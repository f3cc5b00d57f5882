// ScenePopupManager: the start popups of a scene.
#include "game/framework/screens/ScenePopupManager.h"

namespace hl {

void ScenePopupManager::Start() {
    for (auto& popup : m_CurScenePopup) {
        if (!popup) continue;
        popup->isAutoOpen = true;
        if (popup->isStartPopup) popup->PopupConditionCheck();
    }
}

}  // namespace hl
