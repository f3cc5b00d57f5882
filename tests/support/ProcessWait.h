// Waits on another process, or on a thread of this one, that fail only once it stops getting on
// with its work (CpuProgress, tests/support/ThreadTime.h), so a busy machine does not fail them
// and a wait on what never comes still ends.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/TestGame.h"
#include "tests/support/ThreadTime.h"

namespace hl::test {

// Blocks until the process has ended whole. Its main thread may be gone (the process shows as
// a zombie) while other threads still run or are torn down, and until they are gone the process
// has not ended: a parent cannot reap it yet. Gives up (adding a failure naming `what`) once the
// threads left made no progress (CpuProgress) for TestGame::StallSeconds().
[[nodiscard]] inline bool AwaitEnd(pid_t pid, std::string_view what) {
    // Readable once every thread of the process is gone (glibc's pidfd_open lacks C linkage in C++).
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0) return errno == ESRCH;  // reaped already
    CpuProgress progress(pid, /*ending=*/true);
    for (pollfd p{ended, POLLIN, 0}; poll(&p, 1, 100) != 1; p.revents = 0) {
        if (progress.SecondsStill() > TestGame::StallSeconds()) {
            ADD_FAILURE() << "the program's last threads made no progress for " << TestGame::StallSeconds()
                          << " s while it ended, waiting for " << what;
            close(ended);
            return false;
        }
    }
    close(ended);
    return true;
}

// Waits until done() holds. A busy machine may keep the program waiting for a core for long, so
// it gives up only once the program made no progress (CpuProgress: on this process, its threads
// but the waiting one) for `stallSeconds`, or has ended whole with done() still false; then it
// adds a failure naming `what`. A wait on a thread of this test passes getpid().
[[nodiscard]] inline bool AwaitProgram(pid_t pid, std::string_view what, const std::function<bool()>& done,
                                       double stallSeconds = TestGame::StallSeconds()) {
    CpuProgress progress(pid);
    while (!done()) {
        const double still = progress.SecondsStill();
        if (still < 0) {
            // What it ends with (its exit, a file a last thread writes) is there once it has ended whole.
            if (!AwaitEnd(pid, what)) return false;
            if (done()) return true;
            ADD_FAILURE() << "the program ended before " << what;
            return false;
        }
        if (still > stallSeconds) {
            ADD_FAILURE() << (pid == getpid() ? "the test's other threads" : "the program") << " made no progress for "
                          << stallSeconds << " s waiting for " << what;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace hl::test
