// WardrobeHub: what the wardrobe's cells ask of the wait room, which registers it as an
// engine service: the cabinet's slide-away-and-back after a change and the package popup.
// Without a registered hub (the tester's pages) both do nothing.
#pragma once

#include "engine/core/Engine.h"

namespace hl {

class WardrobeHub {
public:
    virtual ~WardrobeHub() = default;
    // The outside place's ShowClothCabinet: the cabinet slides away and comes back.
    virtual void ShowClothCabinet() = 0;
    // The hub's package popup, opened on the player's request.
    virtual void OnPackageBtn() = 0;
};

inline WardrobeHub* FindWardrobeHub() { return Engine::Current().GetService<WardrobeHub>(); }

}  // namespace hl
