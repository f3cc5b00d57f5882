// The program waits of tests/support/ProcessWait.h on a program that takes a while to end: its
// main thread is gone (the process shows as a zombie) while another thread still runs, as a
// program under ThreadSanitizer ends, or any program whose last thread is slow to go; and when
// the waits give up, there and in the game's wait on the outside world.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

// A wait on what never comes gives up after its stall, naming what it waited for, though the
// waiting thread polls and another thread of the test waits in short sleeps; a wait on a thread
// that keeps working goes on past the stall. The waits: on a thread of this test, and the
// game's wait on the outside world.
TEST(ProcessWaitTest, AWaitGivesUpOnlyOnceTheThreadsItWaitsOnStopWorking) {
    using Clock = std::chrono::steady_clock;
    constexpr double kStall = 1;
    test::TestGame game;
    struct Case {
        const char* what;
        bool byGame;    // else AwaitProgram on this process
        bool working;   // another thread works for two stalls, then it is done
    } cases[] = {
        {"what never comes, on a thread", false, false},
        {"what never comes, in the game", true, false},
        {"a thread's long work", false, true},
        {"a worker's long work, in the game", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> done{false}, stop{false};
        std::thread other([&] {
            const auto until = Clock::now() + std::chrono::duration<double>(2 * kStall);
            if (c.working) {
                // Processor time, in pieces no sleep breaks: nothing of it shows until it ends.
                while (Clock::now() < until && !stop) {
                }
                done = true;
            }
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        // A wait that never gives up is let go after a minute, so that it fails rather than hangs.
        const auto start = Clock::now();
        auto cond = [&] { return done || Clock::now() - start > std::chrono::seconds(60); };
        ::testing::TestPartResultArray failures;
        bool ended = false;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            ended = c.byGame ? game.AwaitOutside(c.what, cond, {}, kStall)
                             : test::AwaitProgram(getpid(), c.what, cond, kStall);
        }
        const bool timedOut = !done && ended;
        stop = true;
        other.join();
        EXPECT_FALSE(timedOut) << "the wait never gave up";
        EXPECT_EQ(ended, c.working);
        if (c.working) {
            EXPECT_EQ(failures.size(), 0);
        } else {
            ASSERT_EQ(failures.size(), 1);
            EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr(c.what));
        }
    }
}

}  // namespace
}  // namespace hl
