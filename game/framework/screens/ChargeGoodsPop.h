// ChargeGoodsPop: the currency shop popup as the goods manager opens it: the tab it opens on,
// and switching the open popup to another tab. The shop's own contents derive from it.
#pragma once
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class ChargeGoodsPop : public ComponentT<ChargeGoodsPop, RPopupController> {
public:
    using eChargeType = CommonDefine::eChargeType;

    eChargeType selectChargeType = eChargeType::package;

    // Shows the tab of that type; the popup stays open.
    virtual void SetActive(eChargeType chargeType) { selectChargeType = chargeType; }
};

}  // namespace hl
