// Workers: the engine's worker threads and the one queue all background work goes through
// (the checks of a downloaded bundle, the pictures read ahead, the house-ad pictures).
//
// Rules:
// - A job is a function run once on a worker thread; its result is read on the main thread
//   once the job is done. Jobs start in their order (WorkOrder: what is on show first, then
//   what the next screen needs, then the rest), and in the order given within one order. A
//   job may name a lane that runs at most so many of its jobs at once (the ad pictures one at
//   a time, so one picture's buffers are in memory however many ask).
// - A job that throws has failed: what it threw is its error, read like a result; the other
//   jobs and the game go on.
// - Cancel takes a queued job off the queue (it never runs) and tells a running one through
//   its JobStop, which long work reads between its pieces. Dropping the last handle of a job
//   cancels it, so work nobody waits for any more stops.
// - Everything ends with the engine: Stop (the engine's shutdown runs it) cancels every job
//   and joins the threads; a running job ends at its next look at its JobStop.
// - Threads are made as jobs need them, up to the machine's cores ("workers.threads" sets
//   fewer), and sleep while the queue is empty.
// - Finish does a job now, on the queue the job is on: a holder of a task finishes it without
//   keeping the Workers that ran it, and a job finished through any Workers runs once.
// - A job that ends on a worker signals the Wake it was given (the engine's), so the frame
//   that reads its result comes at once instead of at the end of the frame wait.
// - Run, Finish, Cancel and the handles are the main thread's; a job's function runs on a
//   worker (or, through Finish, on the main thread) and shares nothing but what it captured.
#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace hl {

class Engine;
class Wake;
struct WorkerQueue;

// The setting that sets fewer worker threads than the machine has cores.
constexpr const char* kWorkerThreadsSetting = "workers.threads";

// Which jobs start first: what a shown screen waits for, then what the next one will show.
enum class WorkOrder : uint8_t { Shown, Next, Later };

// What a running job reads to end early once it is cancelled.
class JobStop {
public:
    explicit JobStop(const std::atomic<bool>& flag) : m_Flag(flag) {}
    bool requested() const { return m_Flag.load(std::memory_order_relaxed); }
    // For work that takes a stop flag of its own.
    const std::atomic<bool>& flag() const { return m_Flag; }

private:
    const std::atomic<bool>& m_Flag;
};

// Jobs that name the same lane run at most `limit` at once.
struct WorkerLane {
    explicit WorkerLane(int limit) : limit(limit) {}
    const int limit;
    int running = 0;  // under the queue's lock
};

class WorkerJob {
public:
    enum class State : uint8_t { Queued, Running, Done, Failed, Cancelled };
    virtual ~WorkerJob() = default;
    State state() const { return m_State.load(std::memory_order_acquire); }
    // Done, failed or cancelled: nothing of it runs any more.
    bool IsDone() const { return state() >= State::Done; }
    // What it threw, or "cancelled"; empty while it runs and when it succeeded.
    const std::string& error() const { return m_Error; }

private:
    friend class Workers;
    friend class WorkerTaskBase;
    virtual void Run(const JobStop& stop) = 0;
    virtual void DropWork() = 0;

    std::atomic<State> m_State{State::Queued};
    std::atomic<bool> m_Stop{false};
    std::string m_Error;
    WorkOrder m_Order = WorkOrder::Next;
    uint64_t m_Serial = 0;
    std::shared_ptr<WorkerLane> m_Lane;
    std::weak_ptr<WorkerQueue> m_Queue;
};

namespace detail {
template <class T>
class TypedJob final : public WorkerJob {
public:
    template <class F>
    explicit TypedJob(F&& fn) : m_Fn(std::forward<F>(fn)) {}
    std::optional<T> result;

private:
    void Run(const JobStop& stop) override { result.emplace(m_Fn(stop)); }
    // What the function captured (a picture's bytes) goes as soon as it cannot run.
    void DropWork() override { m_Fn = nullptr; }
    std::function<T(const JobStop&)> m_Fn;
};
}  // namespace detail

class WorkerTaskBase {
public:
    WorkerTaskBase() = default;
    WorkerTaskBase(WorkerTaskBase&&) noexcept = default;
    WorkerTaskBase& operator=(WorkerTaskBase&& o) noexcept;
    WorkerTaskBase(const WorkerTaskBase&) = delete;
    WorkerTaskBase& operator=(const WorkerTaskBase&) = delete;
    // Cancels the job when it is not done.
    ~WorkerTaskBase();

    bool valid() const { return m_Job != nullptr; }
    bool IsDone() const { return !m_Job || m_Job->IsDone(); }
    bool Failed() const { return m_Job && m_Job->state() >= WorkerJob::State::Failed; }
    // What it threw, or "cancelled"; empty otherwise.
    const std::string& error() const;
    void Cancel();
    // Blocks until the job is done; a queued job waits for its turn. After Cancel, the end
    // of a running job that was told to stop.
    void Wait();
    // Lets go of the job without cancelling it (its result is then nobody's).
    void Reset() { m_Job.reset(); }

protected:
    friend class Workers;
    explicit WorkerTaskBase(std::shared_ptr<WorkerJob> job) : m_Job(std::move(job)) {}
    std::shared_ptr<WorkerJob> m_Job;
};

// The handle of one job with a result of type T.
template <class T>
class WorkerTask : public WorkerTaskBase {
public:
    WorkerTask() = default;
    // The result once done without failing; nullptr otherwise.
    T* result() {
        if (!m_Job || m_Job->state() != WorkerJob::State::Done) return nullptr;
        auto& r = static_cast<detail::TypedJob<T>&>(*m_Job).result;
        return r ? &*r : nullptr;
    }

private:
    friend class Workers;
    explicit WorkerTask(std::shared_ptr<WorkerJob> job) : WorkerTaskBase(std::move(job)) {}
};

class Workers {
public:
    // threads: the most made at once; 0 takes the machine's cores.
    explicit Workers(unsigned threads = 0);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Queues fn(const JobStop&) -> T, a value. After Stop the job comes back cancelled.
    template <class F>
    auto Run(F&& fn, WorkOrder order = WorkOrder::Next, std::shared_ptr<WorkerLane> lane = nullptr) {
        using T = std::invoke_result_t<F&, const JobStop&>;
        static_assert(!std::is_void_v<T>, "a job gives a value (its success, its error text)");
        auto job = std::make_shared<detail::TypedJob<T>>(std::forward<F>(fn));
        Enqueue(job, order, std::move(lane));
        return WorkerTask<T>(std::move(job));
    }
    // The job done now: run here when no worker has started it, else waited for. For a result
    // the main thread cannot go on without (a picture asked for while it is read ahead). It
    // works on the queue the job is on, whichever Workers it is called through, so a holder of
    // a task needs no Workers of its own to finish it.
    static void Finish(WorkerTaskBase& task);
    // Cancels every job, queued or running, and joins the threads; later jobs never run.
    void Stop();
    // The wake every job ending on a worker signals from then on.
    void WakeOnEnd(std::shared_ptr<Wake> wake);

    unsigned threadLimit() const { return m_Limit; }
    // Threads made so far.
    unsigned threads() const;
    // Jobs whose function ran to its end (or threw), and jobs cancelled before they started.
    uint64_t jobsRun() const;
    uint64_t jobsDropped() const;
    // The processor time the jobs' functions took, in seconds (what a bench weighs work by).
    double jobSeconds() const;

private:
    friend class WorkerTaskBase;
    void Enqueue(const std::shared_ptr<WorkerJob>& job, WorkOrder order, std::shared_ptr<WorkerLane> lane);
    void Loop();
    // Wakes a waiting thread not woken yet; false when there is none.
    static bool WakeOne(WorkerQueue& q);
    struct Outcome {
        WorkerJob::State state;
        std::string error;
        double seconds;  // of the thread's processor time
    };
    // The job's function run; its end state and error, what it threw among them.
    static Outcome Execute(WorkerJob& job);
    // Sets the end under the queue's lock and wakes whoever waits for one.
    static void End(WorkerQueue& q, WorkerJob& job, WorkerJob::State state, std::string error);

    const unsigned m_Limit;
    std::shared_ptr<WorkerQueue> m_Queue;
    std::vector<std::thread> m_Threads;
};

// The engine's one Workers service ("workers.threads" from its settings), made on first use;
// the engine stops it when it shuts down.
Workers& InstallWorkers(Engine& engine);
// A new one of that many threads (0: the machine's cores) in place of the engine's, for a
// bench or a test that sets the number; the one it replaces still stops with the engine.
Workers& InstallWorkers(Engine& engine, unsigned threads);

}  // namespace hl
