// BundleDownloadLimits: what one bundle download may cost, in bytes and in time. A bundle is
// the largest answer the game takes, and a server that answers with more than a bundle can be,
// or just too slowly to trip the least rate, must not fill the memory or hold the download
// screen with no way on.
//
// Rules:
// - A bundle's answer may hold at most "bundle.maxBytes": the list gives no sizes, so the cap
//   stands well above the largest bundle the pipeline makes (a test keeps it so).
// - The answers of the bundle downloads in flight share "bundle.bytesInFlight": a download
//   whose cap does not fit in what is left waits for the earlier ones, in the order asked.
// - A download ends with an error after "bundle.timeoutSeconds" however it goes, besides the
//   silence limit and the least rate that the cache adds (BundleCache.h).
#pragma once
#include <cstdint>

#include "engine/net/HttpClient.h"

namespace hl {

class Engine;

constexpr const char* kBundleMaxBytesSetting = "bundle.maxBytes";
// The largest bundle the pipeline makes is about 3 MiB.
constexpr int64_t kBundleMaxBytesDefault = 16ll << 20;
constexpr const char* kBundleBytesInFlightSetting = "bundle.bytesInFlight";
// Four downloads at their cap, as many as the load sequence asks ahead.
constexpr int64_t kBundleBytesInFlightDefault = 64ll << 20;
constexpr const char* kBundleTimeoutSetting = "bundle.timeoutSeconds";
// Long enough for the largest bundle on a slow phone line; short enough to wait for.
constexpr double kBundleTimeoutDefault = 60;

// The limits of one bundle download on this engine: its cap, the engine's shared budget and
// its deadline, from the settings.
HttpRequestOptions BundleDownloadOptions(Engine& engine);

}  // namespace hl
