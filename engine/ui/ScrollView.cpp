// Scroll view ranges, positions and drags.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace hl {

// Scrolls by moving the content object's local position along one axis. Range works out, from the
// panel's clip and the content's present bounds, the local coordinates that stand for positions 0
// and 1; reading, setting and dragging all go through it, so the limits follow content that
// changes size. Without a clipping panel on the same object there is no range and nothing moves.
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
    if (!WidgetBounds(*c, bounds)) return false;
    Vec2 scale = go->WorldScale();
    bool vertical = movement == Movement::Vertical;
    float s = std::fabs(vertical ? scale.y : scale.x);
    if (s == 0) return false;
    float cur = vertical ? c->localPosition.y : c->localPosition.x;
    if (vertical) {
        // World distances are divided by the scale to become local ones. With scale 1, cur 0, a
        // view from y -100 to 100 and content from -300 to 100, start is 0 and end is 200.
        start = cur + (view.y + view.h - (bounds.y + bounds.h)) / s;
        // Content that fits gets end equal to start, which pins it there.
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
    // Equal ends would make the division below divide by zero.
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
    // Vertical scrolling has end above start, horizontal has it below, and std::clamp needs its
    // lower bound first.
    cur = std::clamp(cur, std::min(start, end), std::max(start, end));
}

void ScrollView::CenterOn(GameObject* child) {
    GameObject* go = gameObject();
    auto* panel = go ? go->GetComponent<Panel>() : nullptr;
    if (!child || !panel) return;
    Rect view = panel->WorldClip();
    Vec2 at = child->WorldPosition();
    Vec2 mid{view.x + view.w / 2, view.y + view.h / 2};
    // MoveBy uses only the part along the axis and clamps it, so a child near either end may stay
    // off centre.
    MoveBy(mid - at);
}

}  // namespace hl
