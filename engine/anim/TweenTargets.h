// What colour and alpha tweens drive: a widget or panel implements these, so a tween on an
// object finds its target with dynamic_cast, whatever kind of widget it is.
#pragma once
#include "engine/core/Math.h"

namespace hl {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color c) = 0;
};

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float a) = 0;
};

}  // namespace hl
