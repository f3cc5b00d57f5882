// Fuzzes the house-ad GIF decoder: the frames of one pass, then a looped pass more.
// Every frame copies the whole canvas, so a small input claiming a wide screen costs far more
// per frame than one of a few pixels: the frames decoded are bounded by the canvas pixels they
// copy in all, not by their count alone, which keeps every input quick to run (a wide screen
// still gets its first frames) and the runs many.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/ads/AdGifDecoder.h"

namespace {

constexpr size_t kMaxFrames = 64;
constexpr size_t kCanvasPixelsPerInput = size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hl::KavoSDK::AdGifDecoder d;
    if (d.Read(std::span<const uint8_t>(data, size)) != hl::KavoSDK::AdGifDecoder::StatusOk) return 0;
    const size_t canvas = static_cast<size_t>(d.GetFrameWidth()) * static_cast<size_t>(d.GetFrameHeight());
    size_t copied = 0;
    auto more = [&](size_t frame) {
        const bool go = frame < kMaxFrames && (frame == 0 || copied + canvas <= kCanvasPixelsPerInput);
        copied += go ? canvas : 0;
        return go;
    };
    for (size_t i = 0; more(i) && !d.Error() && !d.AllFramesRead(); ++i) d.ReadNextFrame(false);
    d.Reset();
    for (size_t i = 0; more(i) && !d.Error(); ++i) {
        d.ReadNextFrame(true);
        const auto& f = d.GetCurrentFrame();
        volatile uint8_t sink = f.Image.empty() ? 0 : f.Image[f.Image.size() - 1];
        (void)sink;
    }
    return 0;
}
