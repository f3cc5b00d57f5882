#include "game/framework/TimeCheckManager.h"

namespace hl {

}  // namespace hl
