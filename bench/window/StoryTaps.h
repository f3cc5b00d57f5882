// The story taps' timing in a real window (story_taps.cpp).
#pragma once
#include "bench/window/WindowRun.h"

namespace hl::windowbench {

// Times each tap of the first two episodes from the click to the pixels on `display`; 0 when
// every episode was read to its end.
int TimeStoryTaps(const Options& o, const LocalServer& server, const char* display);

}  // namespace hl::windowbench
