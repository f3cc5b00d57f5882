// CommonParticleManager: playing a shared effect.
#include "game/framework/furniture/CommonParticleManager.h"

namespace hl {

void CommonParticleManager::PlaySystemParticle(eCommonParticle particle) {
    auto index = static_cast<size_t>(particle);
    if (index < commonParticleArr.size() && commonParticleArr[index]) commonParticleArr[index]->Play();
}

}  // namespace hl
