// AdScrollReport: tells the house-ad library where a scroll view of its icons stands, each
// time the position changes, as the normalized position the library pages by (x from 0 at the
// left to 1 at the right end, y from 1 at the top to 0 at the bottom end).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hl {

class AdScrollReport : public ComponentT<AdScrollReport> {
public:
    // The position as the library reads it, for the view on this object.
    Vec2 Position() const;

protected:
    void LateUpdate() override;

private:
    float m_Last = 0;
};

}  // namespace hl
