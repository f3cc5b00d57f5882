// RewardedVideoListener: the listener on the rewarded-video service.
#include "game/ads/RewardedVideoListener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

// A copy listens on its own once attached.
RewardedVideoListener::RewardedVideoListener(const RewardedVideoListener& other) : Component(other) {}

// The rewarded and closed callbacks hold a plain pointer to this object, so they have to leave the
// service before the object is gone.
RewardedVideoListener::~RewardedVideoListener() { Detach(); }

// Only a root object is kept across scene loads; a listener placed under a parent shares that
// parent's lifetime.
void RewardedVideoListener::Awake() {
    if (!gameObject()->parent()) Engine::Current().DontDestroyOnLoad(gameObject());
}

RewardedVideoService* RewardedVideoListener::Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RewardedVideoService>() : nullptr;
}

// Without an engine or a service nothing is stored, so a later call can try again. A non-zero id
// is what marks the listener as attached.
void RewardedVideoListener::Attach() {
    if (IsAttached()) return;
    Engine* engine = Engine::CurrentOrNull();
    // Taken as a shared pointer so that a weak one can be kept: the listener does not prolong the
    // service's life, and Detach can tell when the service has already gone.
    auto service = engine ? engine->GetServiceShared<RewardedVideoService>() : nullptr;
    if (!service) return;
    m_Service = service;
    m_ListenerId = service->AddListener({
        // The video's course is news, not trouble; only a failed load is worth a warning.
        .loaded = [] { Log::Info("OnRewardBasedVideoLoaded"); },
        .failedToLoad = [](const std::string& message) { Log::Warning("OnRewardBasedVideoFailedToLoad: " + message); },
        .opening = [] { Log::Info("OnRewardBasedVideoOpened"); },
        .started = [] { Log::Info("OnRewardBasedVideoStarted"); },
        .rewarded = [this] { OnRewarded(); },
        .closed = [this] { OnClosed(); },
        .leftApplication = [] { Log::Info("OnRewardBasedVideoLeftApplication"); },
    });
}

// May run without a listener attached, as the destructor does: the empty weak pointer locks to
// null and nothing is removed. Setting the id back to 0 lets Attach work again.
void RewardedVideoListener::Detach() {
    if (auto service = m_Service.lock()) service->RemoveListener(m_ListenerId);
    m_Service.reset();
    m_ListenerId = 0;
}

void RewardedVideoListener::RequestLoad(const std::string& adUnitId) {
    if (RewardedVideoService* service = Service()) service->Load(adUnitId);
}

bool RewardedVideoListener::ShowIfLoaded() {
    RewardedVideoService* service = Service();
    if (!service || !service->IsLoaded()) return false;
    service->Show();
    return true;
}

}  // namespace hl
