// PeakMemory: how far the process's peak resident memory rose while a test ran a stretch of
// code, so a test can show that an input claiming a huge size never had it reserved.
// The peak is process-wide: the watch resets it (Linux, /proc/self/clear_refs "5") when it
// starts, so what earlier tests of the same binary took does not count. Where the reset is
// not allowed the watch counts from the old peak, which still shows a large rise.
// Under ThreadSanitizer the peak is not measured: its allocator maps and keeps memory of its
// own that dwarfs what a test checks, so every watch reads a rise of 0 and says so once.
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace hl::test {

class PeakMemory {
public:
    // What a refused input may cost at most: the reader's own small buffers, not the claim.
    // AddressSanitizer keeps freed blocks in quarantine and adds its shadow, so the same work
    // shows a larger peak there; still far under every claim the tests make (64 MiB and up).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr long kFewMiB = 32 * 1024;
#else
    static constexpr long kFewMiB = 8 * 1024;
#endif

    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long rss = Field("VmRSS:"), peak = Field("VmHWM:");
        m_BaseKiB = peak > rss + 1024 ? peak : rss;  // the reset did not happen: count from the old peak
    }
    // KiB by which the peak rose above where the watch started.
    long RiseKiB() const {
#if defined(__SANITIZE_THREAD__)
        static const bool told = [] {
            std::fprintf(stderr, "PeakMemory: the peak is not measured under ThreadSanitizer\n");
            return true;
        }();
        (void)told;
        return 0;
#else
        return Field("VmHWM:") - m_BaseKiB;
#endif
    }

private:
    static long Field(const std::string& name) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name, 0) == 0) {
                std::istringstream value(line.substr(name.size()));
                long kib = 0;
                value >> kib;
                return kib;
            }
        return 0;
    }

    long m_BaseKiB = 0;
};

}  // namespace hl::test
