// Engine: the runtime that owns the loaded scenes, the clocks, the step scheduler, input,
// settings, shipped texts and the preference store, and runs one frame at a time.
//
// Frame order (Tick): frame clock and wall clock move (the first frame after a pause gets a
// zero game delta); Input hooks (window events, network polling, vendor results); Start of
// components that have not started; Update; steps; LateUpdate; AfterUpdate hooks;
// end-of-frame steps; one pending scene load or unload finishes; deferred destroys; Draw
// hooks; input is cleared.
//
// One engine is current at a time (the last constructed one still alive); components reach
// it through Engine::Current(). Everything runs on the main thread, but the jobs of its
// Workers service (engine/core/Workers.h), which a shutdown hook stops before the services go.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Step.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/TextResources.h"
#include "engine/core/Wake.h"

namespace hl {

class PreferenceStore;

struct EngineConfig {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;  // empty: no preference store is opened
    Settings settings;
    std::unique_ptr<WallClock> wallClock;  // empty: the system clock
    std::optional<uint64_t> seed;
    // The longest frame the game clock takes: a stall (a dragged window, a debugger) must not
    // jump waits and tweens by minutes. The wall clock still moves by the whole stall.
    double maxFrameDelta = 0.25;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame that lasted deltaSeconds.
    void Tick(double deltaSeconds);

    // --- scenes
    SceneRegistry& sceneRegistry() { return m_Registry; }
    // Templates by resource path, for screens that load one by name.
    TemplateRegistry& templates() { return m_Templates; }
    // Replaces every loaded scene (keep-alive objects stay) at the earliest in the next frame.
    std::shared_ptr<SceneOperation> LoadScene(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadScene(std::string_view name);
    // Runs after every scene load, in the order added, with the loaded scene.
    void AddSceneLoadedCallback(std::function<void(Scene&)> cb) { m_SceneLoaded.push_back(std::move(cb)); }
    Scene* ActiveScene() const;
    std::vector<Scene*> LoadedScenes() const;
    // The same into a list the caller keeps (no allocation each frame).
    void LoadedScenes(std::vector<Scene*>& out) const;
    Scene& keepAliveScene() { return *m_KeepAlive; }
    // Moves a root object to the keep-alive set so scene loads leave it in place.
    void DontDestroyOnLoad(GameObject* obj);
    // A new root object in the active scene (the keep-alive set when none is loaded).
    GameObject* CreateObject(std::string name);
    // The first live object with exactly this name, searching every loaded scene.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    // Finds by a path from a root: "Root/Panel/OkButton".
    GameObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes())
            for (auto& r : s->roots())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // --- time, randomness, input
    const FrameClock& frame() const { return m_Frame; }
    WallClock& wallClock() { return *m_WallClock; }
    Random& random() { return m_Random; }
    Input& input() { return m_Input; }
    StepScheduler& steps() { return m_Steps; }

    // --- settings and storage
    Settings& settings() { return m_Settings; }
    // What ends the wait between frames when background work lands (engine/core/Wake.h); shared
    // with the worker threads, which may outlive a frame of it.
    Wake& wake() { return *m_Wake; }
    const std::shared_ptr<Wake>& wakeShared() const { return m_Wake; }
    TextResources& resources() { return m_Resources; }
    const std::filesystem::path& dataDir() const { return m_DataDir; }
    // The device preference store; aborts when the engine was made without a data folder.
    PreferenceStore& preferences();
    bool hasPreferences() const { return m_Prefs != nullptr; }

    // --- services: one instance per interface type, set by the app or a test
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        const size_t slot = ServiceSlot<T>();
        if (m_ServiceSlots.size() <= slot) m_ServiceSlots.resize(slot + 1, nullptr);
        m_ServiceSlots[slot] = service.get();
        m_Services[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
    }
    template <class T>
    T* GetService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < m_ServiceSlots.size() ? static_cast<T*>(m_ServiceSlots[slot]) : nullptr;
    }
    // The same, sharing ownership, for a holder that must keep the service alive.
    template <class T>
    std::shared_ptr<T> GetServiceShared() const {
        auto it = m_Services.find(std::type_index(typeid(T)));
        return it == m_Services.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Frame hooks run in their phase of every frame; Shutdown hooks once, at the end of
    // Shutdown, when the scenes are gone and the services not yet.
    enum class Phase { Input, AfterUpdate, Draw, Shutdown };
    int AddFrameHook(Phase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // --- application state
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Asks the app loop to stop after this frame.
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    // True while the app closes: quit hooks and the final tear-down run.
    bool IsShuttingDown() const { return m_ShuttingDown; }
    // Sends OnApplicationQuit and destroys every scene; the destructor does it when not called.
    void Shutdown();

    // Internal: used by GameObject.
    void RefreshLive(GameObject* obj);
    // Internal: any change to the object tree, a liveness flag or a component list calls it,
    // so the cached list of live components is built again before it is next used. Also
    // called from destructors: a cached pointer never outlives its component.
    static void TreeChanged() { ++s_TreeVersion; }
    // Goes up with every such change, and only then: moving an object, resizing a widget or
    // changing its text leaves it as it is, so only what follows from the tree's shape and
    // liveness may be kept while it stays.
    static uint64_t TreeVersion() { return s_TreeVersion; }
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);

private:
    std::vector<Scene*> AllScenes() const;
    // The live components in tree order, rebuilt only after the tree changed.
    const std::vector<Component*>& CollectLive();
    void FinishOneSceneOperation();
    void FlushDestroys();
    void TearDown(std::unique_ptr<GameObject> obj);
    void RunHooks(Phase phase);
    void ForEachLiveComponent(const std::function<void(Component*)>& fn);

    FrameClock m_Frame;
    std::shared_ptr<Wake> m_Wake = std::make_shared<Wake>();
    std::unique_ptr<WallClock> m_WallClock;
    Random m_Random;
    Input m_Input;
    StepScheduler m_Steps;
    Settings m_Settings;
    TextResources m_Resources;
    std::filesystem::path m_DataDir;
    std::unique_ptr<PreferenceStore> m_Prefs;
    SceneRegistry m_Registry;
    TemplateRegistry m_Templates;
    std::unique_ptr<Scene> m_KeepAlive;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::deque<std::shared_ptr<SceneOperation>> m_PendingOps;
    std::vector<std::function<void(Scene&)>> m_SceneLoaded;
    std::vector<GameObject*> m_DestroyObjects;
    std::vector<std::weak_ptr<void>> m_DestroyTokens;
    std::vector<Component*> m_DestroyComponents;
    std::vector<std::weak_ptr<void>> m_DestroyComponentTokens;
    std::vector<Component*> m_LiveCache;
    uint64_t m_LiveCacheVersion = ~uint64_t{0};
    uint64_t m_AllStartedVersion = ~uint64_t{0};  // the live list whose components all started
    std::vector<const GameObject*> m_WalkStack;
    std::vector<Component*> m_LiveSnapshot;
    inline static uint64_t s_TreeVersion = 0;
    // Every service type gets a small number once, so the lookups of every frame index a
    // vector instead of comparing type names down a map; the map owns the services.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::map<std::type_index, std::shared_ptr<void>> m_Services;
    std::vector<void*> m_ServiceSlots;
    struct Hook {
        int id;
        Phase phase;
        // Shared, so a frame's snapshot of the hooks copies no function.
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Hook> m_Hooks;
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> m_HookRun;
    int m_NextHookId = 1;
    bool m_Paused = false;
    bool m_ResumedSincePause = false;
    double m_MaxFrameDelta;
    bool m_QuitRequested = false;
    bool m_ShuttingDown = false;
    bool m_ShutDownDone = false;
    Engine* m_Previous = nullptr;
};

}  // namespace hl
