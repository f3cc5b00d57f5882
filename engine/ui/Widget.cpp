// Widget rectangles and adding draw commands.
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace hl {

// The context's alpha multiplies the command's own, so 0.5 under 0.5 is stored as 0.25; commands
// left with no alpha, no area or no overlap with the clip are dropped.
void DrawContext::Add(DrawCommand c) const {
    c.color.a *= alpha;
    if (c.color.a <= 0.f || c.dest.w <= 0.f || c.dest.h <= 0.f) return;
    if (clipped) {
        Rect overlap = Intersect(c.dest, clip);
        if (overlap.w <= 0 || overlap.h <= 0) return;
        c.clipped = true;
        // The overlap only decides the drop; dest stays whole.
        c.clip = clip;
    }
    out->push_back(std::move(c));
}

Rect Widget::WorldRect() const {
    GameObject* go = gameObject();
    Vec2 centre, scale{1, 1};
    if (go) go->WorldTransform(centre, scale);
    // A mirrored object (negative scale) keeps a positive size, else Add would drop it: width 100
    // at scale -2 gives 200.
    float w = width() * std::fabs(scale.x), h = height() * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

namespace {
// An object switched off hides its whole subtree; any says whether acc holds a rectangle yet.
void CollectBounds(const GameObject& obj, Rect& acc, bool& any) {
    if (!obj.activeSelf()) return;
    for (auto* w : obj.GetComponents<Widget>()) {
        Rect r = w->WorldRect();
        if (!any) {
            acc = r;
            any = true;
        } else {
            float x0 = std::min(acc.x, r.x), y0 = std::min(acc.y, r.y);
            float x1 = std::max(acc.x + acc.w, r.x + r.w), y1 = std::max(acc.y + acc.h, r.y + r.h);
            acc = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    for (auto& ch : obj.children()) CollectBounds(*ch, acc, any);
}
}  // namespace

// When this returns false, bounds is left as it was.
bool WidgetBounds(const GameObject& obj, Rect& bounds) {
    bool any = false;
    CollectBounds(obj, bounds, any);
    return any;
}

void AppendPicture(const DrawContext& ctx, const Widget& w, const PicturePtr& picture) {
    if (!picture) return;
    DrawCommand c;
    c.picture = picture;
    c.dest = w.WorldRect();
    // Only the widget's own alpha goes in here; Add applies the parents' fade.
    c.color = w.color;
    c.flipY = w.flipRows;
    ctx.Add(std::move(c));
}

}  // namespace hl
