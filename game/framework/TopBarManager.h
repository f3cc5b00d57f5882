// TopBarManager: the global top bar. For now its visibility flags and its scene check; the
// bar's buttons and currency display come with the screen-furniture work.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class TopBarManager : public ComponentT<TopBarManager> {
public:
    void SetTopBarGroup(bool visible, bool useGoods);
    // Shown only while the house-ad list is loaded.
    void SetFreeChargeGroup(bool visible);

    Ref<GameObject> topBarObj;
    bool isTopBarVisible = false;
    bool isGoodsVisible = false;
    bool isFreeChargeVisible = false;

protected:
    void OnEnable() override;

private:
    bool m_AddedSceneCheck = false;
};

}  // namespace hl
