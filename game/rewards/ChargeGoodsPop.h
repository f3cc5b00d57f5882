// ChargeGoodsPop: the currency shop popup (seam until the shop lands): the tab it opens on,
// and switching the open popup to another tab.
#pragma once
#include "engine/core/Component.h"
#include "game/framework/CommonDefine.h"

namespace hl {

class ChargeGoodsPop : public ComponentT<ChargeGoodsPop> {
public:
    using eChargeType = CommonDefine::eChargeType;

    eChargeType selectChargeType = eChargeType::package;

    // Shows the tab of that type; the popup stays open.
    virtual void SetActive(eChargeType chargeType) { selectChargeType = chargeType; }
};

}  // namespace hl
