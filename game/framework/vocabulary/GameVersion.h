// The game's name, shown in the window title.
#pragma once

namespace hl {
const char* GameTitle();
}  // namespace hl
