// RBackManager: the back key. Each frame in which Escape is released it runs the back action,
// which the top bar's and the scenes' back buttons run too: raise EVENT_ESCAPE, then (unless
// blocked by isDontUseESC) close the front popup, else step back one layer, else one scene.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class RBackManager : public ComponentT<RBackManager> {
public:
    // Answers "OnBackPage", the top bar's back button, on the root object.
    RBackManager();

    // Set while a screen must not be left (a gacha draw, the invite-ticket popup).
    bool isDontUseESC = false;

    void GoBackPage();

protected:
    void Update() override;
};

}  // namespace hl
