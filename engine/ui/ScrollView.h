// ScrollView: a view that scrolls its content (the object `content`, a child of the view,
// by default its first child) along one axis by drags. The view's area is the clip range of
// the panel on the same object. The position runs from 0 (content's top, or left edge, at
// the view's) to 1 (its bottom, or right edge, at the view's); content that fits the view
// stays at 0. Drags that start on any tap area inside the view scroll it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Collider.h"

namespace hl {

class ScrollView : public ComponentT<ScrollView>, public ITapHandler {
public:
    enum class Movement { Vertical, Horizontal };
    Movement movement = Movement::Vertical;
    Ref<GameObject> content;

    float scrollPosition() const;
    void SetScrollPosition(float position);
    void ResetPosition() { SetScrollPosition(0); }
    // Moves the content so that the child's centre is at the view's centre, as far as the
    // content reaches.
    void CenterOn(GameObject* child);
    // Moves the content by a distance in reference units along the axis, within its range.
    void MoveBy(Vec2 delta);

    bool WantsDrag() const override { return true; }
    void OnTapDrag(Vec2 delta, Vec2 /*at*/) override { MoveBy(delta); }

private:
    GameObject* Content() const;
    // The content's local coordinate along the axis at positions 0 and 1.
    bool Range(float& start, float& end) const;
};

}  // namespace hl
