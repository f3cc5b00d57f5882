// Workers: the queue, its threads, and what ends a job.
#include "engine/core/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

// What the threads and the handles share; it outlives the Workers while a handle holds a job.
struct WorkerQueue {
    std::mutex mutex;
    std::condition_variable work;      // a job was queued, or the workers stop
    std::condition_variable finished;  // a job ended
    std::vector<std::shared_ptr<WorkerJob>> queued;   // by order, then serial
    std::vector<std::shared_ptr<WorkerJob>> running;  // on a worker thread
    uint64_t nextSerial = 1;
    // Threads waiting for work, and wake-ups given them not yet taken: a job queued while
    // every waiting thread is already woken for another needs a thread of its own.
    unsigned idle = 0;
    unsigned wakes = 0;
    bool stopping = false;
    uint64_t run = 0, dropped = 0;
    double seconds = 0;
    std::shared_ptr<Wake> wake;
};

namespace {
const std::string kCancelled = "cancelled";

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

WorkerTaskBase& WorkerTaskBase::operator=(WorkerTaskBase&& o) noexcept {
    if (this != &o) {
        Cancel();
        m_Job = std::move(o.m_Job);
    }
    return *this;
}

WorkerTaskBase::~WorkerTaskBase() { Cancel(); }

const std::string& WorkerTaskBase::error() const {
    static const std::string kNone;
    return m_Job && m_Job->IsDone() ? m_Job->error() : kNone;
}

void WorkerTaskBase::Cancel() {
    if (!m_Job || m_Job->IsDone()) return;
    std::shared_ptr<WorkerQueue> q = m_Job->m_Queue.lock();
    if (!q) return;
    std::lock_guard lk(q->mutex);
    if (m_Job->state() == WorkerJob::State::Queued) {
        std::erase(q->queued, m_Job);
        Workers::End(*q, *m_Job, WorkerJob::State::Cancelled, kCancelled);
        ++q->dropped;
    } else if (m_Job->state() == WorkerJob::State::Running) {
        m_Job->m_Stop = true;
    }
}

void WorkerTaskBase::Wait() {
    if (!m_Job || m_Job->IsDone()) return;
    // A job whose queue is gone was ended with it.
    std::shared_ptr<WorkerQueue> q = m_Job->m_Queue.lock();
    if (!q) return;
    std::unique_lock lk(q->mutex);
    q->finished.wait(lk, [&] { return m_Job->IsDone(); });
}

Workers::Workers(unsigned threads)
    : m_Limit(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency())),
      m_Queue(std::make_shared<WorkerQueue>()) {}

Workers::~Workers() { Stop(); }

void Workers::End(WorkerQueue& q, WorkerJob& job, WorkerJob::State state, std::string error) {
    job.m_Error = std::move(error);
    job.DropWork();
    job.m_State.store(state, std::memory_order_release);
    q.finished.notify_all();
}

Workers::Outcome Workers::Execute(WorkerJob& job) {
    const double start = ThreadSeconds();
    Outcome out{WorkerJob::State::Done, {}, 0};
    try {
        job.Run(JobStop(job.m_Stop));
    } catch (const std::exception& e) {
        out = {WorkerJob::State::Failed, *e.what() ? e.what() : "failed", 0};
    } catch (...) {
        out = {WorkerJob::State::Failed, "failed", 0};
    }
    // A job told to stop may have ended early: what it made is not its result.
    if (out.state == WorkerJob::State::Done && job.m_Stop) out = {WorkerJob::State::Cancelled, kCancelled, 0};
    out.seconds = ThreadSeconds() - start;
    return out;
}

void Workers::Enqueue(const std::shared_ptr<WorkerJob>& job, WorkOrder order, std::shared_ptr<WorkerLane> lane) {
    WorkerQueue& q = *m_Queue;
    std::lock_guard lk(q.mutex);
    job->m_Queue = m_Queue;
    if (q.stopping) {
        End(q, *job, WorkerJob::State::Cancelled, kCancelled);
        ++q.dropped;
        return;
    }
    job->m_Order = order;
    job->m_Serial = q.nextSerial++;
    job->m_Lane = std::move(lane);
    auto at = std::find_if(q.queued.begin(), q.queued.end(), [&](const auto& j) { return j->m_Order > order; });
    q.queued.insert(at, job);
    if (!WakeOne(q) && m_Threads.size() < m_Limit) m_Threads.emplace_back([this] { Loop(); });
}

bool Workers::WakeOne(WorkerQueue& q) {
    if (q.idle <= q.wakes) return false;
    ++q.wakes;
    q.work.notify_one();
    return true;
}

void Workers::Loop() {
    WorkerQueue& q = *m_Queue;
    std::unique_lock lk(q.mutex);
    while (!q.stopping) {
        // The first job whose lane has room.
        auto it = std::find_if(q.queued.begin(), q.queued.end(),
                               [](const auto& j) { return !j->m_Lane || j->m_Lane->running < j->m_Lane->limit; });
        if (it == q.queued.end()) {
            ++q.idle;
            q.work.wait(lk, [&] { return q.wakes > 0 || q.stopping; });
            --q.idle;
            if (q.wakes > 0) --q.wakes;
            continue;
        }
        std::shared_ptr<WorkerJob> job = std::move(*it);
        q.queued.erase(it);
        job->m_State.store(WorkerJob::State::Running, std::memory_order_release);
        if (job->m_Lane) ++job->m_Lane->running;
        q.running.push_back(job);
        lk.unlock();
        Outcome out = Execute(*job);
        lk.lock();
        if (job->m_Lane) {
            --job->m_Lane->running;
            // A lane's next job may be waiting for this one's place.
            if (!q.queued.empty()) WakeOne(q);
        }
        std::erase(q.running, job);
        ++q.run;
        q.seconds += out.seconds;
        End(q, *job, out.state, std::move(out.error));
        if (q.wake) q.wake->Signal();
    }
}

void Workers::WakeOnEnd(std::shared_ptr<Wake> wake) {
    std::lock_guard lk(m_Queue->mutex);
    m_Queue->wake = std::move(wake);
}

void Workers::Finish(WorkerTaskBase& task) {
    if (!task.m_Job || task.m_Job->IsDone()) return;
    // A job whose queue is gone was ended with it.
    std::shared_ptr<WorkerQueue> queue = task.m_Job->m_Queue.lock();
    if (!queue) return;
    WorkerQueue& q = *queue;
    WorkerJob& job = *task.m_Job;
    std::unique_lock lk(q.mutex);
    if (job.state() == WorkerJob::State::Queued) {
        std::erase(q.queued, task.m_Job);
        job.m_State.store(WorkerJob::State::Running, std::memory_order_release);
        lk.unlock();
        Outcome out = Execute(job);
        lk.lock();
        ++q.run;
        q.seconds += out.seconds;
        End(q, job, out.state, std::move(out.error));
        return;
    }
    q.finished.wait(lk, [&] { return job.IsDone(); });
}

void Workers::Stop() {
    WorkerQueue& q = *m_Queue;
    {
        std::lock_guard lk(q.mutex);
        if (q.stopping && m_Threads.empty()) return;
        q.stopping = true;
        for (auto& job : q.queued) {
            End(q, *job, WorkerJob::State::Cancelled, kCancelled);
            ++q.dropped;
        }
        q.queued.clear();
        for (auto& job : q.running) job->m_Stop = true;
    }
    q.work.notify_all();
    for (auto& t : m_Threads) t.join();
    m_Threads.clear();
}

unsigned Workers::threads() const { return static_cast<unsigned>(m_Threads.size()); }

uint64_t Workers::jobsRun() const {
    std::lock_guard lk(m_Queue->mutex);
    return m_Queue->run;
}

uint64_t Workers::jobsDropped() const {
    std::lock_guard lk(m_Queue->mutex);
    return m_Queue->dropped;
}

double Workers::jobSeconds() const {
    std::lock_guard lk(m_Queue->mutex);
    return m_Queue->seconds;
}

Workers& InstallWorkers(Engine& engine) {
    if (auto* existing = engine.GetService<Workers>()) return *existing;
    return InstallWorkers(engine, static_cast<unsigned>(std::max(0, engine.settings().GetInt(kWorkerThreadsSetting, 0))));
}

Workers& InstallWorkers(Engine& engine, unsigned threads) {
    auto workers = std::make_shared<Workers>(threads);
    workers->WakeOnEnd(engine.wakeShared());
    // Stopped when the engine shuts down, even while a handle or a test still holds it.
    engine.AddFrameHook(Engine::Phase::Shutdown, [weak = std::weak_ptr<Workers>(workers)] {
        if (auto w = weak.lock()) w->Stop();
    });
    Workers& ref = *workers;
    engine.SetService<Workers>(std::move(workers));
    return ref;
}

}  // namespace hl
