// Fuzzes PNG decoding (ad pictures and bundle entries come from outside); a decoded picture's
// pixels must match its size.
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    auto img = hl::DecodePng(std::span<const uint8_t>(data, size));
    if (img && img->rgba.size() != static_cast<size_t>(img->width) * img->height * 4) __builtin_trap();
    return 0;
}
