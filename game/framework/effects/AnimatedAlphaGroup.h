// AnimatedAlphaGroup: an animation drives `alpha`; after every frame's updates a changed value
// is written to the alpha of every listed widget.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace hl {

class AnimatedAlphaGroup : public ComponentT<AnimatedAlphaGroup> {
public:
    std::vector<Ref<Widget>> renders;
    float alpha = 1;
    float _lastAlpha = -1;

protected:
    void LateUpdate() override {
        if (renders.empty() || alpha == _lastAlpha) return;
        for (auto& r : renders)
            if (Widget* w = r.get()) w->color.a = alpha;
        _lastAlpha = alpha;
    }
};

}  // namespace hl
