// Tap area rectangles.
#include "engine/ui/Collider.h"

#include <cmath>

#include "engine/ui/Widget.h"

namespace hl {

Rect Collider::WorldRect() const {
    GameObject* go = gameObject();
    if (!go) return {};
    Vec2 sz = size;
    // Only when both sides are zero does the widget's size stand in.
    if (sz.x == 0 && sz.y == 0) {
        if (auto* w = go->GetComponent<Widget>()) sz = {w->width(), w->height()};
    }
    Vec2 scale = go->WorldScale();
    Vec2 c = go->WorldPosition() + center * scale;
    // A mirrored object has a negative scale; the absolute value keeps the rectangle's sides
    // positive.
    float w = sz.x * std::fabs(scale.x), h = sz.y * std::fabs(scale.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace hl
