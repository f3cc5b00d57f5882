// BundleCache: serving bundles from the disk cache, and downloading, checking and storing them.
#include "engine/bundles/BundleCache.h"

#include <algorithm>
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
    for (auto& op : m_Loads) {
        if (op->m_Done) continue;
        op->m_Checks.clear();  // each stops at its next piece
        // The job writing a download's file is let finish, so that its removal below holds.
        op->m_Open.Cancel();
        op->m_Open.Wait();
        if (op->m_Phase == BundleLoadOperation::Phase::Storing || op->m_Phase == BundleLoadOperation::Phase::CheckingDownload)
            RemoveQuietly(op->m_Part);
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
    // A bundle the cache holds nothing of at this version, or holds other contents of than
    // listed, is asked for at once: its request is on its way a frame sooner, which a sequence of
    // downloads feels once per bundle. Its answer still comes in a later frame.
    if (m_Ready && m_Engine.GetService<HttpClient>()) {
        ForgetListedOtherwise(url, version, crc);
        const BundleCacheEntry* e = m_Index.Find(url);
        if (!e || e->version != version) {
            op->m_Started = true;
            StartDownload(*op);
        }
    }
    return op;
}

bool BundleCache::Clear() {
    m_Index.Clear();
    if (!m_Ready) return false;
    // A load in flight keeps the file it stores or reads: deleted under its checks, the load
    // would fail, or keep a bundle whose file is gone.
    std::set<std::filesystem::path> inUse;
    for (const auto& op : m_Loads)
        if (!op->m_Done && !op->m_Part.empty()) inUse.insert(op->m_Part.filename());
    bool ok = true;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(m_Folder, ec)) {
        if (inUse.count(f.path().filename())) continue;
        std::error_code rec;
        std::filesystem::remove_all(f.path(), rec);
        if (rec) ok = false;
    }
    if (ec) ok = false;
    if (!ok) Log::Warning("Bundle cache: some files could not be removed from " + m_Folder.string());
    return ok;
}

void BundleCache::Poll() {
    using Phase = BundleLoadOperation::Phase;
    // A snapshot: a completion may start new loads.
    std::vector<BundleLoadPtr> loads = m_Loads;
    for (auto& op : loads) {
        if (op->m_Done) continue;
        if (!op->m_Started) Begin(*op);
        // A download that is answered at once is handed to its checks in the frame it began.
        if (op->m_Done) continue;
        switch (op->m_Phase) {
        case Phase::Fetching:
            if (!op->m_Request) break;
            if (op->m_Request->IsDone()) FinishDownload(*op);
            else op->m_Progress = std::clamp(op->m_Request->DownloadProgress(), 0.0f, 1.0f);
            break;
        case Phase::Storing:
        case Phase::OpeningCached:
            if (!op->m_Open.IsDone()) break;
            // The body is on disk now, or refused: it need not be held while the pictures are read.
            op->m_Request.reset();
            if (BundleOpened* opened = op->m_Open.result()) op->m_Opened = std::move(*opened);
            else op->m_Opened.error = "the bundle " + op->m_Url + " could not be read (" + op->m_Open.error() + ")";
            op->m_Open = {};
            if (op->m_Phase == Phase::OpeningCached) {
                if (!op->m_Opened.bundle) AcceptCached(*op, op->m_Opened.error);
                else CheckPictures(*op, Phase::CheckingCached);
            } else if (!op->m_Opened.bundle) {
                AcceptDownload(*op, op->m_Opened.error);
            } else {
                CheckPictures(*op, Phase::CheckingDownload);
            }
            break;
        case Phase::CheckingDownload:
            if (auto why = PicturesRead(*op)) AcceptDownload(*op, *why);
            break;
        case Phase::CheckingCached:
            if (auto why = PicturesRead(*op)) AcceptCached(*op, *why);
            break;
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

// The file opened as a bundle, on a worker; its pictures are read whole by jobs of their own.
BundleOpened OpenCached(const std::filesystem::path& file, uint32_t crc, uint64_t size) {
    BundleOpened out{nullptr, {}, WriteFault::None, crc, size};
    out.bundle = Bundle::OpenFile(file, &out.error);
    return out;
}

std::string NotABundle(const std::string& url, const std::string& why) { return "not a bundle: " + url + " (" + why + ")"; }

// The first checks of a download, on a worker: its CRC, the file it is stored in, and that the
// file opens as a bundle. The request is done, so its body no longer changes.
BundleOpened StoreDownload(const HttpRequestPtr& request, const std::string& url, uint32_t listedCrc,
                           const std::filesystem::path& part) {
    BundleOpened out;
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
    // A refused file is removed with the download's other faults, on the main thread.
    std::string why;
    out.bundle = Bundle::OpenFile(part, &why);
    if (!out.bundle) out.error = NotABundle(url, why);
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

bool BundleCache::ForgetListedOtherwise(const std::string& url, int32_t version, uint32_t crc) {
    const BundleCacheEntry* e = m_Index.Find(url);
    if (!e || e->version != version || crc == 0 || e->crc == crc) return false;
    // The list now names other contents under the same version: take the listed ones.
    Log::Warning("Cached bundle does not match the listed CRC, fetching it again: " + url);
    Forget(url);
    return true;
}

bool BundleCache::ServeFromCache(BundleLoadOperation& op) {
    if (ForgetListedOtherwise(op.m_Url, op.m_Version, op.m_Crc)) return false;
    const BundleCacheEntry* e = m_Index.Find(op.m_Url);
    if (!e || e->version != op.m_Version) return false;
    std::filesystem::path file = FileFor(op.m_Url, op.m_Version);
    auto sum = Crc32OfFile(file);
    std::string why;
    std::shared_ptr<Bundle> bundle;
    const bool sound = sum && sum->size == e->size && sum->crc == e->crc;
    if (sound && !e->picturesRead) {
        op.m_Phase = BundleLoadOperation::Phase::OpeningCached;
        op.m_Part = file;
        op.m_Open = InstallWorkers(m_Engine).Run(
            [file, crc = e->crc, size = e->size](const JobStop&) { return OpenCached(file, crc, size); });
        return true;
    }
    if (sound) bundle = Bundle::OpenFile(file, &why);
    if (!bundle) {
        Log::Warning("Cached bundle is damaged, fetching it again: " + op.m_Url);
        Forget(op.m_Url);
        return false;
    }
    Served(op, std::move(bundle), true);
    return true;
}

void BundleCache::FinishDownload(BundleLoadOperation& op) {
    const HttpResponse& r = op.m_Request->response();
    if (!r.error.empty()) return Fail(op, r.error);
    if (!r.ok()) return Fail(op, "HTTP status " + std::to_string(r.status) + " for " + op.m_Url);
    op.m_Part = FileFor(op.m_Url, op.m_Version);
    op.m_Part += "." + std::to_string(op.m_Serial) + kPartExt;
    op.m_Phase = BundleLoadOperation::Phase::Storing;
    op.m_Open = InstallWorkers(m_Engine).Run(
        [request = op.m_Request, url = op.m_Url, crc = op.m_Crc, part = op.m_Part](const JobStop&) {
            return StoreDownload(request, url, crc, part);
        });
}

void BundleCache::CheckPictures(BundleLoadOperation& op, BundleLoadOperation::Phase next) {
    op.m_Phase = next;
    Workers& workers = InstallWorkers(m_Engine);
    for (const std::string& name : op.m_Opened.bundle->PictureNames())
        op.m_Checks.push_back(workers.Run([file = op.m_Part, name](const JobStop& stop) {
            return Bundle::CheckPictureWhole(file, name, &stop.flag());
        }));
}

std::optional<std::string> BundleCache::PicturesRead(BundleLoadOperation& op) {
    bool allDone = true;
    for (auto& check : op.m_Checks) {
        if (!check.IsDone()) {
            allDone = false;
            continue;
        }
        const std::string* why = check.result();
        if (why && why->empty()) continue;
        std::string failure = why ? *why : "a picture could not be checked (" + check.error() + ")";
        // One picture that does not read refuses the bundle: the others need not be read.
        op.m_Checks.clear();
        return failure;
    }
    if (!allDone) return std::nullopt;
    op.m_Checks.clear();
    return std::string();
}

void BundleCache::AcceptDownload(BundleLoadOperation& op, std::string why) {
    BundleOpened got = std::move(op.m_Opened);
    op.m_Opened = {};
    if (!why.empty()) {
        RemoveQuietly(op.m_Part);
        // A file that could not be written says why, so the player is not sent to the network.
        op.m_WriteFault = got.fault;
        // A refusal of the stored file names what it is; one found while reading its pictures
        // says which picture.
        return Fail(op, got.bundle ? NotABundle(op.m_Url, why) : why);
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
    Served(op, std::move(got.bundle), false);
    op.m_Request.reset();
}

void BundleCache::AcceptCached(BundleLoadOperation& op, std::string why) {
    BundleOpened got = std::move(op.m_Opened);
    op.m_Opened = {};
    op.m_Part.clear();
    if (!why.empty()) {
        Log::Warning("Cached bundle's pictures do not read, fetching it again: " + op.m_Url + " (" + why + ")");
        Forget(op.m_Url);
        op.m_Phase = BundleLoadOperation::Phase::Fetching;
        return StartDownload(op);
    }
    // An earlier build kept it; it needs no reading again.
    m_Index.Put({op.m_Url, op.m_Version, got.crc, got.size, true});
    m_Index.Save();
    Served(op, std::move(got.bundle), true);
}

void BundleCache::Served(BundleLoadOperation& op, std::shared_ptr<Bundle> bundle, bool fromCache) {
    op.m_Bundle = std::move(bundle);
    op.m_FromCache = fromCache;
    op.m_Progress = 1;
    op.m_Done = true;
}

BundleCache& InstallBundleCache(Engine& engine) {
    if (auto* existing = engine.GetService<BundleCache>()) return *existing;
    auto cache = std::make_shared<BundleCache>(engine);
    BundleCache& ref = *cache;
    engine.SetService<BundleCache>(std::move(cache));
    return ref;
}

}  // namespace hl
