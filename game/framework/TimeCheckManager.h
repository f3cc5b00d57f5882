// TimeCheckManager: deadlines on whole calendar days (seam; filled by the clock work).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class TimeCheckManager : public ComponentT<TimeCheckManager> {
public:

};

}  // namespace hl
