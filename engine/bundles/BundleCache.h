// BundleCache: the versioned bundle cache on disk, keyed by address and version, and the
// loads that serve a bundle from it or download it into it first.
//
// Rules:
// - One version per address is kept; storing a new version removes the older file.
// - A download is written to a temporary file and renamed into place only after its CRC-32
//   (when the caller lists one other than 0) matched, the file opened as a bundle and every
//   picture in it read whole; a rejected download leaves nothing in the cache. Those checks
//   are jobs of the engine's Workers, one per picture, so a large download costs the main
//   thread no frame and a bundle's pictures are read on every core while the rest arrive.
// - A download is bounded in bytes and time (BundleDownloadLimits): an answer over its cap,
//   one that goes slower than "bundle.minBytesPerSecond" for "bundle.slowSeconds", or one
//   past its deadline ends with an error, as a silent one does.
// - A load that could not store what it fetched says why (writeFault: no room left, or a
//   folder that cannot be written), so the player is not sent to check the connection.
// - A cached file is checked (size and CRC-32) each time it is loaded; a damaged one is
//   deleted and fetched again within the same load. One an earlier build kept without reading
//   its pictures whole is read so once, on the worker, and fetched again when they do not read.
// - Loads are asynchronous and move on in the engine's Input phase, so a load is done at the
//   earliest in the next frame. A failure ends the load with an error text; nothing throws.
// - Clear deletes what is cached but the files loads in flight are working on: those loads
//   end as they would have.
// - Main thread only. The cache owns its pending loads' requests and jobs; destroying the
//   cache cancels them and their loads end with the error "cancelled" (a check under way
//   stops at its next piece; the writing of a download's file is waited for, so no
//   temporary file is left).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCacheIndex.h"
#include "engine/core/Step.h"
#include "engine/core/Workers.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

class Engine;

// A download slower than kBundleMinRateSetting bytes a second for kBundleSlowSetting seconds
// ends with an error: a phone's slowest data still moves a few KB a second, and a server that
// drips an answer just often enough to beat the silence limit would hold the download for ever.
constexpr const char* kBundleMinRateSetting = "bundle.minBytesPerSecond";
constexpr double kBundleMinRateDefault = 4096;
constexpr const char* kBundleSlowSetting = "bundle.slowSeconds";
constexpr double kBundleSlowDefault = 20;

// What a worker made of a download or a cached file: the bundle opened from its file (before
// its pictures are read whole), or why not.
struct BundleOpened {
    std::shared_ptr<Bundle> bundle;
    std::string error;
    WriteFault fault = WriteFault::None;
    uint32_t crc = 0;
    uint64_t size = 0;
};

// One load of one bundle, shared by the cache and whoever waits on it.
class BundleLoadOperation {
public:
    const std::string& url() const { return m_Url; }
    int32_t version() const { return m_Version; }
    uint32_t crc() const { return m_Crc; }
    bool IsDone() const { return m_Done; }
    // 0..1 while the download arrives; 1 once the bundle is loaded.
    float progress() const { return m_Progress; }
    // Empty unless the load failed.
    const std::string& error() const { return m_Error; }
    // Why a failed load could not store the bundle; None when it failed for another reason.
    WriteFault writeFault() const { return m_WriteFault; }
    // The loaded bundle once done without error; empty otherwise.
    const std::shared_ptr<Bundle>& bundle() const { return m_Bundle; }
    // True when it was served from the cache without a request.
    bool fromCache() const { return m_FromCache; }
    // True while its bundle is, or may be, on its way from the server (not once it arrived
    // and only its checks run): what counts against the downloads kept in flight. A load not
    // begun yet counts: a cached bundle found damaged or listed otherwise is fetched again.
    bool IsFetching() const { return !m_Done && m_Phase == Phase::Fetching; }

private:
    friend class BundleCache;
    std::string m_Url;
    int32_t m_Version = 0;
    uint32_t m_Crc = 0;
    bool m_Started = false;
    bool m_Done = false;
    bool m_FromCache = false;
    float m_Progress = 0;
    std::string m_Error;
    WriteFault m_WriteFault = WriteFault::None;
    std::shared_ptr<Bundle> m_Bundle;
    HttpRequestPtr m_Request;
    // Where the load is: its download arrives, is stored and opened, its pictures are read
    // whole; or a cached file an earlier build kept is opened and read so.
    enum class Phase : uint8_t { Fetching, Storing, CheckingDownload, OpeningCached, CheckingCached };
    Phase m_Phase = Phase::Fetching;
    WorkerTask<BundleOpened> m_Open;
    BundleOpened m_Opened;
    // One per picture, in archive order.
    std::vector<WorkerTask<std::string>> m_Checks;
    // The file being stored or read: a download's temporary file, or the cached file.
    std::filesystem::path m_Part;
    uint64_t m_Serial = 0;
};
using BundleLoadPtr = std::shared_ptr<BundleLoadOperation>;

// In a step: co_await WaitBundle(load);
inline WaitUntil WaitBundle(BundleLoadPtr load) {
    return WaitUntil{[load] { return load->IsDone(); }};
}

class BundleCache {
public:
    // folder empty: "bundles" under the engine's data folder. Downloads are GETs through the
    // engine's HttpClient service, looked up when each download starts; every one gets the
    // client's silence limit, so a server that stops answering ends the load with an error.
    explicit BundleCache(Engine& engine, std::filesystem::path folder = {});
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // True once the folder exists and the index is read; false when it cannot be made.
    bool IsReady() const { return m_Ready; }
    // True when this version of the address is on disk (cheap: the CRC is checked on load).
    bool IsCached(const std::string& url, int32_t version) const;
    // Serves the bundle from the cache when that version is there and sound, else downloads
    // it, checks it against crc (0: no check) and caches it.
    BundleLoadPtr Load(const std::string& url, int32_t version, uint32_t crc = 0);
    // Deletes every cached bundle; false when something could not be removed.
    bool Clear();
    // Moves the loads on; the engine's Input phase calls it once a frame.
    void Poll();

    const std::filesystem::path& folder() const { return m_Folder; }
    // Where this version of the address is kept (whether or not it is there).
    std::filesystem::path FileFor(const std::string& url, int32_t version) const;

private:
    void Begin(BundleLoadOperation& op);
    void StartDownload(BundleLoadOperation& op);
    bool ServeFromCache(BundleLoadOperation& op);
    void FinishDownload(BundleLoadOperation& op);
    // Once the file opened: a job per picture; the outcome goes to the phase's own end.
    void CheckPictures(BundleLoadOperation& op, BundleLoadOperation::Phase next);
    // Nothing while pictures are read; "" once all read whole; else why one did not.
    std::optional<std::string> PicturesRead(BundleLoadOperation& op);
    // The ends of the two phases: a download kept or refused, a cached file marked or fetched again.
    void AcceptDownload(BundleLoadOperation& op, std::string why);
    void AcceptCached(BundleLoadOperation& op, std::string why);
    void Forget(const std::string& url);
    // True, and the entry forgotten, when the cache holds this version with other contents than listed.
    bool ForgetListedOtherwise(const std::string& url, int32_t version, uint32_t crc);
    static void Fail(BundleLoadOperation& op, std::string error);
    static void Served(BundleLoadOperation& op, std::shared_ptr<Bundle> bundle, bool fromCache);

    Engine& m_Engine;
    std::filesystem::path m_Folder;
    BundleCacheIndex m_Index;
    std::vector<BundleLoadPtr> m_Loads;
    int m_Hook = 0;
    bool m_Ready = false;
    WriteFault m_FolderFault = WriteFault::None;
    uint64_t m_NextSerial = 1;
};

// Makes the engine's one BundleCache service under its data folder, downloading through its
// HttpClient service (or returns the one already set); it lives until the engine clears its
// services.
BundleCache& InstallBundleCache(Engine& engine);

}  // namespace hl
