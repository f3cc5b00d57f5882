// Services: the lookups of what higher subsystems provide to the framework.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/services/SoundSettings.h"
#include "game/framework/services/TitleVisit.h"

namespace hl {

namespace {
// Looks the service up afresh on each call, so one registered or opened later is found. T must
// have IsOpen.
template <class T>
T* Open() {
    T* service = Engine::Current().GetService<T>();
    // The null test comes first, so IsOpen is never called on a missing service.
    return service && service->IsOpen() ? service : nullptr;
}
}  // namespace

SaveStore* FindSaveStore() { return Open<SaveStore>(); }
SoundSettings* FindSoundSettings() { return Open<SoundSettings>(); }
PlayerProgress* FindPlayerProgress() { return Open<PlayerProgress>(); }
// AdFacade and TitleVisit have no open state, so these lookups answer the service as registered.
AdFacade* FindAdFacade() { return Engine::Current().GetService<AdFacade>(); }
TitleVisit* FindTitleVisit() { return Engine::Current().GetService<TitleVisit>(); }

LoginStep* BuildLoginStep(GameObject* loginObj) {
    // Callers must be ready for a null step.
    if (auto* screens = Engine::Current().GetService<LoginScreens>()) return screens->Build(loginObj);
    Log::Error("BuildLoginStep: no login screens registered");
    return nullptr;
}

}  // namespace hl
