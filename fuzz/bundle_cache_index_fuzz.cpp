// Fuzzes loading the bundle cache's index file, which sits in the player's data folder where
// anything may have written it; a loaded index must save and load back to the same entries.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/bundles/BundleCacheIndex.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hl_index_fuzz_" + std::to_string(getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    hl::BundleCacheIndex index(file);
    index.Load();
    auto loaded = index.entries();
    if (!index.Save()) return 0;
    hl::BundleCacheIndex again(file);
    again.Load();
    if (again.entries().size() != loaded.size()) __builtin_trap();
    for (const auto& [url, e] : loaded) {
        const hl::BundleCacheEntry* back = again.Find(url);
        if (!back || back->version != e.version || back->crc != e.crc || back->size != e.size) __builtin_trap();
    }
    return 0;
}
