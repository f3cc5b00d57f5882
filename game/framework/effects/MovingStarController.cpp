// Star records for the moving-star grid.
#include "game/framework/effects/MovingStarController.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/framework/vocabulary/ItemCellData.h"

namespace hl {

void MovingStarController::Awake() {
    if (GameObject* go = gameObject()) grid = go->GetComponentInChildren<ReuseGrid>(true);
}

void MovingStarController::Start() {
    ReuseGrid* g = grid.get();
    if (!g) return;
    // One refresh for all records, not one per record.
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_unique<ItemCellData>();
        cell->SetIndex(i);
        cell->ImgName = "name:" + std::to_string(i);
        g->AddItem(std::move(cell), false);
    }
    g->RefreshAllCells();
}

}  // namespace hl
