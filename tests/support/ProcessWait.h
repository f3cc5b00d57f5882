// Waits on another process, or on a thread of this one, that fail only once it stops using the
// processor, so a busy machine does not fail them.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/TestGame.h"

namespace hl::test {

namespace detail {

// The process's state letter and its CPU time (user and system, in clock ticks, all threads);
// an empty state once there is no such process.
inline std::pair<std::string, long> ProcessStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return {"", -1};
    // After the name in parentheses: the state, ten more fields, then user and system time.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string state, skip;
    fields >> state;
    for (int i = 0; i < 10; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return {state, user + system};
}

}  // namespace detail

// CPU time a process has used (user and system, in clock ticks); -1 once it has ended, or has
// begun to end (its main thread is gone).
inline long CpuTicks(pid_t pid) {
    const auto [state, ticks] = detail::ProcessStat(pid);
    return state.empty() || state == "Z" || state == "X" ? -1 : ticks;
}

// Blocks until the process has ended whole. Its main thread may be gone (the process shows as
// a zombie) while other threads still run or are torn down, and until they are gone the process
// has not ended: a parent cannot reap it yet. Gives up (adding a failure naming `what`) once the
// threads left used no CPU time for TestGame::StallSeconds().
[[nodiscard]] inline bool AwaitEnd(pid_t pid, std::string_view what) {
    // Readable once every thread of the process is gone (glibc's pidfd_open lacks C linkage in C++).
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0) return errno == ESRCH;  // reaped already
    using Clock = std::chrono::steady_clock;
    long lastTicks = detail::ProcessStat(pid).second;
    auto lastProgress = Clock::now();
    for (pollfd p{ended, POLLIN, 0}; poll(&p, 1, 100) != 1; p.revents = 0) {
        const long ticks = detail::ProcessStat(pid).second;
        if (ticks != lastTicks) {
            lastTicks = ticks;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > std::chrono::duration<double>(TestGame::StallSeconds())) {
            ADD_FAILURE() << "the program's last threads used no CPU time for " << TestGame::StallSeconds()
                          << " s while it ended, waiting for " << what;
            close(ended);
            return false;
        }
    }
    close(ended);
    return true;
}

// Waits until done() holds. A busy machine may keep the program waiting for a core for long, so
// it gives up only once the program has used no CPU time for TestGame::StallSeconds(), or has
// ended whole with done() still false; then it adds a failure naming `what`. A wait on a thread
// of this test passes getpid().
[[nodiscard]] inline bool AwaitProgram(pid_t pid, std::string_view what, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    long lastTicks = CpuTicks(pid);
    auto lastProgress = Clock::now();
    while (!done()) {
        const long ticks = CpuTicks(pid);
        if (ticks < 0) {
            // What it ends with (its exit, a file a last thread writes) is there once it has ended whole.
            if (!AwaitEnd(pid, what)) return false;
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
