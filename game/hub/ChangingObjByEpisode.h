// ChangingObjByEpisode: the outside place's scenery, which follows the season of the episode
// the player is at: its background picture (bundle "bg") and the one particle effect of that
// season; after the last episode, the season of defaultParticleType.
//
// Rules: read at each switch-on. A StoryConcept that is no season leaves the scenery as it
// was, with an error line; a missing picture is reported by the bundle loader.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class ChangingObjByEpisode : public ComponentT<ChangingObjByEpisode> {
public:
    using eEpisodeConcept = CommonDefine::eEpisodeConcept;
    static constexpr size_t kSeasons = static_cast<size_t>(eEpisodeConcept::MAXCOUNT);

    Ref<Sprite> bg;
    std::array<Ref<GameObject>, kSeasons> particleArr;  // by eEpisodeConcept
    std::array<std::string, kSeasons> bgNameArr;       // by eEpisodeConcept
    eEpisodeConcept defaultParticleType = eEpisodeConcept::Winter;

    // The season shown for the current episode counter; nothing (logged) for a bad row.
    std::optional<eEpisodeConcept> CurrentSeason() const;
    void ShowSeason(eEpisodeConcept season);

protected:
    void OnEnable() override;
};

}  // namespace hl
