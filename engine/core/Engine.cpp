/*
 * Runs the frame loop and decides when objects wake, sleep and die. RefreshLive turns attachment
 * and activity into lifecycle hooks; Tick walks a cached list of live components that is valid for
 * one tree version. Destroy requests and scene changes are queued, then carried out near the end
 * of a frame, where TearDown sends the last hooks before freeing a subtree. Hooks may change
 * almost anything, so loops here work on copies or indexes, check flags again before each call,
 * and set a flag before running its hook.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace hl {

namespace {
Engine* g_Current = nullptr;
}

Engine::Engine(EngineConfig config)
    : m_WallClock(config.wallClock ? std::move(config.wallClock) : std::make_unique<SystemWallClock>()),
      m_Random(config.seed ? *config.seed : std::random_device{}()),
      m_Settings(std::move(config.settings)),
      m_Resources(config.contentDir),
      m_DataDir(config.dataDir),
      m_KeepAlive(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      m_MaxFrameDelta(config.maxFrameDelta) {
    // The keep-alive scene counts as attached from the start, unlike a loaded scene, which is
    // attached only once its builder has run.
    m_KeepAlive->m_Attached = true;
    // Engines nest: each remembers the one it replaced and its destructor puts that one back, so
    // they have to be destroyed in reverse order of construction.
    m_Previous = g_Current;
    g_Current = this;
    if (!m_DataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_DataDir, ec);
        m_Prefs = std::make_unique<PreferenceStore>(m_DataDir / "prefs.sqlite");
    }
}

Engine::~Engine() {
    // Shutdown comes first because its hooks may still ask for the current engine and its
    // services. The slots hold raw pointers into the service map, so they are cleared before it.
    Shutdown();
    m_ServiceSlots.clear();
    m_Services.clear();
    g_Current = m_Previous;
}

Engine& Engine::Current() {
    if (!g_Current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_Current;
}

Engine* Engine::CurrentOrNull() { return g_Current; }

PreferenceStore& Engine::preferences() {
    if (!m_Prefs) {
        Log::Error("The engine was started without a data folder: no preference store");
        std::abort();
    }
    return *m_Prefs;
}

// --- object liveness

void Engine::RefreshLive(GameObject* obj) {
    // Compares the state the object should have with m_Live and runs hooks only on a difference,
    // so calling it again on a settled object sends nothing. It then does the same for the
    // children, parents before children.
    TreeChanged();
    bool should = obj->IsAttached() && obj->activeInHierarchy();
    if (should && !obj->m_Live) {
        obj->m_Live = true;
        TreeChanged();
        // An index is used because a hook may add components and so move the vector's storage. The
        // loop ends early when a hook switches the object off.
        for (size_t i = 0; i < obj->m_Components.size() && obj->m_Live; ++i) {
            Component* c = obj->m_Components[i].get();
            if (c->m_PendingDestroy) continue;
            // Awake runs for disabled components too; only OnEnable depends on the enabled flag.
            if (!c->m_Awoken) {
                c->m_Awoken = true;
                c->Awake();
            }
            if (obj->m_Live && c->m_Enabled && !c->m_OnEnabled && !c->m_PendingDestroy) {
                c->m_OnEnabled = true;
                TreeChanged();
                c->OnEnable();
            }
        }
    } else if (!should && obj->m_Live) {
        obj->m_Live = false;
        TreeChanged();
        for (size_t i = 0; i < obj->m_Components.size(); ++i) {
            Component* c = obj->m_Components[i].get();
            // Steps are stopped for disabled components as well, since StartStep asks only that
            // the object be live.
            m_Steps.StopOwner(c);
            if (c->m_OnEnabled) {
                c->m_OnEnabled = false;
                TreeChanged();
                c->OnDisable();
            }
        }
    }
    // Hooks may have moved or switched children; each is brought to its own true state.
    std::vector<GameObject*> kids;
    kids.reserve(obj->m_Children.size());
    for (auto& k : obj->m_Children) kids.push_back(k.get());
    for (GameObject* k : kids)
        if (k->m_Parent == obj) RefreshLive(k);
}

void Engine::QueueDestroy(GameObject* obj) {
    TreeChanged();
    // The whole subtree counts as going: no more updates, and Destroy on a child is a no-op.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_PendingDestroy = true;
        TreeChanged();
        for (auto& c : o->m_Children) stack.push_back(c.get());
    }
    // Only the top of the subtree is queued, as tearing it down takes the children along. The weak
    // token tells FlushDestroys whether the object has died in the meantime, without touching the
    // raw pointer.
    m_DestroyObjects.push_back(obj);
    m_DestroyTokens.push_back(obj->Token());
}

void Engine::QueueDestroy(Component* c) {
    if (c->m_PendingDestroy) return;
    c->m_PendingDestroy = true;
    TreeChanged();
    m_DestroyComponents.push_back(c);
    m_DestroyComponentTokens.push_back(c->Token());
}

// Takes ownership, so the subtree is freed when this returns, after its hooks have run.
void Engine::TearDown(std::unique_ptr<GameObject> obj) {
    if (!obj) return;
    TreeChanged();
    obj->m_Parent = nullptr;
    obj->SetSceneRecursive(nullptr);
    RefreshLive(obj.get());  // OnDisable for what was live, steps stopped
    // The list grows while it is walked, which gives breadth-first order: each parent gets
    // OnDestroy before its children. The objects themselves stay allocated until the whole list is
    // done.
    std::vector<GameObject*> order{obj.get()};
    for (size_t i = 0; i < order.size(); ++i)
        for (auto& ch : order[i]->m_Children) order.push_back(ch.get());
    for (GameObject* o : order) {
        o->m_PendingDestroy = true;
        TreeChanged();
        for (size_t i = 0; i < o->m_Components.size(); ++i) {
            Component* c = o->m_Components[i].get();
            m_Steps.StopOwner(c);
            // Clearing the flag before the hook keeps OnDestroy to one call, and a component that
            // never woke gets none.
            if (c->m_Awoken) {
                c->m_Awoken = false;
                c->OnDestroy();
            }
        }
    }
}

void Engine::FlushDestroys() {
    // The queues are moved out before the work, so destroys requested by OnDisable or OnDestroy
    // land in fresh lists. The outer loop repeats until no hook has queued more.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        auto objs = std::move(m_DestroyObjects);
        auto objTokens = std::move(m_DestroyTokens);
        auto comps = std::move(m_DestroyComponents);
        auto compTokens = std::move(m_DestroyComponentTokens);
        m_DestroyObjects.clear();
        m_DestroyTokens.clear();
        m_DestroyComponents.clear();
        m_DestroyComponentTokens.clear();
        for (size_t i = 0; i < comps.size(); ++i) {
            if (compTokens[i].expired()) continue;  // went with its object
            Component* c = comps[i];
            GameObject* owner = c->m_GameObject;
            m_Steps.StopOwner(c);
            if (c->m_OnEnabled) {
                c->m_OnEnabled = false;
                TreeChanged();
                c->OnDisable();
            }
            if (c->m_Awoken) {
                c->m_Awoken = false;
                c->OnDestroy();
            }
            // The component is looked up only after its hooks, which may have changed the list.
            // Erasing it frees it, so c must not be used afterwards.
            auto& list = owner->m_Components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            TreeChanged();
        }
        for (size_t i = 0; i < objs.size(); ++i) {
            if (objTokens[i].expired()) continue;  // went with an ancestor
            GameObject* o = objs[i];
            auto owned = o->DetachFromParent();
            if (!owned) {
                Log::Error("Destroy: '" + o->name + "' is a detached root owned by its caller; not destroyed");
                continue;
            }
            TearDown(std::move(owned));
        }
    }
}

// --- scenes

std::shared_ptr<SceneOperation> Engine::LoadScene(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->kind = SceneOperation::Kind::Load;
    op->sceneName = std::string(name);
    op->requestedFrame = m_Frame.frameCount;
    m_PendingOps.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> Engine::UnloadScene(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->kind = SceneOperation::Kind::Unload;
    op->sceneName = std::string(name);
    op->requestedFrame = m_Frame.frameCount;
    m_PendingOps.push_back(op);
    return op;
}

void Engine::FinishOneSceneOperation() {
    // Only the front request is considered, and not in the frame that made it. Three requests made
    // in frame 7 finish in frames 8, 9 and 10, in the order they were made.
    if (m_PendingOps.empty() || m_PendingOps.front()->requestedFrame >= m_Frame.frameCount) return;
    auto op = m_PendingOps.front();
    m_PendingOps.pop_front();
    if (op->kind == SceneOperation::Kind::Unload) {
        auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](auto& s) { return s->name() == op->sceneName; });
        if (it == m_Scenes.end()) {
            Log::Error("Scene to unload is invalid: " + op->sceneName);
            op->failed = true;
        } else {
            std::unique_ptr<Scene> scene = std::move(*it);
            // The scene leaves the list before its objects are torn down, so hooks that search or
            // create objects no longer reach it.
            m_Scenes.erase(it);
            while (!scene->m_Roots.empty()) TearDown(scene->TakeRoot(scene->m_Roots.back().get()));
        }
        op->progress = 1;
        op->isDone = true;
        return;
    }
    // The builder is looked up before anything is torn down, so an unregistered name fails the
    // operation and leaves the loaded scenes in place.
    const SceneBuilder* builder = m_Registry.Find(op->sceneName);
    if (!builder) {
        Log::Error("Scene '" + op->sceneName + "' couldn't be loaded because it has not been registered");
        op->failed = true;
        op->isDone = true;
        return;
    }
    // With the list emptied first, tear-down hooks see no active scene, and an object they create
    // goes to the keep-alive scene instead of the one being removed.
    auto old = std::move(m_Scenes);
    m_Scenes.clear();
    for (auto& scene : old)
        while (!scene->m_Roots.empty()) TearDown(scene->TakeRoot(scene->m_Roots.back().get()));
    old.clear();

    auto scene = std::make_unique<Scene>(op->sceneName);
    Scene* raw = scene.get();
    raw->CreateRoot(op->sceneName);
    (*builder)(*raw);
    m_Scenes.push_back(std::move(scene));
    // Attached only after the builder has finished, so Awake and OnEnable run with the whole scene
    // in place.
    raw->m_Attached = true;
    // A waking object may move roots, for example through DontDestroyOnLoad, so the walk uses a
    // copy and skips roots that now belong to another scene.
    std::vector<GameObject*> roots;
    for (auto& r : raw->m_Roots) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (r->m_Scene == raw) RefreshLive(r);
    op->progress = 1;
    op->isDone = true;
    Log::Info("Scene loaded: " + op->sceneName);
    // Copied, so a callback added by a callback first runs at the next load.
    auto callbacks = m_SceneLoaded;
    for (auto& cb : callbacks) cb(*raw);
}

Scene* Engine::ActiveScene() const { return m_Scenes.empty() ? nullptr : m_Scenes.back().get(); }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    LoadedScenes(out);
    return out;
}

void Engine::LoadedScenes(std::vector<Scene*>& out) const {
    out.clear();
    for (auto& s : m_Scenes) out.push_back(s.get());
}

std::vector<Scene*> Engine::AllScenes() const {
    std::vector<Scene*> out{m_KeepAlive.get()};
    for (auto& s : m_Scenes) out.push_back(s.get());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->m_Parent) obj = obj->m_Parent;  // the whole root goes, as it must
    if (obj->m_Scene == m_KeepAlive.get()) return;
    Scene* from = obj->m_Scene;
    if (!from) return;
    auto owned = from->TakeRoot(obj);
    if (!owned) return;
    obj->SetSceneRecursive(m_KeepAlive.get());
    m_KeepAlive->m_Roots.push_back(std::move(owned));
    // Both scenes are normally attached, so a live object stays live and gets no hooks from the
    // move; one that was not yet live can wake here.
    RefreshLive(obj);
}

GameObject* Engine::CreateObject(std::string name) {
    Scene* s = ActiveScene();
    return (s ? s : m_KeepAlive.get())->CreateRoot(std::move(name));
}

namespace {
GameObject* FindIn(const GameObject* o, std::string_view name, bool includeInactive) {
    // An inactive object hides its whole subtree from this search. Otherwise a parent is matched
    // before its children, and the first match wins.
    if (!includeInactive && !o->activeSelf()) return nullptr;
    if (o->name == name) return const_cast<GameObject*>(o);
    for (auto& c : o->children())
        if (auto* f = FindIn(c.get(), name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view name) const {
    for (Scene* s : AllScenes())
        for (auto& r : s->roots())
            if (auto* f = FindIn(r.get(), name, false)) return f;
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (Scene* s : AllScenes())
        for (auto& r : s->roots())
            if (auto* f = FindIn(r.get(), name, true)) return f;
    return nullptr;
}

GameObject* Engine::FindPath(std::string_view path) const {
    // For "Root/Panel/OkButton" the slash is at 4, so the root name is "Root" and the rest
    // "Panel/OkButton" is searched below it. When that fails, the search goes on to other roots of
    // the same name.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Scene* s : AllScenes())
        for (auto& r : s->roots())
            if (r->name == rootName) {
                if (slash == std::string_view::npos) return r.get();
                if (auto* f = r->Find(path.substr(slash + 1))) return f;
            }
    return nullptr;
}

// --- frame

int Engine::AddFrameHook(Phase phase, std::function<void()> hook) {
    int id = m_NextHookId++;
    m_Hooks.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(m_Hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
    // Over a snapshot: a hook added now waits for the next frame, and a hook removed by an
    // earlier one in this phase does not run any more.
    // The snapshot's buffer is kept between frames (a nested run gets a fresh one).
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> run;
    run.swap(m_HookRun);
    run.clear();
    for (auto& h : m_Hooks)
        if (h.phase == phase) run.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : run) {
        // Checked by id just before the call, since ids are not reused. The shared pointer in the
        // snapshot keeps a function alive even if it removes its own hook while running.
        bool present = std::any_of(m_Hooks.begin(), m_Hooks.end(), [id = id](const Hook& h) { return h.id == id; });
        if (present) (*fn)();
    }
    run.clear();
    m_HookRun.swap(run);
}

size_t Engine::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

const std::vector<Component*>& Engine::CollectLive() {
    if (m_LiveCacheVersion == s_TreeVersion) return m_LiveCache;
    m_LiveCache.clear();
    m_WalkStack.clear();
    // Roots are pushed in reverse so that a scene's first root is popped first, but scenes are
    // pushed in order, so the last one is walked first. With K kept alive and a scene holding A
    // and B, the stack is K, B, A and the visit order A, B, K.
    for (Scene* s : AllScenes())
        for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it) m_WalkStack.push_back(it->get());
    // Depth first, in tree order.
    while (!m_WalkStack.empty()) {
        const GameObject* o = m_WalkStack.back();
        m_WalkStack.pop_back();
        // Skipping an object skips its subtree too, because its children are never pushed.
        if (!o->m_Live || o->m_PendingDestroy) continue;
        for (auto& c : o->m_Components)
            if (c->m_OnEnabled && !c->m_PendingDestroy) m_LiveCache.push_back(c.get());
        for (auto it = o->m_Children.rbegin(); it != o->m_Children.rend(); ++it) m_WalkStack.push_back(it->get());
    }
    m_LiveCacheVersion = s_TreeVersion;
    return m_LiveCache;
}

void Engine::ForEachLiveComponent(const std::function<void(Component*)>& fn) {
    // A copy, since fn may change the tree and cause the cached list to be rebuilt during the
    // loop.
    std::vector<Component*> live = CollectLive();
    for (Component* c : live)
        if (c->m_OnEnabled && !c->m_PendingDestroy) fn(c);
}

void Engine::Tick(double deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    m_WallClock->OnFrame(deltaSeconds);  // the device clock ran on during a pause
    // The first frame after a pause gets no game time: waits and tweens do not jump.
    double gameDelta = m_ResumedSincePause ? 0 : std::min(deltaSeconds, m_MaxFrameDelta);
    m_ResumedSincePause = false;
    // With the default limit of 0.25, a stall of 3 seconds moves game time by 0.25, while the wall
    // clock has already taken all 3.
    m_Frame.deltaTime = static_cast<float>(gameDelta);
    m_Frame.time += gameDelta;
    m_Frame.frameCount += 1;
    m_Steps.BeginFrame(m_Frame.time, m_Frame.frameCount);

    RunHooks(Phase::Input);

    // A copy: hooks below may change the tree and so the cached list.
    std::vector<Component*>& live = m_LiveSnapshot;
    live = CollectLive();
    // Every component joins the live list through a tree change, so once a pass has started
    // the whole list and nothing changed meanwhile, the next frames need no pass until it does.
    if (m_AllStartedVersion != m_LiveCacheVersion) {
        uint64_t version = m_LiveCacheVersion;
        for (Component* c : live) {
            if (c->m_OnEnabled && !c->m_PendingDestroy && !c->m_Started) {
                c->m_Started = true;
                c->Start();
            }
        }
        // If a Start changed the tree, the version has moved on and the pass is repeated next
        // frame. A component that went live during this pass is not in the list, so it gets its
        // Start then.
        if (s_TreeVersion == version) m_AllStartedVersion = version;
    }
    for (Component* c : live)
        if (c->m_OnEnabled && !c->m_PendingDestroy && c->m_Started) c->Update();

    m_Steps.RunStepPhase(m_Frame.time, m_Frame.frameCount);

    // Collected again because updates and steps may have changed the tree. Components that went
    // live since the first list are included, but m_Started holds back their LateUpdate until they
    // have had Start.
    live = CollectLive();
    for (Component* c : live)
        if (c->m_OnEnabled && !c->m_PendingDestroy && c->m_Started) c->LateUpdate();

    RunHooks(Phase::AfterUpdate);
    m_Steps.RunEndOfFramePhase(m_Frame.frameCount);
    FinishOneSceneOperation();
    // Runs after the scene operation, so destroys requested while a scene loads are also carried
    // out before the Draw hooks see the tree.
    FlushDestroys();
    RunHooks(Phase::Draw);
    m_Input.EndFrame();
}

void Engine::SetPaused(bool paused) {
    if (m_Paused == paused) return;
    m_Paused = paused;
    // Set before the hooks, and read by the next Tick, which then gives a zero game delta. Tick
    // does not look at m_Paused, so holding back frames during a pause is up to the caller.
    if (!paused) m_ResumedSincePause = true;
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (m_ShutDownDone) return;
    m_ShuttingDown = true;
    // Quit hooks go out while the whole tree is still in place.
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
    // Loaded scenes go before the keep-alive one, so their tear-down hooks can still reach the
    // objects kept there. Objects those hooks create land there too, and its loop runs until no
    // root is left.
    auto scenes = std::move(m_Scenes);
    m_Scenes.clear();
    for (auto& scene : scenes)
        while (!scene->m_Roots.empty()) TearDown(scene->TakeRoot(scene->m_Roots.back().get()));
    while (!m_KeepAlive->m_Roots.empty()) TearDown(m_KeepAlive->TakeRoot(m_KeepAlive->m_Roots.back().get()));
    FlushDestroys();
    RunHooks(Phase::Shutdown);
    m_ShutDownDone = true;
}

}  // namespace hl
