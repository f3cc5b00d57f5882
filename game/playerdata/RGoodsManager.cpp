#include "game/playerdata/RGoodsManager.h"

namespace hl {

}  // namespace hl
