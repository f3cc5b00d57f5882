// GameBase: the root object's start-up and shutdown steps.
#include "game/framework/root/GameBase.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/framework/services/SaveStore.h"

namespace hl {

void GameBase::OnEnable() {
    if (BGGroup) BGGroup->SetActive(true);
    Engine::Current().DontDestroyOnLoad(gameObject());
    // The screen never dims while the game runs.
    if (Device* device = Engine::Current().GetService<Device>()) device->KeepScreenAwake(true);
    if (testPop) testPop->SetActive(isTestMode);
}

void GameBase::OnDisable() {
    // Only as the app closes: the last time the game ran is kept for the next start.
    if (SaveStore* store = FindSaveStore(); store && Engine::Current().IsShuttingDown()) store->WriteSaveDatas();
}

}  // namespace hl
