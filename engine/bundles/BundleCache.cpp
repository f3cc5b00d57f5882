// BundleCache: serving bundles from the disk cache, and downloading, checking and storing them.
#include "engine/bundles/BundleCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "engine/bundles/BundleDownloadLimits.h"
#include "engine/bundles/Checksum.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

namespace {
constexpr const char* kIndexName = "index.json";
constexpr const char* kBundleExt = ".bundle";
constexpr const char* kPartExt = ".part";

std::string Hex32(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
}  // namespace

BundleCache::BundleCache(Engine& engine, std::filesystem::path folder)
    : m_Engine(engine),
      m_Folder(folder.empty() && !engine.dataDir().empty() ? engine.dataDir() / "bundles" : std::move(folder)),
      m_Index(m_Folder / kIndexName) {
    std::error_code ec;
    if (m_Folder.empty()) {
        Log::Error("Bundle cache: the engine has no data folder");
    } else if (std::filesystem::create_directories(m_Folder, ec); ec) {
        Log::Error("Bundle cache: cannot make " + m_Folder.string() + ": " + ec.message());
        m_FolderFault = WriteFaultOf(ec);
    } else {
        m_Index.Load();
        m_Ready = true;
        // Drop what a crash or a damaged index left behind: half-written downloads and
        // files no entry accounts for.
        std::set<std::filesystem::path> known;
        for (const auto& [url, e] : m_Index.entries()) known.insert(FileFor(url, e.version).filename());
        for (const auto& f : std::filesystem::directory_iterator(m_Folder, ec)) {
            auto ext = f.path().extension();
            if ((ext == kPartExt || ext == kBundleExt) && !known.count(f.path().filename())) RemoveQuietly(f.path());
        }
    }
    m_Hook = engine.AddFrameHook(Engine::Phase::Input, [this] { Poll(); });
}

BundleCache::~BundleCache() {
    m_Engine.RemoveFrameHook(m_Hook);
    *m_Stopping = true;
    for (auto& op : m_Loads) {
        if (op->m_Done) continue;
        if (op->m_Accept.valid()) {
            op->m_Accept.get();
            RemoveQuietly(op->m_Part);
        }
        if (op->m_Request && !op->m_Request->IsDone()) op->m_Request->Cancel();
        Fail(*op, "cancelled");
    }
}

std::filesystem::path BundleCache::FileFor(const std::string& url, int32_t version) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%ld%s", static_cast<unsigned long long>(StableHash64(url)),
                  static_cast<long>(version), kBundleExt);
    return m_Folder / name;
}

bool BundleCache::IsCached(const std::string& url, int32_t version) const {
    const BundleCacheEntry* e = m_Index.Find(url);
    if (!e || e->version != version) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(FileFor(url, version), ec);
    return !ec && size == e->size;
}

BundleLoadPtr BundleCache::Load(const std::string& url, int32_t version, uint32_t crc) {
    auto op = std::make_shared<BundleLoadOperation>();
    op->m_Url = url;
    op->m_Version = version;
    op->m_Crc = crc;
    op->m_Serial = m_NextSerial++;
    m_Loads.push_back(op);
    return op;
}

bool BundleCache::Clear() {
    m_Index.Clear();
    if (!m_Ready) return false;
    bool ok = true;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(m_Folder, ec)) {
        std::error_code rec;
        std::filesystem::remove_all(f.path(), rec);
        if (rec) ok = false;
    }
    if (ec) ok = false;
    if (!ok) Log::Warning("Bundle cache: some files could not be removed from " + m_Folder.string());
    return ok;
}

void BundleCache::Poll() {
    // A snapshot: a completion may start new loads.
    std::vector<BundleLoadPtr> loads = m_Loads;
    for (auto& op : loads) {
        if (op->m_Done) continue;
        if (!op->m_Started) Begin(*op);
        // A download that is answered at once is handed to its checks in the frame it began.
        if (op->m_Done) continue;
        if (op->m_Accept.valid()) {
            if (op->m_Accept.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Accept(*op);
        } else if (op->m_Request) {
            if (op->m_Request->IsDone())
                FinishDownload(*op);
            else
                op->m_Progress = std::clamp(op->m_Request->DownloadProgress(), 0.0f, 1.0f);
        }
    }
    std::erase_if(m_Loads, [](const BundleLoadPtr& op) { return op->m_Done; });
}

void BundleCache::Fail(BundleLoadOperation& op, std::string error) {
    op.m_Error = std::move(error);
    op.m_Done = true;
    op.m_Request.reset();
}

void BundleCache::Forget(const std::string& url) {
    if (const BundleCacheEntry* e = m_Index.Find(url)) RemoveQuietly(FileFor(url, e->version));
    m_Index.Remove(url);
    m_Index.Save();
}

namespace {

// That the file opens as a bundle whose every picture reads; the bundle, or why not.
BundleAccepted OpenReadWhole(const std::filesystem::path& file, const std::shared_ptr<std::atomic<bool>>& stopping) {
    BundleAccepted out;
    out.bundle = Bundle::OpenFile(file, &out.error);
    if (out.bundle) out.error = out.bundle->CheckPicturesWhole(stopping.get());
    if (!out.error.empty()) out.bundle.reset();
    return out;
}

// The checks of a download, on the worker: its CRC, the file it is stored in, and that it opens
// as a bundle whose every picture reads. The request is done, so its body no longer changes.
BundleAccepted CheckDownload(HttpRequestPtr request, std::string url, uint32_t listedCrc, std::filesystem::path part,
                             std::shared_ptr<std::atomic<bool>> stopping) {
    BundleAccepted out;
    const std::string& body = request->response().body;
    out.size = body.size();
    out.crc = Crc32({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    if (listedCrc != 0 && out.crc != listedCrc) {
        out.error = "CRC mismatch for " + url + ": listed " + Hex32(listedCrc) + ", received " + Hex32(out.crc);
        return out;
    }
    if (std::error_code ec = WriteNewFile(part, body.data(), body.size())) {
        out.error = "cannot store the bundle " + url + ": " + ec.message();
        out.fault = WriteFaultOf(ec);
        return out;
    }
    // The opened archive reads the same file after it is renamed into place.
    BundleAccepted opened = OpenReadWhole(part, stopping);
    out.bundle = std::move(opened.bundle);
    if (!out.bundle) {
        RemoveQuietly(part);
        out.error = "not a bundle: " + url + " (" + opened.error + ")";
    }
    return out;
}

}  // namespace

void BundleCache::Begin(BundleLoadOperation& op) {
    op.m_Started = true;
    if (!m_Ready) {
        op.m_WriteFault = m_FolderFault;
        return Fail(op, "the bundle cache is not available");
    }
    if (!ServeFromCache(op)) StartDownload(op);
}

void BundleCache::StartDownload(BundleLoadOperation& op) {
    // Looked up per download: the client may be registered after the cache.
    HttpClient* http = m_Engine.GetService<HttpClient>();
    HttpRequestOptions options = BundleDownloadOptions(m_Engine);
    options.minBytesPerSecond = m_Engine.settings().GetDouble(kBundleMinRateSetting, kBundleMinRateDefault);
    options.slowSeconds = m_Engine.settings().GetDouble(kBundleSlowSetting, kBundleSlowDefault);
    if (http) op.m_Request = http->Get(op.m_Url, options);
    if (!op.m_Request) return Fail(op, "no network client");
}

bool BundleCache::ServeFromCache(BundleLoadOperation& op) {
    const BundleCacheEntry* e = m_Index.Find(op.m_Url);
    if (!e || e->version != op.m_Version) return false;
    if (op.m_Crc != 0 && e->crc != op.m_Crc) {
        // The list now names other contents under the same version: take the listed ones.
        Log::Warning("Cached bundle does not match the listed CRC, fetching it again: " + op.m_Url);
        Forget(op.m_Url);
        return false;
    }
    std::filesystem::path file = FileFor(op.m_Url, op.m_Version);
    auto sum = Crc32OfFile(file);
    std::string why;
    std::shared_ptr<Bundle> bundle;
    const bool sound = sum && sum->size == e->size && sum->crc == e->crc;
    if (sound && !e->picturesRead) {
        op.m_CheckingCached = true;
        op.m_Accept = std::async(std::launch::async, OpenReadWhole, file, m_Stopping);
        return true;
    }
    if (sound) bundle = Bundle::OpenFile(file, &why);
    if (!bundle) {
        Log::Warning("Cached bundle is damaged, fetching it again: " + op.m_Url);
        Forget(op.m_Url);
        return false;
    }
    op.m_Bundle = std::move(bundle);
    op.m_FromCache = true;
    op.m_Progress = 1;
    op.m_Done = true;
    return true;
}

void BundleCache::FinishDownload(BundleLoadOperation& op) {
    const HttpResponse& r = op.m_Request->response();
    if (!r.error.empty()) return Fail(op, r.error);
    if (!r.ok()) return Fail(op, "HTTP status " + std::to_string(r.status) + " for " + op.m_Url);
    op.m_Part = FileFor(op.m_Url, op.m_Version);
    op.m_Part += "." + std::to_string(op.m_Serial) + kPartExt;
    op.m_Accept = std::async(std::launch::async, CheckDownload, op.m_Request, op.m_Url, op.m_Crc, op.m_Part, m_Stopping);
}

void BundleCache::Accept(BundleLoadOperation& op) {
    BundleAccepted got = op.m_Accept.get();
    if (op.m_CheckingCached) {
        op.m_CheckingCached = false;
        if (!got.error.empty()) {
            Log::Warning("Cached bundle's pictures do not read, fetching it again: " + op.m_Url + " (" + got.error + ")");
            Forget(op.m_Url);
            return StartDownload(op);
        }
        // An earlier build kept it; it needs no reading again.
        if (const BundleCacheEntry* e = m_Index.Find(op.m_Url)) {
            BundleCacheEntry read = *e;
            read.picturesRead = true;
            m_Index.Put(std::move(read));
            m_Index.Save();
        }
        op.m_Bundle = std::move(got.bundle);
        op.m_FromCache = true;
        op.m_Progress = 1;
        op.m_Done = true;
        return;
    }
    if (!got.error.empty()) {
        op.m_WriteFault = got.fault;
        return Fail(op, std::move(got.error));
    }
    if (const BundleCacheEntry* old = m_Index.Find(op.m_Url); old && old->version != op.m_Version)
        RemoveQuietly(FileFor(op.m_Url, old->version));
    const std::filesystem::path file = FileFor(op.m_Url, op.m_Version);
    std::error_code ec;
    std::filesystem::rename(op.m_Part, file, ec);
    if (ec) {
        RemoveQuietly(op.m_Part);
        op.m_WriteFault = WriteFaultOf(ec);
        return Fail(op, "cannot store the bundle " + op.m_Url + ": " + ec.message());
    }
    m_Index.Put({op.m_Url, op.m_Version, got.crc, got.size, true});
    m_Index.Save();
    op.m_Bundle = std::move(got.bundle);
    op.m_Progress = 1;
    op.m_Done = true;
    op.m_Request.reset();
}

BundleCache& InstallBundleCache(Engine& engine) {
    if (auto* existing = engine.GetService<BundleCache>()) return *existing;
    auto cache = std::make_shared<BundleCache>(engine);
    BundleCache& ref = *cache;
    engine.SetService<BundleCache>(std::move(cache));
    return ref;
}

}  // namespace hl
