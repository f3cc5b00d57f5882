// AssetBundleManager: the bundle registry and the one-bundle load step.
#include "game/framework/bundles/AssetBundleManager.h"

#include "engine/bundles/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

AssetBundleManager& AssetBundleManager::Shared() {
    Engine& engine = Engine::Current();
    if (auto* m = engine.GetService<AssetBundleManager>()) return *m;
    engine.SetService(std::make_shared<AssetBundleManager>());
    return *engine.GetService<AssetBundleManager>();
}

std::shared_ptr<Bundle> AssetBundleManager::getAssetBundle(const std::string& url, int32_t version) {
    auto& refs = Shared().dictAssetBundleRefs;
    auto it = refs.find(Key(url, version));
    return it == refs.end() ? nullptr : it->second.assetBundle;
}

Step AssetBundleManager::downloadAssetBundle(std::string url, int32_t version, uint32_t crc, std::string* error) {
    const std::string key = Key(url, version);
    if (Shared().dictAssetBundleRefs.count(key)) {
        co_await NextFrame{};
        co_return;
    }
    BundleCache& cache = InstallBundleCache(Engine::Current());
    while (!cache.IsReady()) co_await NextFrame{};

    BundleLoadPtr op = cache.Load(url, version, crc);
    co_await finishAssetBundle(url, version, std::move(op), error);
}

Step AssetBundleManager::finishAssetBundle(std::string url, int32_t version, BundleLoadPtr op, std::string* error,
                                           std::function<void()> eachFrame) {
    const std::string key = Key(url, version);
    // Looked at in the step phase, after the cache moved its loads on in the same frame's input:
    // a load that landed is registered in that frame.
    auto landed = [&op, &eachFrame] {
        if (op->IsDone()) return true;
        if (auto& progress = Shared().OnDLProgress) progress(op->progress());
        if (eachFrame) eachFrame();
        return false;
    };
    co_await WaitUntil{landed};
    if (!op->error().empty()) {
        // Taken out before the call, so a handler that starts a new load installs its own.
        auto failed = std::move(Shared().OnDLFailed);
        Shared().OnDLFailed = nullptr;
        if (failed) failed(op->error());
        Log::Error("WWW download:" + op->error());
        if (error) *error = op->error();
        co_return;
    }
    Shared().dictAssetBundleRefs[key] = AssetBundleRef{op->bundle(), version, url};
}

}  // namespace hl
