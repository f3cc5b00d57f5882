// TopBarManager: visibility, the buttons and the check after every scene load.
#include "game/framework/furniture/TopBarManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/PlayerProgress.h"

namespace hl {

// Binds the charge buttons' method names to handlers that end in one of two places: the
// free-charge handlers pass a number to the ad facade, and the shop handlers pass a tab to the
// player progress. Visibility runs separately, through setters that store a flag and switch the
// matching object if it is set.
TopBarManager::TopBarManager() {
    RegisterMethod("OnTNK", &TopBarManager::OnTNK);
    RegisterMethod("OnAdPop", &TopBarManager::OnAdPop);
    RegisterMethod("OnNAS", &TopBarManager::OnNAS);
    RegisterMethod("OnTapJoy", &TopBarManager::OnTapJoy);
    RegisterMethod("OnGoldChargeBtn", &TopBarManager::OnGoldChargeBtn);
    RegisterMethod("OnGotyaChargeBtn", &TopBarManager::OnGotyaChargeBtn);
}

void TopBarManager::SetRootTopBarGroup(bool visible, bool useGoods) {
    if (GameBase* root = GameBase::FindInstance(); root && root->topBarManager)
        root->topBarManager->SetTopBarGroup(visible, useGoods);
}

void TopBarManager::SetTopBarGroup(bool visible, bool useGoods) {
    // The flags are stored even when the objects are not set, so they tell what was last asked
    // for.
    isTopBarVisible = visible;
    isGoodsVisible = useGoods;
    if (m_TopBarObj) m_TopBarObj->SetActive(visible);
    if (goodsObj) goodsObj->SetActive(useGoods);
}

void TopBarManager::SetFreeChargeGroup(bool visible) {
    AdFacade* ads = FindAdFacade();
    // Holds the outcome, not the request: asking for true while isUseKavoAd() is false, or with no
    // ad facade, stores false and hides the group.
    isFreeChargeVisible = visible && ads && ads->isUseKavoAd();
    if (freeChargeObj) freeChargeObj->SetActive(isFreeChargeVisible);
}

void TopBarManager::FreeCharge(int type) {
    if (AdFacade* ads = FindAdFacade()) ads->FreeCharge(type);
}

// The numbers 0 to 3 select the provider in AdFacade::FreeCharge, so they must stay in step with
// it.
void TopBarManager::OnTNK() { FreeCharge(0); }
void TopBarManager::OnAdPop() { FreeCharge(1); }
void TopBarManager::OnNAS() { FreeCharge(2); }
void TopBarManager::OnTapJoy() { FreeCharge(3); }

// The gold button opens the shop on its package tab, not on the gold one.
void TopBarManager::OnGoldChargeBtn() { OpenShop(CommonDefine::eChargeType::package); }
void TopBarManager::OnGotyaChargeBtn() { OpenShop(CommonDefine::eChargeType::gotya); }

void TopBarManager::OpenShop(CommonDefine::eChargeType tab) {
    if (PlayerProgress* progress = FindPlayerProgress()) progress->OpenChargeGoods(tab);
}

void TopBarManager::SceneCheck() {
    Scene* scene = Engine::Current().ActiveScene();
    // With no active scene the name is empty, which differs from "Scene_Record", so the label is
    // switched on.
    std::string name = scene ? scene->name() : std::string();
    Log::Info("Current SceneName :" + name);
    if (m_Inapp_Label) m_Inapp_Label->gameObject()->SetActive(name != "Scene_Record");
}

void TopBarManager::OnEnable() {
    // Hidden as the root starts; a scene's controller shows it.
    if (m_TopBarObj) m_TopBarObj->SetActive(false);
}

}  // namespace hl
