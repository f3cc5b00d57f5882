// AlbumDecoShare: what the album asks of the room's decoration: the share of decoration owned,
// in percent, which opens its chapters, and where the decoration bar's template is registered
// for the album scene to place. The room's decoration registers it as an engine service;
// without one the share is 0 and only chapters needing nothing are open.
#pragma once
#include "engine/core/Engine.h"

namespace hl {

class AlbumDecoShare {
public:
    static constexpr const char* kDecoSliderTemplatePath = "Prefab/UI/DecoSlider";

    virtual ~AlbumDecoShare() = default;

    virtual double GetCurDecoPercent() = 0;
};

inline AlbumDecoShare* FindAlbumDecoShare() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<AlbumDecoShare>() : nullptr;
}

}  // namespace hl
