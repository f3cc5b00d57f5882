// Replays a fuzz target's corpus through its entry point: every file under each argument
// (a folder or a file), in name order. Fails when it found nothing to feed, and when an input
// raised the process's peak memory by more than the fuzz runs' malloc limit (Linux: the peak
// is reset before each input), so a case once found by that limit stays a failure here.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The fuzz runs' -malloc_limit_mb. That limit counts live allocations; the peak here is resident
// memory, and AddressSanitizer keeps freed blocks resident in its quarantine (256 MiB by
// default), so a sanitized replay allows that much more. Plain builds hold the exact limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryLimitKiB = (256 + 256) * 1024;
#else
constexpr long kMemoryLimitKiB = 256 * 1024;
#endif

// A field of /proc/self/status in KiB; 0 where there is none.
long StatusKiB(const char* name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::path arg = argv[i];
        if (std::filesystem::is_regular_file(arg, ec)) {
            files.push_back(arg);
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(arg, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "replay: no corpus files found\n");
        return 1;
    }
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKiB("VmRSS:");
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (long rise = StatusKiB("VmHWM:") - before; before > 0 && rise > kMemoryLimitKiB) {
            std::fprintf(stderr, "replay: %s took %ld MiB\n", f.string().c_str(), rise / 1024);
            return 1;
        }
    }
    std::printf("replay: %zu inputs\n", files.size());
    return 0;
}
