// Fuzzes reading a downloaded bundle: the archive directory, every entry and every picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    auto bundle = hl::Bundle::OpenMemory(std::vector<uint8_t>(data, data + size));
    if (!bundle) return 0;
    for (const auto& name : bundle->names()) (void)bundle->Read(name);
    bundle->ForEachPicture([](const std::string&, const hl::Image& image) { (void)image.width; });
    return 0;
}
