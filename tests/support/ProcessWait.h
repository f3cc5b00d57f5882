// Waits on another process, or on a thread of this one, that fail only once it stops using the
// processor, so a busy machine does not fail them.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/TestGame.h"

namespace hl::test {

// CPU time a process has used (user and system, in clock ticks); -1 once it has ended.
inline long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return -1;
    // After the name in parentheses: the state, ten more fields, then user and system time.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string state, skip;
    fields >> state;
    if (state == "Z" || state == "X") return -1;
    for (int i = 0; i < 10; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

// Waits until done() holds. A busy machine may keep the program waiting for a core for long, so
// it gives up only once the program has used no CPU time for TestGame::StallSeconds(), or has
// ended with done() still false; then it adds a failure naming `what`. A wait on a thread of
// this test passes getpid().
[[nodiscard]] inline bool AwaitProgram(pid_t pid, std::string_view what, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    long lastTicks = CpuTicks(pid);
    auto lastProgress = Clock::now();
    while (!done()) {
        const long ticks = CpuTicks(pid);
        if (ticks < 0) {
            if (done()) return true;
            ADD_FAILURE() << "the program ended before " << what;
            return false;
        }
        if (ticks != lastTicks) {
            lastTicks = ticks;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > std::chrono::duration<double>(TestGame::StallSeconds())) {
            ADD_FAILURE() << "the program used no CPU time for " << TestGame::StallSeconds() << " s waiting for "
                          << what;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace hl::test
