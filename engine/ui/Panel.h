// Panel: a drawing group. Panels are drawn in order of depth (higher on top, ties in tree
// order) and taps go to the top one first; a panel's alpha fades its whole subtree; a
// clipping panel shows (and takes taps) only inside its clip range. A panel below another
// panel starts a group of its own with its own depth, clipped by the outer clip too.
// Panels may be added at run time; the next frame picks them up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/anim/TweenTargets.h"

namespace hl {

class Panel : public ComponentT<Panel>, public IAlphaTarget {
public:
    int depth = 0;
    float alpha = 1;
    bool clipping = false;
    Vec2 clipCenter;  // local to the panel's object
    Vec2 clipSize;

    // The clip range as the clipping panels of the screens set it: centre and size.
    void SetClipRange(float centerX, float centerY, float width, float height) {
        clipping = true;
        clipCenter = {centerX, centerY};
        clipSize = {width, height};
    }
    // The clip range on the screen, in reference units.
    Rect WorldClip() const;

    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

}  // namespace hl
