// The game's name and version, shown in logs and the window title.
#include "game/framework/vocabulary/GameVersion.h"

namespace hl {
const char* GameTitle() { return "Heartline"; }
}  // namespace hl
