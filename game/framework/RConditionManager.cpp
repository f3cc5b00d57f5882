#include "game/framework/RConditionManager.h"

namespace hl {

}  // namespace hl
