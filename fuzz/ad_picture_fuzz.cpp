// Fuzzes reading a downloaded ad picture (PNG or JPEG, told apart by the signature); a decoded
// picture's pixels must match its size.
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/KavoADImageCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    auto img = hl::DecodeAdPicture(std::vector<uint8_t>(data, data + size));
    if (img && img->rgba.size() != static_cast<size_t>(img->width) * img->height * 4) __builtin_trap();
    return 0;
}
