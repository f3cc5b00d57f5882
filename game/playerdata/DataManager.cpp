#include "game/playerdata/DataManager.h"

namespace hl {
void DataManager::WriteSaveDatas() {}
}  // namespace hl
