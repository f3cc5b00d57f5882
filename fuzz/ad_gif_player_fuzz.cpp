// Fuzzes the house-ad GIF player as a popup drives it: Init, a popup-sized picture as target,
// Load, Play, and engine frames each drawn by the painter, so whatever the player and the
// painter keep from frame to frame counts against the fuzz runs' memory limits. The length of
// the input picks the mode (decoding as it plays, with the frame cache, or buffering all
// frames first); the player decodes on the main thread here, so a run is one thread.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdGifPlayer.h"

namespace {

constexpr int kFrames = 8;
// A small target: the painter uploads every picture whole all the same, and drawing less keeps runs quick.
constexpr int kTargetWidth = 180, kTargetHeight = 320;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    static hl::Engine engine{hl::EngineConfig{}};
    static hl::UISystem* ui = [] {
        hl::UISystem::Install(engine, std::make_unique<hl::NullRenderBackend>());
        return engine.GetService<hl::UISystem>();
    }();
    // Drawn, never read back: reading the pixels took most of a run.
    static std::unique_ptr<hl::OffscreenTarget> target = hl::OffscreenTarget::Open(kTargetWidth, kTargetHeight);
    if (!target) __builtin_trap();
    hl::GameObject* obj = engine.CreateObject("ADPicture");
    auto* picture = obj->AddComponent<hl::Texture>();
    picture->SetSize(620, 1102);
    auto* player = obj->AddComponent<hl::KavoSDK::AdGifPlayer>();
    player->UseThreadedDecoder = false;
    player->CacheFrames = size % 3 != 0;
    player->BufferAllFrames = size % 3 == 2;
    player->Init();
    player->SetTargetComponent(picture);
    player->Load(std::span<const uint8_t>(data, size));
    if (player->State == hl::KavoSDK::GifPlayerState::Stopped) player->Play();
    for (int i = 0; i < kFrames; ++i) {
        engine.Tick(0.01);
        hl::DrawList list;
        ui->BuildDrawList(list);
        target->Present(list);
    }
    hl::Destroy(obj);
    engine.Tick(0.01);  // destroyed at the end of the frame
    return 0;
}
