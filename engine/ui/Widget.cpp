// Widget rectangles and adding draw commands.
#include "engine/ui/Widget.h"

#include <cmath>

namespace hl {

void DrawContext::Add(DrawCommand c) const {
    c.color.a *= alpha;
    if (c.color.a <= 0.f || c.dest.w <= 0.f || c.dest.h <= 0.f) return;
    if (clipped) {
        Rect overlap = Intersect(c.dest, clip);
        if (overlap.w <= 0 || overlap.h <= 0) return;
        c.clipped = true;
        c.clip = clip;
    }
    out->push_back(std::move(c));
}

Rect Widget::WorldRect() const {
    GameObject* go = gameObject();
    Vec2 centre = go ? go->WorldPosition() : Vec2{};
    Vec2 scale = go ? go->WorldScale() : Vec2{1, 1};
    float w = width() * std::fabs(scale.x), h = height() * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void AppendPicture(const DrawContext& ctx, const Widget& w, const PicturePtr& picture) {
    if (!picture) return;
    DrawCommand c;
    c.picture = picture;
    c.dest = w.WorldRect();
    c.color = w.color;
    c.flipY = w.flipRows;
    ctx.Add(std::move(c));
}

}  // namespace hl
