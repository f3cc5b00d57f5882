// MovingStarController: fills its reusable grid with `count` star records when it starts.
// The grid is found among its object's children (its own object included) when it wakes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ReuseGrid.h"

namespace hl {

class MovingStarController : public ComponentT<MovingStarController> {
public:
    int count = 0;
    Ref<ReuseGrid> grid;

    ReuseGrid* Grid() const { return grid.get(); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace hl
