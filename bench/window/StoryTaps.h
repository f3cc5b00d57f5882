// The story taps' timing in a real window (story_taps.cpp).
#pragma once
#include "bench/window/WindowRun.h"

namespace hl::windowbench {

// Times each tap of the first two episodes from the click to its answer on `display`, each
// tree in turn for the options' rounds, and prints each tap's figures side by side; 0 when
// every episode was read to its end.
int TimeStoryTaps(const std::vector<Tree>& trees, const char* display);

}  // namespace hl::windowbench
