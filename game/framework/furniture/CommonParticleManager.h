// CommonParticleManager: the three particle effects every scene shares (a look put on, a look
// put on in the date scene, a boy invited), kept on the root object.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/anim/ParticleSystem.h"

namespace hl {

class CommonParticleManager : public ComponentT<CommonParticleManager> {
public:
    enum class eCommonParticle { changeLook = 0, DateSceneChangeLook = 1, InviteBoy = 2, MAXCOUNT = 3, Undefine = 4 };

    std::vector<Ref<ParticleSystem>> commonParticleArr;  // indexed by eCommonParticle

    // Plays the effect from its start; a value without an effect plays nothing.
    void PlaySystemParticle(eCommonParticle particle);
};

}  // namespace hl
