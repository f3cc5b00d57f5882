// The bundle list, the cache check, the load sequence and its failures, against the local web
// services serving the built bundles.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include "game/framework/bundles/AssetBundleManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/bundles/BundleDownloadLimits.h"
#include "tests/game/framework/BundleTestSupport.h"
#include "tests/support/DripServer.h"
#include "tests/support/FolderMount.h"
#include "tests/support/HeldWorker.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/MainThreadWork.h"
#include "tests/support/PeakMemory.h"

namespace hl::test {
namespace {

using BundleLogic = BundleManager::BundleLogic;
using BundleName = BundleManager::BundleName;

class BundleLogicTest : public ::testing::Test {
protected:
    // Downloads everything once, then starts again on the filled cache.
    [[nodiscard]] bool FillCache() {
        return PassedSteps([&] {
            w.Boot();
            ASSERT_TRUE(BundlesLoaded(*w.RunSequence()));
            w.server->ClearRequests();
        });
    }
    BundleWorld w;
};

TEST_F(BundleLogicTest, FirstStartDownloadsInListOrderAndRunsEachHandlerOnce) {
    // One request at a time: the server sees them in list order.
    TestGameOptions one;
    one.settings.push_back({BundleLogic::kInFlightSetting, "1"});
    w.Boot(one);
    BundleLogic logic;
    EXPECT_EQ(logic.bundleCount(), 43);
    EXPECT_FALSE(logic.CacheCheck());
    int runs = 0;
    BundleLogic::AddCompleteLoad([&] { ++runs; });
    BundleLogic::AddCompleteLoad([&] { ++runs; });

    auto done = w.RunSequence();
    EXPECT_FALSE(done->failed()) << done->lastError();
    EXPECT_EQ(done->bIdx, 43);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(w.game->log().Contains("BundleListCount : 43"));
    auto requests = w.server->Requests(LocalServer::kBundles);
    ASSERT_EQ(requests.size(), 43u);
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].path, "/Pellwick2_Global/AOS/" + logic.bundleList[i].bundleName);
    EXPECT_TRUE(BundleLogic::getAssetBundle(BundleName::bg));
    EXPECT_EQ(w.game->engine().FindIncludingInactive("BundleLoadHost"), nullptr);

    // Every bundle registered: a second sequence asks nothing and has no handler left to run.
    EXPECT_TRUE(BundlesLoaded(*w.RunSequence()));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(w.BundleRequests(), 43u);
}

// By default a few downloads are out at once, yet the bundles are registered and counted in
// list order: at every frame the registered ones are the first of the list, and the count names
// the one being waited for. The checks of the bundles that arrived take no download's place.
TEST_F(BundleLogicTest, SeveralRequestsAtOnceStillRegisterAndCountInListOrder) {
    w.Boot();
    auto* curl = dynamic_cast<CurlHttpClient*>(w.game->engine().GetService<HttpClient>());
    ASSERT_TRUE(curl);
    auto logic = std::make_shared<BundleLogic>();
    const size_t total = logic->bundleList.size();
    StepHandle h = w.host->StartStep(logic->LoadBundles());
    size_t registeredBefore = 0, mostAhead = 0, mostInFlight = 0;
    bool inOrder = true, countFollows = true;
    EXPECT_TRUE(w.game->RunUntil(
        [&] {
            size_t registered = 0;
            while (registered < total && BundleLogic::getAssetBundle(static_cast<BundleName>(registered))) ++registered;
            size_t anywhere = 0;
            for (size_t i = 0; i < total; ++i) anywhere += BundleLogic::getAssetBundle(static_cast<BundleName>(i)) != nullptr;
            inOrder = inOrder && anywhere == registered && registered >= registeredBefore;
            // Counted from 1: the bundle waited for is the one after those registered (in the
            // frame it lands in, the count has not moved on yet).
            const int count = logic->bIdx, landed = static_cast<int>(registered);
            if (h.IsRunning()) countFollows = countFollows && (count == landed + 1 || count == landed);
            registeredBefore = registered;
            mostAhead = std::max(mostAhead, w.BundleRequests() - registered);
            mostInFlight = std::max(mostInFlight, curl->ActiveCount());
            return !h.IsRunning();
        },
        1e9, 120));
    EXPECT_FALSE(logic->failed()) << logic->lastError();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(countFollows);
    EXPECT_EQ(logic->bIdx, 43);
    EXPECT_EQ(w.BundleRequests(), 43u);
    // Requests went out ahead of the bundle waited for, never more than four at once.
    EXPECT_GT(mostAhead, 1u);
    EXPECT_GT(mostInFlight, 1u);
    EXPECT_LE(mostInFlight, 4u);
}

// A bundle the cache kept is registered in that same frame, and with it every one after it
// that landed before: at the end of each frame, the bundles kept from the top of the list are
// all registered. Counted in frames, not in time.
TEST_F(BundleLogicTest, EveryKeptBundleIsRegisteredInTheFrameItLands) {
    w.Boot();
    BundleCache& cache = InstallBundleCache(w.game->engine());
    auto logic = std::make_shared<BundleLogic>();
    StepHandle h = w.host->StartStep(logic->LoadBundles());
    size_t framesLate = 0, frames = 0;
    std::string firstLate;
    ASSERT_TRUE(w.game->AwaitOutside("the sequence", [&] {
        ++frames;
        for (const auto& row : logic->bundleList) {
            const std::string url = BundleLogic::Address(row);
            if (!cache.IsCached(url, row.version)) break;
            if (AssetBundleManager::getAssetBundle(url, row.version)) continue;
            if (firstLate.empty()) firstLate = row.bundleName + " in frame " + std::to_string(frames);
            ++framesLate;
            break;
        }
        return !h.IsRunning();
    }));
    EXPECT_TRUE(BundlesLoaded(*logic));
    EXPECT_EQ(framesLate, 0u) << "frames that ended with a kept bundle unregistered, the first: " << firstLate;
}

// The checks of the bundles that arrived hold up no download: with no worker free to read a
// picture, every bundle is asked for all the same, and they are registered once checked.
TEST_F(BundleLogicTest, DownloadsGoOnWhileTheArrivedOnesWaitForTheirChecks) {
    w.Boot();
    Workers& workers = InstallWorkers(w.game->engine(), 1);
    HeldWorker hold(workers, WorkOrder::Shown);
    ASSERT_TRUE(hold.AwaitStarted(*w.game));
    auto logic = std::make_shared<BundleLogic>();
    StepHandle h = w.host->StartStep(logic->LoadBundles());
    ASSERT_TRUE(w.game->AwaitOutside("every bundle asked for", [&] { return w.BundleRequests() == 43; },
                                     [&] { return std::to_string(w.BundleRequests()) + " asked"; }));
    EXPECT_FALSE(BundleLogic::getAssetBundle(BundleName::character_girl));
    EXPECT_EQ(logic->bIdx, 1);
    hold.Open();
    ASSERT_TRUE(w.game->AwaitOutside("the sequence", [&] { return !h.IsRunning(); }));
    EXPECT_TRUE(BundlesLoaded(*logic));
}

TEST_F(BundleLogicTest, CacheCheckFollowsTheListedVersions) {
    struct Case {
        const char* what;
        std::string list;
        bool cached;
        size_t downloads;
        bool fails;
    } cases[] = {
        {"all cached", BundleWorld::ShippedList(), true, 0, false},
        {"bg version bumped", BundleWorld::ListWith("bg", "version", "2"), false, 1, false},
        // Still cached by version; the wrong CRC shows when the file is checked on loading.
        {"npc CRC wrong", BundleWorld::ListWith("npc", "crc", "12345"), true, 1, true},
    };
    for (auto& c : cases) {
        w.SetList(BundleWorld::ShippedList());
        InstallBundleCache(w.Boot().engine()).Clear();
        ASSERT_TRUE(FillCache());
        w.SetList(c.list);
        w.Boot();
        w.server->ClearRequests();
        EXPECT_EQ(BundleLogic().CacheCheck(), c.cached) << c.what;
        auto logic = w.RunSequence();
        EXPECT_EQ(logic->failed(), c.fails) << c.what << ": " << logic->lastError();
        EXPECT_EQ(w.BundleRequests(), c.downloads) << c.what;
    }
}

// The services came back on another port: every bundle's address changed with it, so the
// game asks that port for all of them again, and the cache keeps both ports' copies.
TEST_F(BundleLogicTest, ASecondStartAgainstTheServicesOnAnotherPortUsesThatPortsAddresses) {
    ASSERT_TRUE(FillCache());
    const std::string before = w.server->baseUrl();
    auto moved = std::make_unique<LocalServer>(
        LocalServerConfig{.contentDir = SourceContentDir(), .bundleDir = w.served.path()});
    ASSERT_TRUE(moved->Start());
    ASSERT_NE(moved->baseUrl(), before);
    w.server = std::move(moved);
    w.Boot();
    BundleLogic logic;
    EXPECT_EQ(BundleLogic::Address(logic.bundleList[0]), w.server->baseUrl() + "/Pellwick2_Global/AOS/" +
                                                             logic.bundleList[0].bundleName);
    EXPECT_FALSE(logic.CacheCheck());
    EXPECT_TRUE(BundlesLoaded(*w.RunSequence()));
    EXPECT_EQ(w.BundleRequests(), 43u);
    BundleCache& cache = InstallBundleCache(w.game->engine());
    EXPECT_TRUE(cache.IsCached(before + "/Pellwick2_Global/AOS/" + logic.bundleList[0].bundleName,
                               logic.bundleList[0].version));
}

TEST_F(BundleLogicTest, AMissingEmptyOrBrokenListIsAnErrorNotEverythingCached) {
    const std::string shipped = BundleWorld::ShippedList();
    // Cut inside the 13th row: the rows before it read well, the rest of the list is lost.
    size_t cut = 0;
    for (int i = 0; i < 13; ++i) cut = shipped.find("<bundleInfo", cut + 1);
    const std::string halfWay = shipped.substr(0, cut + 20);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"missing", std::nullopt},
        {"empty", "<?xml version=\"1.0\"?><BundleData></BundleData>"},
        {"cut half-way", halfWay},
    };
    for (const auto& [what, list] : cases) {
        SCOPED_TRACE(what);
        if (list)
            w.SetList(*list);
        else
            w.RemoveList();
        w.Boot();
        int runs = 0;
        BundleLogic::AddCompleteLoad([&] { ++runs; });
        EXPECT_FALSE(BundleLogic().CacheCheck());
        auto logic = w.RunSequence();
        EXPECT_TRUE(logic->failed());
        EXPECT_EQ(logic->lastError(), BundleLogic::kListMissing);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(BundleLogic::CompleteLoadCount(), 1u);
        EXPECT_EQ(w.BundleRequests(), 0u);
    }
}

TEST_F(BundleLogicTest, A404HalfWayStopsThereAndTheRetryResumesFromIt) {
    w.Boot();
    const std::string missing = BundleLogic().bundleList[20].bundleName;
    const fs::path file = w.served.path() / missing;
    const fs::path aside = w.served.path().parent_path() / (w.served.path().filename().string() + "_aside");
    fs::rename(file, aside);
    int runs = 0;
    BundleLogic::AddCompleteLoad([&] { ++runs; });

    auto logic = w.RunSequence();
    EXPECT_TRUE(logic->failed());
    EXPECT_NE(logic->lastError().find("404"), std::string::npos) << logic->lastError();
    EXPECT_EQ(logic->bIdx, 21);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(w.game->log().Contains("WWW download:"));
    EXPECT_TRUE(BundleLogic::getAssetBundle(BundleName::illust_boy_6));
    EXPECT_FALSE(BundleLogic::getAssetBundle(BundleName::illust_album));
    auto& cache = InstallBundleCache(w.game->engine());
    EXPECT_FALSE(cache.IsCached(BundleLogic::Address(logic->bundleList[20]), 1));
    EXPECT_FALSE(AssetBundleManager::Shared().OnDLFailed);

    // The ones asked for ahead of the failed one still arrive, into the cache only.
    auto* curl = dynamic_cast<CurlHttpClient*>(w.game->engine().GetService<HttpClient>());
    ASSERT_TRUE(curl);
    EXPECT_TRUE(w.game->RunUntil([&] { return curl->ActiveCount() == 0; }, 1e9, 120));
    std::set<std::string> askedBefore;
    for (const auto& r : w.server->Requests(LocalServer::kBundles)) askedBefore.insert(r.path);
    const std::string prefix = "/Pellwick2_Global/AOS/";
    EXPECT_GT(askedBefore.size(), 21u);
    EXPECT_TRUE(w.game->RunUntil(
        [&] {
            for (size_t i = 21; i < logic->bundleList.size(); ++i) {
                const auto& row = logic->bundleList[i];
                if (askedBefore.count(prefix + row.bundleName) && !cache.IsCached(BundleLogic::Address(row), row.version))
                    return false;
            }
            return true;
        },
        1e9, 120));
    EXPECT_FALSE(BundleLogic::getAssetBundle(BundleName::girl_acc));

    fs::rename(aside, file);
    w.server->ClearRequests();
    logic = w.RunSequence();
    EXPECT_FALSE(logic->failed()) << logic->lastError();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(logic->bIdx, 43);
    EXPECT_TRUE(BundleLogic::getAssetBundle(BundleName::girl_acc));
    // The failed one again and those never asked for; the rest come from the cache.
    auto requests = w.server->Requests(LocalServer::kBundles);
    ASSERT_EQ(requests.size(), 43u - (askedBefore.size() - 1));
    for (const auto& r : requests) EXPECT_TRUE(r.path == prefix + missing || !askedBefore.count(r.path)) << r.path;
}

TEST_F(BundleLogicTest, AnOwnedHandlerIsReplacedNotAdded) {
    w.Boot();
    int first = 0, second = 0;
    BundleLogic::AddCompleteLoad([&] { ++first; }, "MainSceneManager");
    BundleLogic::AddCompleteLoad([&] { ++second; }, "MainSceneManager");
    EXPECT_EQ(BundleLogic::CompleteLoadCount(), 1u);
    EXPECT_TRUE(BundlesLoaded(*w.RunSequence()));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// The download screen with its progress label and failure panel, started.
BundleManager* OpenDownloadScreen(TestGame& game) {
    GameObject* o = game.engine().CreateObject("Down");
    o->SetActive(false);
    auto* screen = o->AddComponent<BundleManager>();
    screen->progressLabel = o->CreateChild("Label")->AddComponent<Label>();
    screen->failPanel = o->CreateChild("Fail");
    screen->failLabel = screen->failPanel->AddComponent<Label>();
    o->SetActive(true);
    return screen;
}
// A game in English whose bundles' address points at a hostile server of the test's own.
void BootAgainst(BundleWorld& w, const DripServer& hostile, TestGameOptions options = {}) {
    w.Boot(std::move(options));
    Global_Base::SetLocalization(w.game->engine(), SystemLanguage::English);
    w.game->engine().settings().Set("service.bundleBaseUrl", hostile.baseUrl());
}
void PointBundlesBack(BundleWorld& w) {
    for (const auto& [key, value] : w.server->ServiceSettings())
        if (key == "service.bundleBaseUrl") w.game->engine().settings().Set(key, value);
}

TEST(DownloadScreenFailure, ShowsTheMessageAndTheRetryGoesOnFromTheFailedBundle) {
    BundleWorld w;
    w.Boot();
    Global_Base::SetLocalization(w.game->engine(), SystemLanguage::English);
    const fs::path file = w.served.path() / "npc";
    const fs::path aside = w.served.path().parent_path() / (w.served.path().filename().string() + "_npc");
    fs::rename(file, aside);
    int runs = 0;
    BundleManager::BundleLogic::AddCompleteLoad([&] { ++runs; });

    BundleManager* screen = OpenDownloadScreen(*w.game);
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 120));
    EXPECT_EQ(screen->failLabel->text(), "The download failed. Please check your connection and try again.");
    EXPECT_EQ(runs, 0);

    fs::rename(aside, file);
    w.server->ClearRequests();
    screen->OnRetryBtn();
    EXPECT_FALSE(screen->failPanel->activeSelf());
    ASSERT_TRUE(w.game->RunUntil([&] { return runs == 1; }, 1e9, 120));
    // Nothing listed before the failed bundle is asked for again.
    auto requests = w.server->Requests(LocalServer::kBundles);
    ASSERT_FALSE(requests.empty());
    const auto& list = screen->logic->bundleList;
    bool npcAsked = false;
    for (const auto& r : requests) {
        npcAsked = npcAsked || r.path == "/Pellwick2_Global/AOS/npc";
        for (size_t i = 0; i < list.size() && list[i].bundleName != "npc"; ++i)
            EXPECT_NE(r.path, "/Pellwick2_Global/AOS/" + list[i].bundleName);
    }
    EXPECT_TRUE(npcAsked);
    EXPECT_FALSE(screen->failPanel->activeSelf());
}

// A bundle server that takes the request and then says nothing: the silence limit ends the
// download, the screen shows its failure message, and Retry downloads once it answers again.
TEST(DownloadScreenFailure, ABundleThatNeverAnswersEndsInTheMessageWithRetry) {
    BundleWorld w;
    TestGameOptions options;
    options.settings.push_back({kHttpSilenceSetting, "0.5"});
    w.Boot(options);
    Global_Base::SetLocalization(w.game->engine(), SystemLanguage::English);
    ASSERT_TRUE(w.server->SetFailure(LocalServer::kBundles, *ParseRouteFailure("slow:60000")));
    int runs = 0;
    BundleManager::BundleLogic::AddCompleteLoad([&] { ++runs; });

    BundleManager* screen = OpenDownloadScreen(*w.game);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 120));
    // Well short of the server's 60 s stall: the silence limit ended it, not the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(45));
    EXPECT_EQ(screen->failLabel->text(), "The download failed. Please check your connection and try again.");
    EXPECT_TRUE(w.game->log().Contains("timed out: nothing arrived for 0.5 s"));
    // The first few were asked at once, and nothing after them.
    EXPECT_EQ(w.BundleRequests(), 4u);
    EXPECT_EQ(runs, 0);

    w.server->ClearFailures();
    // The retry downloads every bundle; on a loaded machine a half-second gap is no stall.
    w.game->engine().settings().Set(kHttpSilenceSetting, "30");
    screen->OnRetryBtn();
    EXPECT_FALSE(screen->failPanel->activeSelf());
    ASSERT_TRUE(w.game->RunUntil([&] { return runs == 1; }, 1e9, 180));
    EXPECT_FALSE(screen->failPanel->activeSelf());
}

// A bundle server that drips its answer, a few bytes at a time, often enough that the silence
// limit never trips: the least rate ends the download in the failure message, and Retry
// downloads from a server that answers.
TEST(DownloadScreenFailure, ADrippedBundleEndsInTheMessageWithRetry) {
    using namespace std::chrono_literals;
    DripServer drip(std::string(1 << 20, 'z'), 16, 200ms, 60s);
    ASSERT_TRUE(drip.Start());
    BundleWorld w;
    TestGameOptions options;
    options.settings.push_back({kBundleMinRateSetting, "1000"});
    options.settings.push_back({kBundleSlowSetting, "1"});
    BootAgainst(w, drip, options);
    int runs = 0;
    BundleManager::BundleLogic::AddCompleteLoad([&] { ++runs; });

    BundleManager* screen = OpenDownloadScreen(*w.game);
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 120));
    // It ended while the server still dripped, not when the server gave up and hung up.
    EXPECT_TRUE(drip.serving());
    EXPECT_EQ(screen->failLabel->text(), "The download failed. Please check your connection and try again.");
    EXPECT_TRUE(w.game->log().Contains("too slow"));
    EXPECT_EQ(runs, 0);

    PointBundlesBack(w);
    screen->OnRetryBtn();
    EXPECT_FALSE(screen->failPanel->activeSelf());
    ASSERT_TRUE(w.game->RunUntil([&] { return runs == 1; }, 1e9, 180));
    EXPECT_FALSE(screen->failPanel->activeSelf());
}



// What a bundle may be keeps well above what the pipeline makes, or honest downloads would
// fail as too large; four at their cap fit in the budget the sequence shares.
TEST(DownloadLimits, TheCapStandsWellAboveEveryBuiltBundle) {
    uintmax_t largest = 0;
    for (const auto& f : fs::directory_iterator(fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"))
        if (f.is_regular_file()) largest = std::max(largest, f.file_size());
    ASSERT_GT(largest, 0u);
    EXPECT_LE(largest * 4, static_cast<uintmax_t>(kBundleMaxBytesDefault));
    EXPECT_GE(kBundleBytesInFlightDefault, 4 * kBundleMaxBytesDefault);
    EXPECT_LE(kBundleBytesInFlightDefault + kBundleMaxBytesDefault, int64_t{128} << 20);
}

// Every bundle answered with zeros that never end and announce no length: each stops at the
// bundle cap, the downloads in flight share one budget, and the screen shows its message.
TEST(DownloadScreenFailure, EndlessBundleAnswersStopAtTheCapWithinOneBudget) {
    using namespace std::chrono_literals;
    DripServer endless(EndlessZeros(), 1 << 20, 1ms, 120s);
    ASSERT_TRUE(endless.Start());
    BundleWorld w;
    BootAgainst(w, endless);
    PeakMemory peak;
    BundleManager* screen = OpenDownloadScreen(*w.game);
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 60));
    EXPECT_TRUE(w.game->log().Contains(kHttpTooLargeError));
    EXPECT_EQ(screen->failLabel->text(), "The download failed. Please check your connection and try again.");
    // The budget and one body growing past it, far under the quarter GiB the game may take
    // (AddressSanitizer's quarantine keeps the bodies' freed copies as well).
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peak.RiseKiB(), 256 * 1024);
#else
    EXPECT_LT(peak.RiseKiB(), 128 * 1024);
#endif
}

// Every bundle sent as a few hundred KB of gzip that would unpack to 250 MiB: the client
// takes no such coding, so nothing is unpacked, the main thread never works a second
// without a break, and the screen shows its message.
TEST(DownloadScreenFailure, BundlesInATransferCodingAreNotUnpacked) {
    using namespace std::chrono_literals;
    DripServer gzip(GzipOfZeros(250, "Transfer-Encoding: gzip, chunked"), 1 << 20, 1ms, 120s);
    ASSERT_TRUE(gzip.Start());
    BundleWorld w;
    BootAgainst(w, gzip);
    PeakMemory peak;
    BusiestFrame busiest(w.game->engine());
    BundleManager* screen = OpenDownloadScreen(*w.game);
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 60));
    EXPECT_TRUE(w.game->log().Contains(kHttpCodingError));
    EXPECT_LT(busiest.seconds(), 0.25);
    EXPECT_LT(peak.RiseKiB(), PeakMemory::kFewMiB);
}

// A server that drips every bundle just above the least rate: the download's deadline ends
// it in the failure message while the server still drips, and a minute is the deadline when
// no setting says otherwise.
TEST(DownloadScreenFailure, ABundleJustAboveTheLeastRateEndsByItsDeadline) {
    using namespace std::chrono_literals;
    DripServer drip(std::string(1 << 20, 'z'), 450, 100ms, 60s);  // 4,500 bytes a second
    ASSERT_TRUE(drip.Start());
    BundleWorld w;
    TestGameOptions options;
    options.settings.push_back({kBundleTimeoutSetting, "3"});
    BootAgainst(w, drip, options);
    BundleManager* screen = OpenDownloadScreen(*w.game);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 120));
    EXPECT_TRUE(drip.serving());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);  // before the least rate's 20 s
    EXPECT_EQ(screen->failLabel->text(), "The download failed. Please check your connection and try again.");
    EXPECT_TRUE(w.game->log().Contains("timed out"));

    test::TestGame plain;
    EXPECT_EQ(BundleDownloadOptions(plain.engine()).timeoutSeconds, 60);
}

// No room left in the data folder during the download, or a bundle folder that cannot be
// written: the message says so and what to do, and Retry goes on once the player mended it.
TEST(DownloadScreenFailure, AFullDiskOrAnUnwritableFolderIsToldAsSuchAndRetryGoesOn) {
    std::string why;
    if (!FolderMount::Enter(&why)) GTEST_SKIP() << why;
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FolderMount>(BundleWorld&)> spoil;  // after the game started
        std::function<bool(FolderMount&)> mend;
        const char* message;
        const char* messageTW;
    };
    const Case cases[] = {
        {"a data folder that fills up during the download",
         [](BundleWorld& w) { return FolderMount::Small(w.data.path(), 4 << 20); },
         [](FolderMount& m) { return m.Resize(256 << 20); },
         "There is not enough room on the device to keep the download. Please free some space, then try again.",
         "裝置空間不足，無法儲存下載的內容。請釋放一些空間後再試一次。"},
        {"a bundle folder that cannot be written",
         [](BundleWorld& w) { return FolderMount::ReadOnly(w.data.path() / "bundles"); },
         [](FolderMount& m) { return m.SetReadOnly(false); },
         "The game cannot write to its data folder, so the download cannot be kept. Please let the game write there, then "
         "try again.",
         "遊戲無法寫入它的資料夾，因此無法儲存下載的內容。請允許遊戲寫入後再試一次。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BundleWorld w;
        fs::create_directories(w.data.path() / "bundles");
        std::unique_ptr<FolderMount> spoilt = c.spoil(w);
        ASSERT_TRUE(spoilt) << std::strerror(errno);
        w.Boot();
        Global_Base::SetLocalization(w.game->engine(), SystemLanguage::English);
        int runs = 0;
        BundleManager::BundleLogic::AddCompleteLoad([&] { ++runs; });

        BundleManager* screen = OpenDownloadScreen(*w.game);
        ASSERT_TRUE(w.game->RunUntil([&] { return screen->failPanel->activeSelf(); }, 1e9, 120));
        EXPECT_EQ(screen->failLabel->text(), c.message) << screen->logic->lastError();
        Global_Base::SetLocalization(w.game->engine(), SystemLanguage::ChineseTraditional);
        EXPECT_EQ(LocalizeText(screen->logic->FailMessageKey()), c.messageTW);
        Global_Base::SetLocalization(w.game->engine(), SystemLanguage::English);
        EXPECT_EQ(runs, 0);

        ASSERT_TRUE(c.mend(*spoilt)) << std::strerror(errno);
        screen->OnRetryBtn();
        ASSERT_TRUE(w.game->RunUntil([&] { return runs == 1; }, 1e9, 180)) << screen->logic->lastError();
        EXPECT_FALSE(screen->failPanel->activeSelf());
    }
}

}  // namespace
}  // namespace hl::test
