// RBackManager: the back key. For now: the escape event, then one scene back when no layer
// is open; closing popups and layers comes with the layer and popup work.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class RBackManager : public ComponentT<RBackManager> {
public:
    void GoBackPage();

protected:
    void Update() override;
};

}  // namespace hl
