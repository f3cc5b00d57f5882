// RGoodsManager: the four currencies (seam; filled by the save-store work).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class RGoodsManager : public ComponentT<RGoodsManager> {
public:

};

}  // namespace hl
