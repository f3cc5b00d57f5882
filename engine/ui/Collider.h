// Collider: a tap area. Taps hit the top live tap area under the pointer (by panel depth,
// then tree order); a switched-off collider (SetEnabled(false)) is not there at all, so the
// tap goes to whatever lies below it, or to nothing. Components of the hit object that
// implement ITapHandler hear the press, drags, release and click.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

class Collider : public ComponentT<Collider> {
public:
    Vec2 size;    // zero: the size of the widget on the same object
    Vec2 center;  // offset from the object's position

    // The tap area on the screen, in reference units.
    Rect WorldRect() const;
};

class ITapHandler {
public:
    virtual ~ITapHandler() = default;
    virtual void OnTapPress(Vec2 /*at*/) {}
    virtual void OnTapRelease(Vec2 /*at*/) {}
    // Pressed and released on the same tap area without scrolling a view in between.
    virtual void OnTapClick() {}
    // True when the handler takes drags itself (a slider); otherwise drags scroll the
    // nearest scroll view above the object.
    virtual bool WantsDrag() const { return false; }
    virtual void OnTapDrag(Vec2 /*delta*/, Vec2 /*at*/) {}
};

// A box over the screen: a popup, or a screen-sized panel that opens over the screen and
// closes again. A component on the box's object implements it; a burst of taps never reaches
// a box that came up under it (UISystem).
class ITapBox {
public:
    virtual ~ITapBox() = default;
};

}  // namespace hl
