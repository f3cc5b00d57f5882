// AssetBundleManager: the registry of the asset bundles loaded in this run and the step that
// loads one bundle from the engine's bundle cache or downloads it into it.
//
// Rules:
// - One registry per engine (an engine service made on first use), alive as long as the
//   engine: a bundle loaded once stays loaded; nothing unloads bundles.
// - Keys are the bundle's address followed by its version in decimal ("...bg" + "3").
// - OnDLFailed is called at most once and then removed; OnDLProgress stays until replaced.
// - A failed download leaves nothing in the cache (the cache keeps only checked files) and
//   nothing in the registry. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Step.h"

namespace hl {

struct AssetBundleRef {
    std::shared_ptr<Bundle> assetBundle;
    int32_t version = 0;
    std::string url;
};

class AssetBundleManager {
public:
    // The registry of the current engine.
    static AssetBundleManager& Shared();

    std::map<std::string, AssetBundleRef> dictAssetBundleRefs;
    std::function<void(float)> OnDLProgress;
    std::function<void(const std::string&)> OnDLFailed;

    static std::string Key(const std::string& url, int32_t version) { return url + std::to_string(version); }
    // The registered bundle, or nullptr.
    static std::shared_ptr<Bundle> getAssetBundle(const std::string& url, int32_t version);
    // Loads (cache or download, CRC checked when not 0) and registers one bundle. On failure
    // *error gets the engine's error text (and OnDLFailed is told); on success it stays empty.
    static Step downloadAssetBundle(std::string url, int32_t version, uint32_t crc, std::string* error);
    // The second half of downloadAssetBundle, for a load already asked of the bundle cache
    // (the load sequence asks for a few at once): waits for it, reporting its progress, and
    // registers the bundle, or reports the failure as downloadAssetBundle does. It registers the
    // bundle in the frame its load is done, and runs eachFrame in every frame it waits before.
    static Step finishAssetBundle(std::string url, int32_t version, BundleLoadPtr op, std::string* error,
                                  std::function<void()> eachFrame = {});
};

}  // namespace hl
