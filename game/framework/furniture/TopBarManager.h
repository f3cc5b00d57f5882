// TopBarManager: the global top bar with the back button, the currency display and the
// charge buttons, kept on the root object. It is hidden as the root switches on; each scene
// controller sets it when it switches on; after every scene load the scene manager has it
// write the scene's name to the log and hide m_Inapp_Label in the record scene.
//
// Rules: the bar's objects are scene data of the first scene; its charge buttons call the
// methods below by name on the manager's object, and its back button "OnBackPage" on the same
// object reaches the back manager. The bar drives no screen: the screens drive it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class TopBarManager : public ComponentT<TopBarManager> {
public:
    Ref<GameObject> m_TopBarObj;
    Ref<GameObject> goodsObj;
    Ref<GameObject> freeChargeObj;
    Ref<Label> m_Inapp_Label;

    bool isTopBarVisible = false;
    bool isGoodsVisible = false;
    bool isFreeChargeVisible = false;

    TopBarManager();

    void SetTopBarGroup(bool visible, bool useGoods);
    // The root's top bar, from any screen; nothing while there is no root or bar.
    static void SetRootTopBarGroup(bool visible, bool useGoods);
    // Shown only while the house-ad library has its ad list.
    void SetFreeChargeGroup(bool visible);

    // After every scene load.
    void SceneCheck();

    void OnTNK();
    void OnAdPop();
    void OnNAS();
    void OnTapJoy();
    void OnGoldChargeBtn();
    void OnGotyaChargeBtn();

protected:
    void OnEnable() override;

private:
    void FreeCharge(int type);
    void OpenShop(CommonDefine::eChargeType tab);
};

}  // namespace hl
