// RConditionManager: the server-corrected clock (seam; filled by the clock work).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class RConditionManager : public ComponentT<RConditionManager> {
public:

};

}  // namespace hl
