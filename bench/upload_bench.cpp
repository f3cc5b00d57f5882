// A picture's first upload on the software renderer, a full-screen one (720x1280, opaque as a
// date's illustration, and translucent as a figure's part): the painter's one pass into the
// texture's own pixels, beside the way it replaced (converted into a buffer by SDL, copied into
// a static texture, then read again for what the pixels allow).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/render/OffscreenTarget.h"

namespace upload {

using namespace hl;

Image FullScreen(bool opaque) {
    Image img(720, 1280);
    uint32_t v = 12345;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        v = v * 1664525u + 1013904223u;
        img.rgba[i] = static_cast<uint8_t>(v >> 8);
        img.rgba[i + 1] = static_cast<uint8_t>(v >> 16);
        img.rgba[i + 2] = static_cast<uint8_t>(v >> 24);
        img.rgba[i + 3] = opaque ? 255 : static_cast<uint8_t>(v);
    }
    return img;
}

void BM_PainterUpload(benchmark::State& state) {
    auto target = OffscreenTarget::Open(720, 1280);
    const Image img = FullScreen(state.range(0) != 0);
    const DrawList none;
    for (auto _ : state) {
        state.PauseTiming();
        PicturePtr picture = Picture::Make(img);
        state.ResumeTiming();
        benchmark::DoNotOptimize(target->painter().TextureOf(picture));
        state.PauseTiming();
        picture.reset();
        target->Present(none);  // frees the texture
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PainterUpload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReplacedUpload(benchmark::State& state) {
    auto target = OffscreenTarget::Open(720, 1280);
    const Image img = FullScreen(state.range(0) != 0);
    for (auto _ : state) {
        std::vector<uint32_t> out(static_cast<size_t>(img.width) * img.height);
        SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                          SdlPainter::kTextureFormat, out.data(), img.width * 4);
        SDL_Texture* tex =
            SDL_CreateTexture(target->renderer(), SdlPainter::kTextureFormat, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        SDL_UpdateTexture(tex, nullptr, out.data(), img.width * 4);
        bool opaque = true, invisible = true, uniform = true;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            const uint8_t* p = &img.rgba[i];
            opaque = opaque && p[3] == 255;
            invisible = invisible && p[3] == 0;
            uniform = uniform && std::equal(p, p + 4, img.rgba.data());
            if (!opaque && !invisible && !uniform) break;
        }
        benchmark::DoNotOptimize(opaque);
        state.PauseTiming();
        SDL_DestroyTexture(tex);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplacedUpload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace upload
