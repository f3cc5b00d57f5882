// ScenePopupManager: offers a scene's start popups (attendance, packages, events) through the
// popup queue before the scene's first frame, in the order of m_CurScenePopup; each popup
// whose own test passes is queued, so the first opens and each close opens the next.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class ScenePopupManager : public ComponentT<ScenePopupManager> {
public:
    std::vector<Ref<RPopupController>> m_CurScenePopup;

protected:
    void Start() override;
};

}  // namespace hl
