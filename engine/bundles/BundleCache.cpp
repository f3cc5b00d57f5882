// BundleCache: serving bundles from the disk cache, and downloading, checking and storing them.
#include "engine/bundles/BundleCache.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/bundles/Checksum.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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
        // A download that is answered at once finishes in the frame it began.
        if (!op->m_Done && op->m_Request) {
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

void BundleCache::Begin(BundleLoadOperation& op) {
    op.m_Started = true;
    if (!m_Ready) return Fail(op, "the bundle cache is not available");
    if (ServeFromCache(op)) return;
    // Looked up per download: the client may be registered after the cache.
    HttpClient* http = m_Engine.GetService<HttpClient>();
    if (http) op.m_Request = http->Get(op.m_Url);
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
    if (sum && sum->size == e->size && sum->crc == e->crc) bundle = Bundle::OpenFile(file, &why);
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
    uint32_t crc = Crc32({reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()});
    if (op.m_Crc != 0 && crc != op.m_Crc)
        return Fail(op, "CRC mismatch for " + op.m_Url + ": listed " + Hex32(op.m_Crc) + ", received " + Hex32(crc));

    std::filesystem::path file = FileFor(op.m_Url, op.m_Version);
    std::filesystem::path part = file;
    part += "." + std::to_string(op.m_Serial) + kPartExt;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
        out.close();
        if (!out) {
            RemoveQuietly(part);
            return Fail(op, "cannot store the bundle " + op.m_Url);
        }
    }
    // The opened archive reads the same file after the rename below.
    std::string why;
    auto bundle = Bundle::OpenFile(part, &why);
    if (!bundle) {
        RemoveQuietly(part);
        return Fail(op, "not a bundle: " + op.m_Url + " (" + why + ")");
    }
    if (const BundleCacheEntry* old = m_Index.Find(op.m_Url); old && old->version != op.m_Version)
        RemoveQuietly(FileFor(op.m_Url, old->version));
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        RemoveQuietly(part);
        return Fail(op, "cannot store the bundle " + op.m_Url + ": " + ec.message());
    }
    m_Index.Put({op.m_Url, op.m_Version, crc, static_cast<uint64_t>(r.body.size())});
    m_Index.Save();
    op.m_Bundle = std::move(bundle);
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
