// Scroll view ranges, positions and drags.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Panel.h"
#include "engine/ui/ReuseGrid.h"
#include "engine/ui/Widget.h"

namespace hl {

namespace {
void Grow(Rect& acc, bool& any, const Rect& r) {
    if (!any) {
        acc = r;
        any = true;
    } else {
        float x0 = std::min(acc.x, r.x), y0 = std::min(acc.y, r.y);
        float x1 = std::max(acc.x + acc.w, r.x + r.w), y1 = std::max(acc.y + acc.h, r.y + r.h);
        acc = {x0, y0, x1 - x0, y1 - y0};
    }
}

void CollectBounds(const GameObject& obj, Rect& acc, bool& any) {
    if (!obj.activeSelf()) return;
    // Content that knows its extent (a grid of reused cells) answers for its subtree.
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<const IContentBounds*>(c.get()); b && c->enabled()) {
            Rect r;
            if (b->ContentRect(r)) Grow(acc, any, r);
            return;
        }
    for (auto* w : obj.GetComponents<Widget>()) Grow(acc, any, w->WorldRect());
    for (auto& ch : obj.children()) CollectBounds(*ch, acc, any);
}
}  // namespace

GameObject* ScrollView::Content() const {
    if (GameObject* c = content.get()) return c;
    return gameObject() ? gameObject()->GetChild(0) : nullptr;
}

bool ScrollView::Range(float& start, float& end) const {
    GameObject* go = gameObject();
    GameObject* c = Content();
    if (!go || !c) return false;
    auto* panel = go->GetComponent<Panel>();
    if (!panel || !panel->clipping) return false;
    Rect view = panel->WorldClip();
    Rect bounds;
    bool any = false;
    CollectBounds(*c, bounds, any);
    if (!any) return false;
    Vec2 scale = go->WorldScale();
    bool vertical = movement == Movement::Vertical;
    float s = std::fabs(vertical ? scale.y : scale.x);
    if (s == 0) return false;
    float cur = vertical ? c->localPosition.y : c->localPosition.x;
    if (vertical) {
        start = cur + (view.y + view.h - (bounds.y + bounds.h)) / s;
        end = bounds.h <= view.h ? start : cur + (view.y - bounds.y) / s;
    } else {
        start = cur + (view.x - bounds.x) / s;
        end = bounds.w <= view.w ? start : cur + (view.x + view.w - (bounds.x + bounds.w)) / s;
    }
    return true;
}

float ScrollView::scrollPosition() const {
    float start = 0, end = 0;
    GameObject* c = Content();
    if (!Range(start, end) || start == end) return 0;
    float cur = movement == Movement::Vertical ? c->localPosition.y : c->localPosition.x;
    return (cur - start) / (end - start);
}

void ScrollView::SetScrollPosition(float position) {
    float start = 0, end = 0;
    if (!Range(start, end)) return;
    float v = Lerp(start, end, Clamp01(position));
    GameObject* c = Content();
    (movement == Movement::Vertical ? c->localPosition.y : c->localPosition.x) = v;
}

void ScrollView::MoveBy(Vec2 delta) {
    GameObject* go = gameObject();
    GameObject* c = Content();
    float start = 0, end = 0;
    if (!go || !c || !Range(start, end)) return;
    Vec2 scale = go->WorldScale();
    bool vertical = movement == Movement::Vertical;
    float s = std::fabs(vertical ? scale.y : scale.x);
    float& cur = vertical ? c->localPosition.y : c->localPosition.x;
    cur += (vertical ? delta.y : delta.x) / s;
    cur = std::clamp(cur, std::min(start, end), std::max(start, end));
}

void ScrollView::CenterOn(GameObject* child) {
    GameObject* go = gameObject();
    auto* panel = go ? go->GetComponent<Panel>() : nullptr;
    if (!child || !panel) return;
    Rect view = panel->WorldClip();
    Vec2 at = child->WorldPosition();
    Vec2 mid{view.x + view.w / 2, view.y + view.h / 2};
    MoveBy(mid - at);
}

}  // namespace hl
