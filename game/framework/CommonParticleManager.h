// CommonParticleManager: shared particle effects. For now it records what was asked to play;
// the effects themselves come with the screen-furniture work.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class CommonParticleManager : public ComponentT<CommonParticleManager> {
public:
    enum class eCommonParticle { changeLook = 0, DateSceneChangeLook = 1, InviteBoy = 2, MAXCOUNT = 3, Undefine = 4 };

    void PlaySystemParticle(eCommonParticle particle) { lastParticle = particle; }

    eCommonParticle lastParticle = eCommonParticle::Undefine;
};

}  // namespace hl
