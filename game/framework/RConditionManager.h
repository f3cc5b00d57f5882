// RConditionManager: the server-corrected clock (seam; filled by the clock work).
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hl {

class RConditionManager : public ComponentT<RConditionManager> {
public:
    // Now as date text. Until the clock work corrects it by the server, the device's time.
    std::string curServerTime() const;
};

}  // namespace hl
