// The first download's timing in the real program, beside the tree before (download_rounds.cpp).
#pragma once
#include "bench/window/WindowRun.h"

namespace hl::windowbench {

// Times the first download of every bundle o.downloadRounds times, this tree (as it is, and with
// four workers) and the tree o.before* names in turn; 0 when every round ended.
int TimeDownloads(const Options& o);

}  // namespace hl::windowbench
