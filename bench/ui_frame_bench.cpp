// One interface frame of a busy screen (300 sprites, 50 labels): layout, draw list and the
// offscreen draw, against the same pictures drawn with bare SDL_RenderCopy calls.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace hl;

// One screen shared by the three benchmarks, so they measure the same objects. ui and grid are
// borrowed pointers that depend on the engine; target is declared last and so is destroyed before
// the engine.
struct Screen {
    std::unique_ptr<Engine> engine;
    UISystem* ui = nullptr;
    Grid* grid = nullptr;
    std::unique_ptr<OffscreenTarget> target;

    Screen() {
        EngineConfig config;
        config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
        engine = std::make_unique<Engine>(std::move(config));
        ui = UISystem::Install(*engine, std::make_unique<NullRenderBackend>()).get();
        auto* atlases = engine->GetService<AtlasRegistry>();
        for (int i = 0; i < 8; ++i) {
            Image img(64, 64);
            // k is a byte offset, four to a pixel. Red tells the pictures apart (0 to 210), green
            // climbs by 4 per pixel and starts again on each 64-pixel row, and alpha runs from 128
            // to 255 over two rows, so the pictures are translucent throughout.
            for (size_t k = 0; k < img.rgba.size(); k += 4) {
                img.rgba[k] = static_cast<uint8_t>(i * 30);
                img.rgba[k + 1] = static_cast<uint8_t>(k % 256);
                img.rgba[k + 2] = 200;
                img.rgba[k + 3] = static_cast<uint8_t>(128 + (k / 4) % 128);
            }
            atlases->Add("Bench", "pic" + std::to_string(i), std::move(img));
        }
        GameObject* root = engine->CreateObject("Screen");
        GameObject* sprites = root->CreateChild("Sprites");
        sprites->AddComponent<Panel>()->depth = 1;
        grid = sprites->AddComponent<Grid>();
        // 300 sprites at 15 to a line make 20 lines, 690 by 920 units in all; the 40-unit sprites
        // leave a gap of 6 between neighbours.
        grid->cellWidth = grid->cellHeight = 46;
        grid->maxPerLine = 15;
        for (int i = 0; i < 300; ++i) {
            // Neighbours use different pictures, and with five tints over eight pictures a pairing
            // returns only after 40 sprites.
            auto* s = sprites->CreateChild("S")->AddComponent<Sprite>("Bench", "pic" + std::to_string(i % 8));
            s->SetSize(40, 40);
            s->color = Color{1, 1 - (i % 5) * 0.1f, 1, 1};
        }
        // Five panels of ten labels, at depths 2 to 6, all above the sprites' depth of 1. The last
        // one alone has a clip range.
        for (int p = 0; p < 5; ++p) {
            GameObject* panel = root->CreateChild("Labels");
            panel->AddComponent<Panel>()->depth = 2 + p;
            if (p == 4) panel->GetComponent<Panel>()->SetClipRange(0, 0, 600, 1000);
            for (int i = 0; i < 10; ++i) {
                GameObject* o = panel->CreateChild("L");
                o->localPosition = {-200.f + p * 100, 500.f - i * 100};
                // The numbers run from 0 to 49, so no two labels have the same text.
                o->AddComponent<Label>("[ff6f91]Label[-] " + std::to_string(p * 10 + i) + " 標籤", 24);
            }
        }
        target = OffscreenTarget::Open(720, 1280);
        // Runs one tick here so that the work of the objects' first frame stays out of the timed
        // loops.
        engine->Tick(1.0 / 60);
    }
    static Screen& Get() {
        // Built on the first call and kept until the program ends. Each benchmark calls Get before
        // its loop, so the building is never timed.
        static Screen s;
        return s;
    }
};

void BM_ToolkitFrame(benchmark::State& state) {
    Screen& s = Screen::Get();
    DrawList list;
    for (auto _ : state) {
        // Lays the grid out anew in every iteration though nothing has moved, so the figure
        // includes placing all 300 sprites.
        s.grid->Reposition();
        s.ui->BuildDrawList(list);
        s.target->Present(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMicrosecond);

// The same textures, rectangles and tints, drawn with nothing but SDL calls.
void BM_BareSdlFrame(benchmark::State& state) {
    Screen& s = Screen::Get();
    DrawList list;
    // The draw list is built once, before the timing, and supplies the textures, places and tints;
    // the loop below does no interface work.
    s.ui->BuildDrawList(list);
    SDL_Renderer* r = s.target->renderer();
    Viewport vp = s.target->viewport();
    struct Item {
        SDL_Texture* tex;
        SDL_Rect dst;
        SDL_Color c;
    };
    std::vector<Item> items;
    for (auto& c : list.commands) {
        // Looked up here so that neither the lookup nor a first upload falls inside the timed
        // loop.
        SDL_Texture* t = s.target->painter().TextureOf(c.picture);
        // SDL places a rectangle by its top edge with y growing downwards, while dest.y is the
        // bottom edge: with y 100 and height 40, the edge converted is 140.
        SDL_Rect d{static_cast<int>(vp.PixelX(c.dest.x)), static_cast<int>(vp.PixelY(c.dest.y + c.dest.h)),
                   static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)};
        // Colour parts go from 0..1 to 0..255 with the fraction cut off, so 0.5 becomes 127.
        items.push_back({t, d,
                         SDL_Color{static_cast<Uint8>(c.color.r * 255), static_cast<Uint8>(c.color.g * 255),
                                   static_cast<Uint8>(c.color.b * 255), static_cast<Uint8>(c.color.a * 255)}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& it : items) {
            // SDL keeps these tints on the texture, and sprites with different tints share one, so
            // both must be set again before each copy.
            SDL_SetTextureColorMod(it.tex, it.c.r, it.c.g, it.c.b);
            SDL_SetTextureAlphaMod(it.tex, it.c.a);
            SDL_RenderCopy(r, it.tex, nullptr, &it.dst);
        }
        // SDL may queue draw calls; flushing makes it carry them out within the iteration that is
        // being timed.
        SDL_RenderFlush(r);
    }
    state.counters["commands"] = static_cast<double>(items.size());
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

// The part of a frame the toolkit adds: layout and the draw list, without drawing.
void BM_ToolkitDrawListOnly(benchmark::State& state) {
    Screen& s = Screen::Get();
    DrawList list;
    // These are the first two steps of BM_ToolkitFrame, so the difference between the two times is
    // roughly the cost of Present.
    for (auto _ : state) {
        s.grid->Reposition();
        s.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_ToolkitDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
