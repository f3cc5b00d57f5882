// HeldWorker: holds the one worker of a test's engine (InstallWorkers(engine, 1)) with a job of
// its own until let go (or told to stop), so that what the game queues behind it waits.
#pragma once
#include <atomic>
#include <chrono>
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
                  // Next to no processor time while held: a held worker is no progress of a wait.
                  while (!open && !stop.requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  return 0;
              },
              order)) {}

    // Waits until the worker runs the hold (the jobs queued before it in its order are done).
    [[nodiscard]] bool AwaitStarted(TestGame& game, std::string_view what = "the worker held") {
        return game.AwaitOutside(what, [this] { return started.load(); });
    }

    std::atomic<bool> started{false}, open{false};
    WorkerTask<int> task;
};

}  // namespace hl::test
