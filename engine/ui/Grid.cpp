// Grid layout.
#include "engine/ui/Grid.h"

#include <algorithm>

namespace hl {

void Grid::Reposition() {
    GameObject* go = gameObject();
    if (!go) return;
    std::vector<GameObject*> cells;
    for (auto& ch : go->children())
        if (!hideInactive || ch->activeSelf()) cells.push_back(ch.get());
    // Without cells perLine would be 0, and the division below would fail.
    if (cells.empty()) return;
    int n = static_cast<int>(cells.size());
    int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounded up: 7 cells at 3 per line make 3 lines.
    int lines = (n + perLine - 1) / perLine;
    int cols = arrangement == Arrangement::Horizontal ? perLine : lines;
    int rows = arrangement == Arrangement::Horizontal ? lines : perLine;
    for (int i = 0; i < n; ++i) {
        int along = i % perLine, line = i / perLine;
        int col = arrangement == Arrangement::Horizontal ? along : line;
        int row = arrangement == Arrangement::Horizontal ? line : along;
        // Centres the whole block, with row 0 at the largest y. Three columns 200 wide sit at
        // -200, 0 and 200; two rows 200 high at 100 and -100.
        cells[i]->localPosition = {(col - (cols - 1) / 2.f) * cellWidth, ((rows - 1) / 2.f - row) * cellHeight};
    }
}

}  // namespace hl
