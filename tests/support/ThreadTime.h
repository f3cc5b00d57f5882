// ThreadTime: the processor time the calling thread has used, for tests that hold a piece of
// work on the main thread to what the house allows (a second without a break).
#pragma once
#include <ctime>

namespace hl::test {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace hl::test
