// HeldWorker: holds the one worker of a test's engine (InstallWorkers(engine, 1)) with a job of
// its own until let go (Open, or told to stop), so that what the game queues behind it waits.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/core/Workers.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// Queued after what is queued already in its order: held in the order of what it must let pass
// first.
struct HeldWorker {
    explicit HeldWorker(Workers& workers, WorkOrder order = WorkOrder::Next)
        : task(workers.Run(
              [this](const JobStop& stop) {
                  started = true;
                  // Asleep while held (no progress of a wait), awake at once when let go; a stop
                  // is seen within a millisecond.
                  std::unique_lock lock(m_Mutex);
                  while (!open && !stop.requested()) m_Opened.wait_for(lock, std::chrono::milliseconds(1));
                  return 0;
              },
              order)) {}

    // The hold's job reads this object's lock and flag: it is let go, or taken off the queue,
    // and its end awaited before they go.
    ~HeldWorker() {
        Open();
        task.Cancel();
        task.Wait();
    }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    // Waits until the worker runs the hold (the jobs queued before it in its order are done).
    [[nodiscard]] bool AwaitStarted(TestGame& game, std::string_view what = "the worker held") {
        return game.AwaitOutside(what, [this] { return started.load(); });
    }

    // Lets the worker go on at once, before what the test does next.
    void Open() {
        {
            std::lock_guard lock(m_Mutex);
            open = true;
        }
        m_Opened.notify_all();
    }

    std::atomic<bool> started{false}, open{false};

private:
    std::mutex m_Mutex;
    std::condition_variable m_Opened;

public:
    WorkerTask<int> task;
};

}  // namespace hl::test
