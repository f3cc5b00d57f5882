// One frame of each start-up screen and of the hub, booted headless with the game's own scene
// data, drawn through SDL's software renderer at 720x1280 (what a window without a graphics
// driver falls back to).
#include <benchmark/benchmark.h>

#include "engine/render/OffscreenTarget.h"
#include "engine/ui/UISystem.h"
#include "tests/support/BootedGame.h"

namespace {

using namespace hl;
using CommonDefine::eScene;

void FrameOf(benchmark::State& state, eScene scene) {
    test::BootOptions options;
    if (scene != eScene::Scene_Permission) options.permission = 1;
    test::BootedGame g(options);
    const std::string name(EnumName(scene));
    if (scene != eScene::Scene_Permission && scene != eScene::Scene_BrandCover) {
        if (!g.RunUntilScene("Scene_BrandCover") || !g.scenes().OnChangeScene(scene, false)) {
            state.SkipWithError("the screen could not be opened");
            return;
        }
    }
    if (!g.RunUntilScene(name)) {
        state.SkipWithError("the screen did not load");
        return;
    }
    // Past the opening fades.
    g.game().Advance(1.5);
    auto target = OffscreenTarget::Open(720, 1280);
    UISystem* ui = UISystem::Current();
    DrawList list;
    for (auto _ : state) {
        ui->BuildDrawList(list);
        target->Present(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

BENCHMARK_CAPTURE(FrameOf, Permission, eScene::Scene_Permission)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, BrandCover, eScene::Scene_BrandCover)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Intro, eScene::Scene_Intro)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Title, eScene::Scene_Main)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Download, eScene::Scene_ResourceDown)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Hub, eScene::Scene_WaitRoom)->Unit(benchmark::kMillisecond);

}  // namespace
