// Panel clip ranges on the screen.
#include "engine/ui/Panel.h"

#include <cmath>

namespace hl {

// Scales the clip centre and size by the object's world scale; fabs keeps a mirrored object's
// width and height from turning negative.
Rect Panel::WorldClip() const {
    GameObject* go = gameObject();
    Vec2 pos = go ? go->WorldPosition() : Vec2{};
    Vec2 scale = go ? go->WorldScale() : Vec2{1, 1};
    Vec2 c = pos + clipCenter * scale;
    float w = clipSize.x * std::fabs(scale.x), h = clipSize.y * std::fabs(scale.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace hl
