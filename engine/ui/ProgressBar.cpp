// Progress bar fill and slider values.
#include "engine/ui/ProgressBar.h"

#include "engine/core/GameObject.h"

namespace hl {

// Stores a clamped value and resizes the foreground around a fixed left edge; the slider turns
// pointer positions into such values and moves its thumb to match.
bool ProgressBar::SetValue(float v) {
    v = Clamp01(v);
    bool changed = v != m_Value;
    m_Value = v;
    Refresh();
    return changed;
}

void ProgressBar::Refresh() {
    Widget* fg = foreground.get();
    if (!fg || !fg->gameObject()) return;
    GameObject* fo = fg->gameObject();
    // Measured once, while m_FullWidth is still negative; a later measurement would take the
    // already shortened width as full.
    if (m_FullWidth < 0) {
        m_FullWidth = fg->width();
        m_Left = fo->localPosition.x - m_FullWidth / 2;
    }
    float w = m_FullWidth * m_Value;
    fg->SetWidth(w);
    // The position is the centre: full width 200 at x 0 gives left -100, so value 0.25 is 50 wide
    // at x -75.
    fo->localPosition.x = m_Left + w / 2;
}

void Slider::SetValueNotify(float v) {
    if (SetValue(v) && onChange) onChange(m_Value);
    GameObject* t = thumb.get();
    auto* c = gameObject() ? gameObject()->GetComponent<Collider>() : nullptr;
    if (!t || !c) return;
    float w = c->size.x;
    if (w == 0)
        if (auto* wd = gameObject()->GetComponent<Widget>()) w = wd->width();
    t->localPosition.x = c->center.x + (m_Value - 0.5f) * w;
}

void Slider::FromPointer(Vec2 at) {
    auto* c = gameObject() ? gameObject()->GetComponent<Collider>() : nullptr;
    if (!c) return;
    Rect r = c->WorldRect();
    if (r.w <= 0) return;
    SetValueNotify((at.x - r.x) / r.w);
}

}  // namespace hl
