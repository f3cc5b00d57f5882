// The house-ad GIF decoder against giflib (DGifSlurp of the same bytes, then each frame's
// colour lookup into RGBA), every frame of each file; and the main thread's share of
// showing one frame of the popup picture in the player, upload to the renderer included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdGifDecoder.h"
#include "game/ads/AdGifPlayer.h"
#include "tests/support/GifOracle.h"
#include "tools/gifwriter/GifWriter.h"

namespace {

using namespace hl;
using KavoSDK::AdGifDecoder;

std::vector<uint8_t> MakeFile(int kind) {
    switch (kind) {
    case 0: return gif::SampleAnimatedAd(120, 120, 8, 10);    // icon
    case 1: return gif::SampleAnimatedAd(620, 1102, 20, 10);  // popup
    case 2: {  // interlaced
        gif::WriterFile f{.width = 400, .height = 300, .globalTable = {{0, 0, 0}, {250, 10, 10}, {10, 250, 10}, {10, 10, 250}}};
        for (int n = 0; n < 10; ++n) {
            gif::WriterFrame fr;
            fr.width = 400, fr.height = 300, fr.interlace = true, fr.delayCs = 5;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 400; ++x) fr.indexes.push_back(static_cast<uint8_t>(((x + n * 7) / 13 + y / 9) % 4));
            f.frames.push_back(std::move(fr));
        }
        return gif::WriteGif(f);
    }
    default: {  // transparent frames over part of the canvas
        gif::WriterFile f{.width = 400, .height = 300, .globalTable = {{0, 0, 0}, {250, 10, 10}, {10, 250, 10}, {10, 10, 250}}};
        for (int n = 0; n < 10; ++n) {
            gif::WriterFrame fr;
            fr.left = n * 10, fr.top = n * 5, fr.width = 300, fr.height = 200, fr.delayCs = 5, fr.transparentIndex = 0;
            fr.disposal = n % 2 ? 2 : 1;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 300; ++x) fr.indexes.push_back(static_cast<uint8_t>((x / 5 + y / 7 + n) % 4));
            f.frames.push_back(std::move(fr));
        }
        return gif::WriteGif(f);
    }
    }
}

const std::vector<uint8_t>& File(int kind) {
    static std::vector<uint8_t> files[4];
    if (files[kind].empty()) files[kind] = MakeFile(kind);
    return files[kind];
}

void BM_AdGifDecoder(benchmark::State& state) {
    const auto& bytes = File(static_cast<int>(state.range(0)));
    auto stream = std::make_shared<const std::vector<uint8_t>>(bytes);
    for (auto _ : state) {
        AdGifDecoder d;
        d.Read(stream);
        while (!d.Error() && !d.AllFramesRead()) d.ReadNextFrame(false);
        benchmark::DoNotOptimize(d.GetCurrentFrame().Image.data());
    }
}

void BM_GiflibSlurpAndLookup(benchmark::State& state) {
    const auto& bytes = File(static_cast<int>(state.range(0)));
    std::vector<uint32_t> rgba;
    for (auto _ : state) {
        test::GifMemReader reader{bytes};
        auto gif = test::SlurpGif(reader);
        test::LookupFrames(gif.get(), rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}

// Arguments: 0 icon 120x120 x8, 1 popup 620x1102 x20, 2 interlaced 400x300 x10, 3 transparent.
BENCHMARK(BM_AdGifDecoder)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibSlurpAndLookup)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One engine frame that shows the next frame of the popup GIF (the worker decoded it before
// the timing starts), then the offscreen draw that uploads the new picture.
void BM_PlayerShowFrame(benchmark::State& state) {
    EngineConfig config;
    config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
    Engine engine(std::move(config));
    UISystem* ui = UISystem::Install(engine, std::make_unique<NullRenderBackend>()).get();
    auto target = OffscreenTarget::Open(720, 1280);
    GameObject* obj = engine.CreateObject("ADMid");
    auto* picture = obj->AddComponent<Texture>();
    picture->SetSize(620, 1102);
    auto* player = obj->AddComponent<KavoSDK::AdGifPlayer>();
    player->Init();
    player->SetTargetComponent(picture);
    player->Load(File(1));
    bool draw = state.range(0) != 0;
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        while (!player->FrameReady()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.ResumeTiming();
        engine.Tick(0.2);  // past any frame's delay: every tick shows a frame
        if (draw) {
            list.Clear();
            ui->BuildDrawList(list);
            target->Present(list);
        }
    }
}
// 0: the engine frame alone (copy into the picture); 1: with the offscreen draw and upload.
BENCHMARK(BM_PlayerShowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
