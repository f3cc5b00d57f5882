// Fuzzes the house-ad GIF decoder: every frame of one pass, then one looped pass more.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/ads/AdGifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hl::KavoSDK::AdGifDecoder d;
    if (d.Read(std::span<const uint8_t>(data, size)) != hl::KavoSDK::AdGifDecoder::StatusOk) return 0;
    // Bounded, so a file of many empty frames still ends quickly.
    for (int i = 0; i < 64 && !d.Error() && !d.AllFramesRead(); ++i) d.ReadNextFrame(false);
    d.Reset();
    for (int i = 0; i < 64 && !d.Error(); ++i) {
        d.ReadNextFrame(true);
        const auto& f = d.GetCurrentFrame();
        volatile uint8_t sink = f.Image.empty() ? 0 : f.Image[f.Image.size() - 1];
        (void)sink;
    }
    return 0;
}
