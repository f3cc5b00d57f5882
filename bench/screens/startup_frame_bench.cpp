// One frame of each start-up screen and of the hub, booted headless with the game's own scene
// data, drawn through SDL's software renderer at 720x1280 (what a window without a graphics
// driver falls back to), by the painter and, for comparison, the plain way (every picture
// blended and scaled by SDL on every frame, as the painter once drew).
#include <benchmark/benchmark.h>

#include "engine/render/OffscreenTarget.h"
#include "engine/ui/UISystem.h"
#include "tests/support/BootedGame.h"
#include "tests/support/PlainDrawing.h"

namespace {

using namespace hl;
using CommonDefine::eScene;

void FrameOf(benchmark::State& state, eScene scene, bool plain) {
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
    test::PlainDrawing plainly;
    UISystem* ui = UISystem::Current();
    DrawList list;
    for (auto _ : state) {
        ui->BuildDrawList(list);
        if (plain) plainly.Draw(list);
        else target->Present(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

BENCHMARK_CAPTURE(FrameOf, Permission, eScene::Scene_Permission, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Permission_plain, eScene::Scene_Permission, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, BrandCover, eScene::Scene_BrandCover, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, BrandCover_plain, eScene::Scene_BrandCover, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Intro, eScene::Scene_Intro, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Intro_plain, eScene::Scene_Intro, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Title, eScene::Scene_Main, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Title_plain, eScene::Scene_Main, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Download, eScene::Scene_ResourceDown, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Download_plain, eScene::Scene_ResourceDown, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Hub, eScene::Scene_WaitRoom, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf, Hub_plain, eScene::Scene_WaitRoom, true)->Unit(benchmark::kMillisecond);

}  // namespace
