// TimeCheckManager: deadlines on whole calendar days (seam; filled by the clock work).
#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "game/framework/DateText.h"

namespace hl {

class TimeCheckManager : public ComponentT<TimeCheckManager> {
public:
    // Set by the test scene; no deadline reads it.
    LocalTime testDateTime = MinDateTime();
};

}  // namespace hl
