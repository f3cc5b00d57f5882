// The versioned bundle cache: downloads, cached loads, versions, CRC checks, damage, clearing.
#include "engine/bundles/BundleCache.h"

#include <gtest/gtest.h>

#include "engine/bundles/Checksum.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "tests/engine/bundles/BundleFixtures.h"
#include "tests/support/HeldWorker.h"

namespace hl::test {
namespace {

const std::string kUrl = "http://127.0.0.1:1/Pellwick2_Global/AOS/bg";

uint32_t CrcOf(const std::string& s) { return Crc32({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }

// Files in the cache folder other than the index.
std::vector<std::string> CacheFiles(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().filename() != "index.json") out.push_back(f.path().filename().string());
    return out;
}

class BundleCacheTest : public ::testing::Test {
protected:
    BundleCacheTest() {
        server.files[kUrl] = bgV1;
        Restart();
    }
    // A new engine and cache on the same data folder, as after quitting and starting again.
    void Restart() {
        cache.reset();
        game.reset();
        TestGameOptions o;
        o.dataDir = data.path();
        game = std::make_unique<TestGame>(o);
        server.Install(game->engine());
        cache = std::make_unique<BundleCache>(game->engine());
    }
    // A download's checks run on a worker thread, so its end is awaited as the outside's.
    [[nodiscard]] bool AwaitDone(const BundleLoadPtr& op) {
        return game->AwaitOutside("the bundle load", [&] { return op->IsDone(); });
    }
    BundleLoadPtr LoadAndWait(const std::string& url, int32_t version, uint32_t crc) {
        auto op = cache->Load(url, version, crc);
        EXPECT_TRUE(AwaitDone(op));
        return op;
    }

    std::string bgV1 = BundleBytes({{"bg_school_day.png", PngOf(16, 9, 1, 2, 3)}});
    std::string bgV2 = BundleBytes({{"bg_school_day.png", PngOf(32, 18, 1, 2, 3)}, {"bg_park.png", PngOf(2, 2, 0, 0, 0)}});
    TempDir data;
    FakeServer server;
    std::unique_ptr<TestGame> game;
    std::unique_ptr<BundleCache> cache;
};

TEST_F(BundleCacheTest, FreshDownloadIsCheckedStoredAndServed) {
    ASSERT_TRUE(cache->IsReady());
    EXPECT_EQ(cache->folder(), data.path() / "bundles");
    EXPECT_FALSE(cache->IsCached(kUrl, 1));

    auto op = cache->Load(kUrl, 1, CrcOf(bgV1));
    EXPECT_FALSE(op->IsDone());  // never within the call
    ASSERT_TRUE(AwaitDone(op));
    EXPECT_EQ(op->error(), "");
    EXPECT_FALSE(op->fromCache());
    EXPECT_EQ(op->progress(), 1.0f);
    ASSERT_TRUE(op->bundle());
    auto pic = op->bundle()->Picture("bg_school_day.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 16);
    EXPECT_EQ(server.Count(), 1);
    EXPECT_TRUE(cache->IsCached(kUrl, 1));
    EXPECT_FALSE(cache->IsCached(kUrl, 2));
    EXPECT_EQ(ReadAll(cache->FileFor(kUrl, 1)), bgV1);
    EXPECT_EQ(CacheFiles(cache->folder()).size(), 1u);  // no temporary file left
}

// A link planted at a download's temporary name, to a file outside the data folder: the
// download is stored in a file of its own and that file stays as it was.
TEST_F(BundleCacheTest, ALinkAtThePartNameIsReplacedNotWrittenThrough) {
    TempDir outside;
    const std::filesystem::path victim = outside.path() / "notes.txt";
    std::ofstream(victim, std::ios::binary) << "keep";
    std::filesystem::path part = cache->FileFor(kUrl, 1);
    part += ".1.part";  // the first load of this cache
    std::filesystem::create_symlink(victim, part);

    auto op = LoadAndWait(kUrl, 1, CrcOf(bgV1));
    EXPECT_EQ(op->error(), "");
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(ReadAll(cache->FileFor(kUrl, 1)), bgV1);
    EXPECT_FALSE(std::filesystem::is_symlink(cache->FileFor(kUrl, 1)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(part)));
}

TEST_F(BundleCacheTest, CachedLoadMakesNoRequestAcrossRestarts) {
    LoadAndWait(kUrl, 1, 0);
    Restart();
    EXPECT_TRUE(cache->IsCached(kUrl, 1));
    auto op = LoadAndWait(kUrl, 1, CrcOf(bgV1));
    EXPECT_EQ(op->error(), "");
    EXPECT_TRUE(op->fromCache());
    ASSERT_TRUE(op->bundle());
    EXPECT_TRUE(op->bundle()->Contains("bg_school_day.png"));
    EXPECT_EQ(server.Count(), 1);
}

// The services moved to another port between two starts: every address changes, so the cache
// holds nothing for the new ones and fetches each again, keeping the old port's copies.
TEST_F(BundleCacheTest, ASecondStartAgainstTheServicesOnAnotherPortFetchesAgain) {
    const std::string moved = "http://127.0.0.1:2/Pellwick2_Global/AOS/bg";
    server.files[moved] = bgV1;
    LoadAndWait(kUrl, 1, CrcOf(bgV1));
    Restart();
    EXPECT_FALSE(cache->IsCached(moved, 1));
    auto op = LoadAndWait(moved, 1, CrcOf(bgV1));
    EXPECT_EQ(op->error(), "");
    EXPECT_FALSE(op->fromCache());
    EXPECT_EQ(server.Count(), 2);
    EXPECT_TRUE(cache->IsCached(kUrl, 1));
    // Back on the first port, its copy is still good.
    Restart();
    EXPECT_TRUE(LoadAndWait(kUrl, 1, CrcOf(bgV1))->fromCache());
    EXPECT_EQ(server.Count(), 2);
}

TEST_F(BundleCacheTest, VersionBumpFetchesAgainAndDropsTheOldFile) {
    LoadAndWait(kUrl, 1, 0);
    auto oldFile = cache->FileFor(kUrl, 1);
    server.files[kUrl] = bgV2;
    auto op = LoadAndWait(kUrl, 2, CrcOf(bgV2));
    EXPECT_EQ(op->error(), "");
    EXPECT_FALSE(op->fromCache());
    EXPECT_EQ(server.Count(), 2);
    EXPECT_TRUE(op->bundle()->Contains("bg_park.png"));
    EXPECT_TRUE(cache->IsCached(kUrl, 2));
    EXPECT_FALSE(cache->IsCached(kUrl, 1));
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    // Another address is its own entry.
    server.files[kUrl + "x"] = bgV1;
    LoadAndWait(kUrl + "x", 2, 0);
    EXPECT_TRUE(cache->IsCached(kUrl, 2));
    EXPECT_TRUE(cache->IsCached(kUrl + "x", 2));
}

TEST_F(BundleCacheTest, RejectedDownloadsLeaveNothingCached) {
    struct Case {
        const char* what;
        std::string body;
        long status;
        std::string transportError;
        uint32_t crc;
        std::string error;  // the start of the load's error text
    } cases[] = {
        {"wrong CRC", bgV1, 200, "", CrcOf(bgV1) ^ 1, "CRC mismatch for " + kUrl},
        {"not an archive, no CRC listed", "<html>maintenance</html>", 200, "", 0, "not a bundle: " + kUrl},
        {"an entry claiming 2 GiB", ArchiveClaiming(0, 0x7fffffff), 200, "", 0, "not a bundle: " + kUrl},
        // Accepted, it would be cached and fail every lookup after, each inflating it all.
        {"pictures of zeros", DeflatedBundleBytes({{"bg_school_day.png", std::vector<uint8_t>(8 << 20, 0)}}), 200, "", 0,
         "not a bundle: " + kUrl},
        // Its header and every row read; only reading it whole finds that its end is missing.
        {"a picture without its end", BundleBytes({{"bg_school_day.png", RgbaPng(256, 256, PngFault::NoEnd)}}),
         200, "", 0, "not a bundle: " + kUrl},
        {"server error", "oops", 500, "", 0, "HTTP status 500 for " + kUrl},
        {"no connection", "", 0, "connection refused", 0, "connection refused"},
    };
    server.holdRequests = true;
    for (const auto& c : cases) {
        auto op = cache->Load(kUrl, 1, c.crc);
        game->RunFrames(1);
        ASSERT_EQ(server.Count(), 1) << c.what;
        auto& req = server.Last();
        if (c.transportError.empty()) req.Answer(c.status, c.body);
        else req.Fail(c.transportError);
        ASSERT_TRUE(AwaitDone(op)) << c.what;
        EXPECT_EQ(op->error().rfind(c.error, 0), 0u) << c.what << ": " << op->error();
        EXPECT_FALSE(op->bundle()) << c.what;
        EXPECT_FALSE(cache->IsCached(kUrl, 1)) << c.what;
        EXPECT_TRUE(CacheFiles(cache->folder()).empty()) << c.what;
        server.requests.clear();
    }
}

TEST_F(BundleCacheTest, UnsoundCachedFileIsFetchedAgain) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        bool listChanged;  // the list now names other contents under the same version
    } cases[] = {
        {"truncated", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 40); }, false},
        {"a byte changed",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(60);
             io.put('\x7f');
         },
         false},
        {"deleted", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false},
        {"list names other contents", [](const std::filesystem::path&) {}, true},
    };
    for (auto& c : cases) {
        server.requests.clear();
        server.files[kUrl] = bgV1;
        ASSERT_TRUE(cache->Clear());
        LoadAndWait(kUrl, 1, 0);
        c.damage(cache->FileFor(kUrl, 1));
        if (c.listChanged) server.files[kUrl] = bgV2;
        uint32_t listed = c.listChanged ? CrcOf(bgV2) : 0;
        game->log().Clear();
        auto op = cache->Load(kUrl, 1, listed);
        // What the index says is listed otherwise is asked for within the call, not a frame later.
        if (c.listChanged) {
            EXPECT_EQ(server.Count(), 2) << c.what;
        }
        ASSERT_TRUE(AwaitDone(op)) << c.what;
        EXPECT_EQ(op->error(), "") << c.what;
        EXPECT_FALSE(op->fromCache()) << c.what;
        EXPECT_EQ(server.Count(), 2) << c.what;
        ASSERT_TRUE(op->bundle()) << c.what;
        EXPECT_TRUE(op->bundle()->Picture("bg_school_day.png")) << c.what;
        EXPECT_EQ(ReadAll(cache->FileFor(kUrl, 1)), server.files[kUrl]) << c.what;
        EXPECT_EQ(game->log().Count("fetching it again: " + kUrl), 1) << c.what;
    }
}

// A bundle an earlier build kept without reading its pictures whole (its index entry says
// nothing of them): one whose pictures read is served from the cache and marked, one whose
// pictures do not is fetched again.
TEST_F(BundleCacheTest, ABundleAnEarlierBuildKeptIsReadWholeOnce) {
    const std::string bad = BundleBytes({{"bg_school_day.png", RgbaPng(256, 256, PngFault::BadFilter)}});
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "pictures that read" : "a picture that does not");
        ASSERT_TRUE(cache->Clear());
        server.requests.clear();
        LoadAndWait(kUrl, 1, 0);
        const std::string kept = sound ? bgV1 : bad;
        const std::filesystem::path file = cache->FileFor(kUrl, 1);
        cache.reset();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kept;
        std::ofstream(data.path() / "bundles" / "index.json", std::ios::trunc)
            << "{\"entries\":[{\"url\":\"" + kUrl + "\",\"version\":1,\"crc\":" + std::to_string(CrcOf(kept)) +
                   ",\"size\":" + std::to_string(kept.size()) + "}]}";
        Restart();
        auto op = LoadAndWait(kUrl, 1, 0);
        EXPECT_EQ(op->error(), "");
        EXPECT_EQ(op->fromCache(), sound);
        EXPECT_EQ(server.Count(), sound ? 1 : 2);
        EXPECT_EQ(game->log().Count("Cached bundle's pictures do not read, fetching it again: " + kUrl), sound ? 0 : 1);
        EXPECT_EQ(ReadAll(cache->FileFor(kUrl, 1)), bgV1);
        EXPECT_NE(ReadAll(data.path() / "bundles" / "index.json").find("\"picturesRead\": true"), std::string::npos);
    }
}

TEST_F(BundleCacheTest, ClearForgetsEverything) {
    LoadAndWait(kUrl, 1, 0);
    ASSERT_TRUE(cache->IsCached(kUrl, 1));
    EXPECT_TRUE(cache->Clear());
    EXPECT_FALSE(cache->IsCached(kUrl, 1));
    EXPECT_TRUE(std::filesystem::is_empty(cache->folder()));
    Restart();  // nothing comes back from the index either
    EXPECT_FALSE(cache->IsCached(kUrl, 1));
    auto op = LoadAndWait(kUrl, 1, 0);
    EXPECT_FALSE(op->fromCache());
    EXPECT_EQ(server.Count(), 2);
}

std::vector<std::string> PartFiles(const std::filesystem::path& folder) {
    std::vector<std::string> parts;
    for (const std::string& f : CacheFiles(folder))
        if (f.size() > 5 && f.compare(f.size() - 5, 5, ".part") == 0) parts.push_back(f);
    return parts;
}

// With the engine's one worker, leaves the downloads asked for stored and their pictures'
// checks queued, none of them read: the worker is held first, the downloads arrive and queue
// their storing behind it, a second hold queues behind those, and the first lets go.
[[nodiscard]] bool StoreButCheckNothing(TestGame& game, Workers& workers, std::unique_ptr<HeldWorker>& held) {
    auto first = std::make_unique<HeldWorker>(workers, WorkOrder::Shown);
    if (!first->AwaitStarted(game)) return false;
    game.RunFrames(2);  // the answers are in, their storing queued
    held = std::make_unique<HeldWorker>(workers, WorkOrder::Next);
    first->open = true;
    if (!held->AwaitStarted(game, "the downloads stored")) return false;
    game.RunFrames(2);  // the checks are queued
    return true;
}

// The tester's cache clear while a download's pictures are being read leaves that download's
// file alone: the load ends as it would have, and its bundle is cached.
TEST_F(BundleCacheTest, ClearingWhileADownloadIsCheckedLeavesItsFile) {
    Workers& workers = InstallWorkers(game->engine(), 1);
    LoadAndWait(kUrl + "x", 1, 0);  // cached before: the clear takes this one
    server.files[kUrl] = BundleBytes({{"a.png", PngOf(8, 8, 1, 2, 3)}, {"b.png", PngOf(8, 8, 4, 5, 6)}});
    auto op = cache->Load(kUrl, 1, 0);
    std::unique_ptr<HeldWorker> held;
    ASSERT_TRUE(StoreButCheckNothing(*game, workers, held));
    ASSERT_FALSE(op->IsDone());
    ASSERT_EQ(PartFiles(cache->folder()).size(), 1u);
    EXPECT_TRUE(cache->Clear());
    EXPECT_FALSE(cache->IsCached(kUrl + "x", 1));
    EXPECT_EQ(PartFiles(cache->folder()).size(), 1u);
    held->open = true;
    ASSERT_TRUE(AwaitDone(op));
    EXPECT_EQ(op->error(), "");
    ASSERT_TRUE(op->bundle());
    EXPECT_TRUE(op->bundle()->Picture("b.png"));
    EXPECT_TRUE(cache->IsCached(kUrl, 1));
    EXPECT_TRUE(PartFiles(cache->folder()).empty());
}

// A quit while the pictures of several downloads wait to be read ends at once: no picture is
// read after it, no temporary file is left, and every load ends "cancelled".
TEST_F(BundleCacheTest, AQuitWhileDownloadsAreCheckedDropsTheChecks) {
    InstallWorkers(game->engine(), 1);
    auto workers = game->engine().GetServiceShared<Workers>();
    std::vector<BundleEntry> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back({"p" + std::to_string(i) + ".png", PngOf(16, 16, 1, 2, static_cast<uint8_t>(i))});
    std::vector<BundleLoadPtr> loads;
    for (int b = 0; b < 3; ++b) {
        server.files[kUrl + std::to_string(b)] = BundleBytes(pictures);
        loads.push_back(cache->Load(kUrl + std::to_string(b), 1, 0));
    }
    std::unique_ptr<HeldWorker> held;
    ASSERT_TRUE(StoreButCheckNothing(*game, *workers, held));
    ASSERT_EQ(PartFiles(cache->folder()).size(), 3u);
    EXPECT_EQ(workers->jobsRun(), 4u);  // the first hold and the three stored
    const std::filesystem::path folder = cache->folder();
    game->engine().Shutdown();
    EXPECT_EQ(workers->jobsRun(), 5u);  // and the second hold, told to stop
    EXPECT_EQ(workers->jobsDropped(), 36u);
    EXPECT_EQ(workers->threads(), 0u);
    cache.reset();
    game.reset();
    EXPECT_TRUE(PartFiles(folder).empty());
    for (auto& op : loads) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(op->error(), "cancelled");
    }
}

TEST_F(BundleCacheTest, ProgressFollowsTheDownload) {
    server.holdRequests = true;
    auto op = cache->Load(kUrl, 1, 0);
    game->RunFrames(1);
    ASSERT_EQ(server.Count(), 1);
    auto& req = server.Last();
    EXPECT_EQ(op->progress(), 0.0f);
    req.progress = 0.25f;
    game->RunFrames(1);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.25f);
    server.Answer(req);
    ASSERT_TRUE(AwaitDone(op));
    EXPECT_EQ(op->progress(), 1.0f);
}

TEST_F(BundleCacheTest, DestroyingTheCacheCancelsItsDownloads) {
    server.holdRequests = true;
    auto op = cache->Load(kUrl, 1, 0);
    game->RunFrames(1);
    cache.reset();
    EXPECT_TRUE(server.Last().cancelled);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->error(), "cancelled");
    game->RunFrames(1);  // the frame hook is gone with the cache
}

TEST_F(BundleCacheTest, DamagedIndexStartsEmptyAndSweepsStrayFiles) {
    LoadAndWait(kUrl, 1, 0);
    std::ofstream(cache->folder() / "0000_1.bundle.7.part") << "half";
    cache.reset();
    std::ofstream(data.path() / "bundles" / "index.json") << "{ not json";
    Restart();
    EXPECT_TRUE(game->log().Contains("Bundle cache index is damaged"));
    EXPECT_FALSE(cache->IsCached(kUrl, 1));
    EXPECT_TRUE(CacheFiles(cache->folder()).empty());
}

TEST_F(BundleCacheTest, DefaultFetchWithoutHttpClientFails) {
    game->engine().SetService<HttpClient>(nullptr);
    BundleCache plain(game->engine());
    auto op = plain.Load(kUrl, 1, 0);
    game->RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->error(), "no network client");
}

// A step waits on a load like on any other condition.
class LoadingComponent final : public ComponentT<LoadingComponent> {
public:
    BundleCache* cache = nullptr;
    std::shared_ptr<Image> picture;
    bool finished = false;

    Step Run() {
        auto op = cache->Load(kUrl, 1, 0);
        co_await WaitBundle(op);
        if (op->bundle())
            if (auto pic = op->bundle()->Picture("bg_school_day.png")) picture = std::make_shared<Image>(*pic);
        finished = true;
    }

protected:
    void Start() override { StartStep(Run()); }
};

TEST_F(BundleCacheTest, StepWaitsForTheLoad) {
    auto* obj = game->engine().CreateObject("Loader");
    auto* c = obj->AddComponent<LoadingComponent>();
    c->cache = cache.get();
    ASSERT_TRUE(game->AwaitOutside("the loading step", [&] { return c->finished; }));
    ASSERT_TRUE(c->picture);
    EXPECT_EQ(c->picture->height, 9);
}

}  // namespace
}  // namespace hl::test
