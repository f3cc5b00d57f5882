// Wake: what ends the game loop's wait between frames as soon as background work has landed
// that the next frame acts on, so a download runs at the pace of its own work, not of frames.
//
// - Signal, from any thread (a worker's job that ended), ends the current wait, or the next one
//   when none runs; signals before a wait ends are one wake, so a wait ends at most once for
//   however much landed, and the frame after the woken one keeps its place in the pace.
// - A watch, the main thread's, names sockets whose readiness ends the wait too (the HTTP
//   client's while it has transfers); it is asked again before every wait.
// - Wait is the frame wait itself: poll on the signal's pipe, the watched sockets and one more
//   (the window system's), until the time. Nothing else on the main thread blocks.
#pragma once
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hl {

class Wake {
public:
    Wake();
    ~Wake();
    Wake(const Wake&) = delete;
    Wake& operator=(const Wake&) = delete;

    void Signal();

    using Watch = std::function<void(std::vector<pollfd>&)>;
    int AddWatch(Watch watch);
    void RemoveWatch(int id);

    enum class Ended : uint8_t { Time, Work, Socket };
    // Until the time, a signal, a watched socket ready (Work), or `socket` readable (Socket).
    Ended Wait(std::chrono::steady_clock::time_point until, int socket = -1);
    // Waits ended by work that landed.
    uint64_t wakes() const { return m_Wakes; }

private:
    // Empties the pipe; true when a signal was pending.
    bool TakeSignal();

    int m_Pipe[2] = {-1, -1};
    std::atomic<bool> m_Pending{false};
    std::vector<std::pair<int, Watch>> m_Watches;
    int m_NextWatch = 1;
    std::vector<pollfd> m_Fds;
    uint64_t m_Wakes = 0;
};

}  // namespace hl
