// The worker service: order, failures, cancelling, lanes, finishing on the main thread, the end.
#include "engine/core/Workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "tests/support/ProcessWait.h"

namespace hl::test {
namespace {

// A job's body held until the test lets it go, or until it is told to stop.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> waiting{0};
    // Ends true when let go, false when told to stop.
    bool Pass(const JobStop& stop) {
        ++waiting;
        // Sleeps long enough to use next to no processor time: a held gate is no progress.
        while (!open && !stop.requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --waiting;
        return open;
    }
};

[[nodiscard]] bool Await(std::string_view what, const std::function<bool()>& done) {
    return AwaitProgram(getpid(), what, done);
}

TEST(Workers, JobsStartByOrderThenAsGiven) {
    Workers workers(1);
    Gate gate;
    auto blocker = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the blocker to start", [&] { return gate.waiting == 1; }));
    std::mutex m;
    std::vector<std::string> started;
    auto job = [&](std::string name) {
        return [&, name](const JobStop&) {
            std::lock_guard lk(m);
            started.push_back(name);
            return 0;
        };
    };
    std::vector<WorkerTask<int>> tasks;
    tasks.push_back(workers.Run(job("later 1"), WorkOrder::Later));
    tasks.push_back(workers.Run(job("next 1"), WorkOrder::Next));
    tasks.push_back(workers.Run(job("shown 1"), WorkOrder::Shown));
    tasks.push_back(workers.Run(job("next 2"), WorkOrder::Next));
    tasks.push_back(workers.Run(job("shown 2"), WorkOrder::Shown));
    gate.open = true;
    ASSERT_TRUE(Await("the jobs", [&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsDone(); }); }));
    EXPECT_EQ(started, (std::vector<std::string>{"shown 1", "shown 2", "next 1", "next 2", "later 1"}));
    ASSERT_TRUE(blocker.result());
    EXPECT_TRUE(*blocker.result());
    EXPECT_EQ(workers.threads(), 1u);
}

TEST(Workers, AJobThatThrowsFailsAloneWithWhatItThrew) {
    Workers workers(2);
    auto bad = workers.Run([](const JobStop&) -> int { throw std::runtime_error("picture too wide"); });
    auto odd = workers.Run([](const JobStop&) -> int { throw 7; });
    auto good = workers.Run([](const JobStop&) { return 42; });
    ASSERT_TRUE(Await("the jobs", [&] { return bad.IsDone() && odd.IsDone() && good.IsDone(); }));
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(bad.error(), "picture too wide");
    EXPECT_EQ(bad.result(), nullptr);
    EXPECT_TRUE(odd.Failed());
    EXPECT_EQ(odd.error(), "failed");
    EXPECT_FALSE(good.Failed());
    ASSERT_TRUE(good.result());
    EXPECT_EQ(*good.result(), 42);
    // The threads took no harm: a later job runs too.
    auto after = workers.Run([](const JobStop&) { return 1; });
    ASSERT_TRUE(Await("a later job", [&] { return after.IsDone(); }));
    EXPECT_TRUE(after.result());
}

TEST(Workers, CancelDropsAQueuedJobAndStopsARunningOne) {
    Workers workers(1);
    Gate gate;
    auto running = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the first job to start", [&] { return gate.waiting == 1; }));
    auto held = std::make_shared<int>(5);
    std::atomic<bool> ran{false};
    auto queued = workers.Run([&, held](const JobStop&) {
        ran = true;
        return *held;
    });
    EXPECT_EQ(held.use_count(), 2);
    queued.Cancel();
    EXPECT_TRUE(queued.IsDone());
    EXPECT_EQ(queued.error(), "cancelled");
    EXPECT_EQ(held.use_count(), 1);  // what it captured went with it
    running.Cancel();
    ASSERT_TRUE(Await("the running job to stop", [&] { return running.IsDone(); }));
    EXPECT_EQ(running.error(), "cancelled");
    EXPECT_EQ(running.result(), nullptr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(workers.jobsDropped(), 1u);
}

TEST(Workers, DroppingTheHandleCancelsTheJob) {
    Workers workers(1);
    Gate gate;
    auto running = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the first job to start", [&] { return gate.waiting == 1; }));
    std::atomic<bool> ran{false};
    {
        auto dropped = workers.Run([&](const JobStop&) { return ran = true; });
    }
    { WorkerTask<bool> moved = std::move(running); }
    ASSERT_TRUE(Await("the running job to stop", [&] { return gate.waiting == 0; }));
    auto after = workers.Run([](const JobStop&) { return 1; });
    ASSERT_TRUE(Await("a later job", [&] { return after.IsDone(); }));
    EXPECT_FALSE(ran);
}

TEST(Workers, ALaneRunsNoMoreThanItsLimitAtOnce) {
    Workers workers(4);
    auto lane = std::make_shared<WorkerLane>(1);
    std::atomic<int> inside{0}, most{0};
    std::vector<WorkerTask<int>> tasks;
    for (int i = 0; i < 12; ++i)
        tasks.push_back(workers.Run(
            [&](const JobStop&) {
                most = std::max(most.load(), ++inside);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --inside;
                return 0;
            },
            WorkOrder::Next, lane));
    // Jobs outside the lane pass it by.
    auto free = workers.Run([](const JobStop&) { return 1; });
    ASSERT_TRUE(Await("the jobs", [&] {
        return free.IsDone() && std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsDone(); });
    }));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(lane->running, 0);
}

TEST(Workers, FinishRunsAQueuedJobHereAndWaitsForARunningOne) {
    Workers workers(1);
    Gate gate;
    auto running = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the first job to start", [&] { return gate.waiting == 1; }));
    const auto here = std::this_thread::get_id();
    auto queued = workers.Run([](const JobStop&) { return std::this_thread::get_id(); });
    workers.Finish(queued);
    ASSERT_TRUE(queued.result());
    EXPECT_EQ(*queued.result(), here);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open = true;
    });
    workers.Finish(running);
    opener.join();
    ASSERT_TRUE(running.result());
    EXPECT_TRUE(*running.result());
}

// A job finished through Workers other than its own (a service replaced since it was queued)
// runs once: its own queue lets go of it, so no worker runs it again and turns it to Failed.
TEST(Workers, FinishThroughOtherWorkersRunsTheJobOnce) {
    Workers own(1), other(1);
    Gate gate;
    auto hold = own.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the hold to start", [&] { return gate.waiting == 1; }));
    std::atomic<int> ran{0};
    auto queued = own.Run([&](const JobStop&) { return ++ran; });
    other.Finish(queued);
    ASSERT_TRUE(queued.result());
    gate.open = true;
    // A job behind it shows the one worker has been past where the finished job stood.
    auto after = own.Run([](const JobStop&) { return 0; });
    ASSERT_TRUE(Await("the job behind", [&] { return after.IsDone(); }));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queued.Failed()) << queued.error();
    EXPECT_TRUE(queued.result());
    EXPECT_EQ(own.jobsRun(), 3u);
    EXPECT_EQ(other.jobsRun(), 0u);
}

// A job that ends on a worker ends the engine's frame wait, far from its deadline: once for
// however many ended, and a wait with nothing landed runs to its time.
TEST(Workers, AJobEndingOnAWorkerEndsTheFrameWait) {
    Engine engine{EngineConfig{}};
    Workers& workers = InstallWorkers(engine, 2);
    Wake& wake = engine.wake();
    using Clock = std::chrono::steady_clock;
    const auto far = [] { return Clock::now() + std::chrono::seconds(30); };

    Gate gate;
    auto held = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("the job to start", [&] { return gate.waiting == 1; }));
    // It ends while the main thread waits.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open = true;
    });
    EXPECT_EQ(wake.Wait(far()), Wake::Ended::Work);
    opener.join();
    ASSERT_TRUE(Await("the job to end", [&] { return held.IsDone(); }));

    // Ended before the wait: they count for it, as one wake.
    auto a = workers.Run([](const JobStop&) { return 1; });
    auto b = workers.Run([](const JobStop&) { return 2; });
    ASSERT_TRUE(Await("both jobs to end", [&] { return a.IsDone() && b.IsDone(); }));
    const uint64_t wakes = wake.wakes();
    EXPECT_EQ(wake.Wait(far()), Wake::Ended::Work);
    EXPECT_EQ(wake.Wait(Clock::now() + std::chrono::milliseconds(30)), Wake::Ended::Time)
        << "two jobs that landed together woke more than one wait";
    EXPECT_EQ(wake.wakes(), wakes + 1);
}

// The engine's end ends the work: what is queued never runs, what runs is told to stop, and
// what is asked for after comes back cancelled.
TEST(Workers, TheEnginesShutdownEndsEveryJob) {
    EngineConfig config;
    config.settings.Set(kWorkerThreadsSetting, "2");
    auto engine = std::make_unique<Engine>(std::move(config));
    EXPECT_EQ(InstallWorkers(*engine).threadLimit(), 2u);
    // Held past the engine, as a handle's queue is: the engine's end stops it all the same.
    std::shared_ptr<Workers> held = engine->GetServiceShared<Workers>();
    Workers& workers = *held;
    Gate gate;
    auto a = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    auto b = workers.Run([&](const JobStop& stop) { return gate.Pass(stop); });
    ASSERT_TRUE(Await("both jobs to start", [&] { return gate.waiting == 2; }));
    std::atomic<int> ran{0};
    std::vector<WorkerTask<int>> queued;
    for (int i = 0; i < 40; ++i) queued.push_back(workers.Run([&](const JobStop&) { return ++ran; }));
    // The end on a thread of its own, so that an end that never comes fails the wait, naming it;
    // the gate let go then ends the jobs, and that thread with them.
    std::atomic<bool> ended{false};
    std::thread end([&] {
        engine.reset();
        ended = true;
    });
    const bool endedInTime = Await("the engine's shutdown to stop the running jobs", [&] { return ended.load(); });
    gate.open = true;
    end.join();
    ASSERT_TRUE(endedInTime);
    EXPECT_TRUE(a.IsDone() && b.IsDone());
    EXPECT_EQ(a.error(), "cancelled");
    EXPECT_EQ(gate.waiting, 0);
    EXPECT_EQ(ran, 0);
    for (auto& t : queued) EXPECT_EQ(t.error(), "cancelled");
    auto late = workers.Run([](const JobStop&) { return 1; });
    EXPECT_TRUE(late.IsDone());
    EXPECT_EQ(late.error(), "cancelled");
    EXPECT_EQ(workers.threads(), 0u);
    // Handles outlive the service.
    held.reset();
    a.Cancel();
}

TEST(Workers, ThreadsAreMadeAsJobsNeedThemUpToTheLimit) {
    Workers workers(3);
    EXPECT_EQ(workers.threads(), 0u);
    Gate gate;
    std::vector<WorkerTask<bool>> tasks;
    for (int i = 0; i < 5; ++i) tasks.push_back(workers.Run([&](const JobStop& stop) { return gate.Pass(stop); }));
    ASSERT_TRUE(Await("three jobs at once", [&] { return gate.waiting == 3; }));
    EXPECT_EQ(workers.threads(), 3u);
    gate.open = true;
    ASSERT_TRUE(Await("the jobs", [&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsDone(); }); }));
    EXPECT_EQ(workers.jobsRun(), 5u);
    EXPECT_EQ(Workers().threadLimit(), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace hl::test
