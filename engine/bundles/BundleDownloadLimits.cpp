/*
 * Turns the engine's settings into the request options of one bundle download: a cap and a
 * deadline read on each call, and a byte budget that the engine's downloads share.
 */
#include "engine/bundles/BundleDownloadLimits.h"

#include "engine/core/Engine.h"

namespace hl {

namespace {

// The one budget of an engine's bundle downloads, made from the setting on first use.
struct BundleBodyBudget {
    std::shared_ptr<HttpBodyBudget> budget;
};

}  // namespace

HttpRequestOptions BundleDownloadOptions(Engine& engine) {
    const Settings& settings = engine.settings();
    // The budget is kept as an engine service so that later calls find the same one. Its size is
    // read only here, so changing the setting afterwards does not resize it.
    auto* shared = engine.GetService<BundleBodyBudget>();
    if (!shared) {
        const double bytes = settings.GetDouble(kBundleBytesInFlightSetting, static_cast<double>(kBundleBytesInFlightDefault));
        engine.SetService(std::make_shared<BundleBodyBudget>(BundleBodyBudget{std::make_shared<HttpBodyBudget>(static_cast<int64_t>(bytes))}));
        shared = engine.GetService<BundleBodyBudget>();
    }
    HttpRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(settings.GetDouble(kBundleMaxBytesSetting, static_cast<double>(kBundleMaxBytesDefault)));
    options.bodyBudget = shared->budget;
    options.timeoutSeconds = settings.GetDouble(kBundleTimeoutSetting, kBundleTimeoutDefault);
    return options;
}

}  // namespace hl
