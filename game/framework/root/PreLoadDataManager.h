// PreLoadDataManager: a component of the root object with no behaviour of its own.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class PreLoadDataManager : public ComponentT<PreLoadDataManager> {};

}  // namespace hl
