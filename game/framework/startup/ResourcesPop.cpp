// ResourcesPop: the download offer's two buttons.
#include "game/framework/startup/ResourcesPop.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"

namespace hl {

// Connects the offer's buttons by name: OK requests the download scene, if there is a scene
// manager, and then closes the popup, while No just closes it.
ResourcesPop::ResourcesPop() {
    RegisterMethod("OnOkBtn", &ResourcesPop::OnOkBtn);
    RegisterMethod("OnNoBtn", &ResourcesPop::OnNoBtn);
}

void ResourcesPop::OnOkBtn() {
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_ResourceDown, true);
    OnClosePopup();
}

void ResourcesPop::OnNoBtn() { OnClosePopup(); }

}  // namespace hl
