// The taps of the hub's popups and of the date screen, timed in a real window (hub_taps.cpp).
#pragma once
#include "bench/window/WindowRun.h"

namespace hl::windowbench {

// Times each tap that opens, changes or closes a popup of the hub, then each tap of the date
// screen (only one of the two when the options' hubTaps says "popups" or "dates"), from the
// click to the pixels on `display`, each tree in turn for the options' rounds, and prints each
// tap's figures side by side; 0 when every tap showed its change.
int TimeHubTaps(const std::vector<Tree>& trees, const char* display);

}  // namespace hl::windowbench
