// MovingStarUnit: one star cell of the moving-star grid; its colour is set by the screen.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace hl {

class MovingStarUnit : public ComponentT<MovingStarUnit> {
public:
    Ref<Sprite> star;

    void SetStarColor(Color color) {
        if (Sprite* s = star.get()) s->color = color;
    }
};

}  // namespace hl
