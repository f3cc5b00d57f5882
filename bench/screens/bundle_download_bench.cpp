// The first start's download of every bundle from the local web services, with the frames run
// in real time (60 a second, as the app runs them): right away, and with every answer held back
// two seconds. Counters: the seconds until the last bundle is registered and the frames run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "tests/support/SceneReady.h"
#include "tests/support/ServedGame.h"

namespace {

using namespace hl;
namespace fs = std::filesystem;

class DownloadHost : public ComponentT<DownloadHost> {};

void BM_FirstDownload(benchmark::State& state, const char* failure) {
    for (auto _ : state) {
        test::TempDir data;
        LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir(),
                                             .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
        if (!server.Start() || (*failure && !server.SetFailure(LocalServer::kBundles, *ParseRouteFailure(failure)))) {
            state.SkipWithError("the local services did not start");
            return;
        }
        auto game = test::BootServedGame(server, data.path());
        InstallBundleCache(game->engine());
        if (!test::ReachServedScene(*game, "Scene_Permission", 30, 0)) {
            state.SkipWithError("the game did not start");
            return;
        }
        auto logic = std::make_shared<BundleManager::BundleLogic>();
        auto* host = GameBase::FindInstance()->gameObject()->AddComponent<DownloadHost>();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto next = start;
        StepHandle load = host->StartStep(logic->LoadBundles());
        long frames = 0;
        while (load.IsRunning() && Clock::now() - start < std::chrono::seconds(300)) {
            next += std::chrono::microseconds(1'000'000 / 60);
            std::this_thread::sleep_until(next);
            game->RunFrames(1);
            ++frames;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (load.IsRunning() || logic->failed()) {
            state.SkipWithError("the download did not end well");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["bundles"] = logic->bIdx;
    }
}
BENCHMARK_CAPTURE(BM_FirstDownload, Local, "")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FirstDownload, TwoSecondsAnAnswer, "slow:2000")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
