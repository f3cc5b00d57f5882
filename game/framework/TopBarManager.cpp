// TopBarManager: visibility and the check after every scene load.
#include "game/framework/TopBarManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/GameBase.h"
#include "game/framework/RSceneManager.h"

namespace hl {

void TopBarManager::SetTopBarGroup(bool visible, bool useGoods) {
    isTopBarVisible = visible;
    isGoodsVisible = useGoods;
    if (topBarObj) topBarObj->SetActive(visible);
}

void TopBarManager::SetFreeChargeGroup(bool visible) {
    KavoADLib* lib = KavoADLib::Instance();
    isFreeChargeVisible = visible && lib && lib->isUseKavoAd();
}

void TopBarManager::OnEnable() {
    GameBase* root = GameBase::FindInstance();
    if (m_AddedSceneCheck || !root || !root->sceneManager) return;
    m_AddedSceneCheck = true;  // once for the whole run, even if switched on again
    root->sceneManager->ChangeSceneAction.push_back([token = Token()] {
        if (token.expired()) return;
        Scene* scene = Engine::Current().ActiveScene();
        Log::Info("Current SceneName :" + (scene ? scene->name() : std::string()));
    });
}

}  // namespace hl
