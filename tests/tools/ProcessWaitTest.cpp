// The program waits of tests/support/ProcessWait.h on a program that takes a while to end: its
// main thread is gone (the process shows as a zombie) while another thread still runs, as a
// program under ThreadSanitizer ends, or any program whose last thread is slow to go.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/ProcessWait.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// A child whose main thread ends at once while a second thread writes `file` half a second
// later and then ends the process with status 7.
pid_t SlowToEnd(const std::filesystem::path& file) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::thread([file] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::ofstream(file) << "last words";
        _exit(7);
    }).detach();
    // The main thread alone ends (not the process), with no unwinding through the test's frames.
    for (;;) syscall(SYS_exit, 0);
}

TEST(ProcessWaitTest, AProgramHasEndedOnlyOnceItsLastThreadHas) {
    struct Case {
        const char* waitFor;
        bool forFile;  // else for its exit
    };
    for (const Case c : {Case{"its exit", false}, Case{"what its last thread writes", true}}) {
        SCOPED_TRACE(c.waitFor);
        test::TempDir dir;
        const auto file = dir.path() / "written";
        const pid_t pid = SlowToEnd(file);
        ASSERT_GT(pid, 0);
        int status = 0;
        bool reaped = false;
        auto exited = [&] { return reaped || (reaped = waitpid(pid, &status, WNOHANG) == pid); };
        auto written = [&] { return std::filesystem::exists(file); };
        EXPECT_TRUE(test::AwaitProgram(pid, c.waitFor, c.forFile ? std::function<bool()>(written) : exited));
        if (!reaped) waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "the wait killed it, or it ended otherwise";
    }
}

}  // namespace
}  // namespace hl
