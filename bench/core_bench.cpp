// Hot paths of the engine core: one frame of many live objects, and preference writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/BenchDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

// A trivial amount of work per Update, so the frame's own cost shows.
class Spinner : public hl::ComponentT<Spinner> {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.5f; }
};

void BM_FrameOf10000LiveObjects(benchmark::State& state) {
    hl::Log::SetEcho(false);
    hl::EngineConfig config;
    config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
    config.wallClock = std::make_unique<hl::ManualWallClock>(hl::MakeDateTime(2026, 1, 1));
    config.seed = 1;
    hl::Engine engine(std::move(config));
    // 100 roots with 99 children each: 10,000 objects, like a busy screen tree.
    for (int r = 0; r < 100; ++r) {
        hl::GameObject* root = engine.CreateObject("root");
        root->AddComponent<Spinner>();
        for (int c = 0; c < 99; ++c) root->CreateChild("child")->AddComponent<Spinner>();
    }
    engine.Tick(1.0 / 60);  // Start runs once
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
    hl::Log::SetEcho(true);
}
BENCHMARK(BM_FrameOf10000LiveObjects)->Unit(benchmark::kMicrosecond);


void BM_PreferenceWriteOneKey(benchmark::State& state) {
    hl::bench::BenchDir tmp;
    hl::PreferenceStore store(tmp.path / "prefs.sqlite");
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetString("Gold", std::to_string(++n)));
}
BENCHMARK(BM_PreferenceWriteOneKey)->Unit(benchmark::kMicrosecond);

void BM_PreferenceWriteBatchOfTwoKeys(benchmark::State& state) {
    hl::bench::BenchDir tmp;
    hl::PreferenceStore store(tmp.path / "prefs.sqlite");
    int n = 0;
    for (auto _ : state) {
        ++n;
        benchmark::DoNotOptimize(
            store.Commit(hl::PreferenceStore::Batch().SetString("Gold", std::to_string(n)).SetString("SAVE_DATA", "Gold#" + std::to_string(n))));
    }
}
BENCHMARK(BM_PreferenceWriteBatchOfTwoKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
