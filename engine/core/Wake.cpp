// The wake of the wait between frames.
#include "engine/core/Wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace hl {

Wake::Wake() {
    if (::pipe(m_Pipe) != 0) {
        Log::Error("wake: no pipe, frames wait out their length");
        m_Pipe[0] = m_Pipe[1] = -1;
        return;
    }
    for (int fd : m_Pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

Wake::~Wake() {
    for (int fd : m_Pipe)
        if (fd >= 0) ::close(fd);
}

void Wake::Signal() {
    // One byte a wait: what lands while a signal is pending adds nothing.
    if (m_Pending.exchange(true, std::memory_order_acq_rel) || m_Pipe[1] < 0) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_Pipe[1], &byte, 1);
}

bool Wake::TakeSignal() {
    // Emptied first, whatever is pending: a byte written after the flag was taken is then read
    // by the next look instead of keeping the pipe readable for ever.
    char bytes[16];
    while (m_Pipe[0] >= 0 && ::read(m_Pipe[0], bytes, sizeof bytes) > 0) {
    }
    return m_Pending.exchange(false, std::memory_order_acq_rel);
}

int Wake::AddWatch(Watch watch) {
    m_Watches.emplace_back(m_NextWatch, std::move(watch));
    return m_NextWatch++;
}

void Wake::RemoveWatch(int id) {
    std::erase_if(m_Watches, [id](const auto& w) { return w.first == id; });
}

Wake::Ended Wake::Wait(std::chrono::steady_clock::time_point until, int socket) {
    using namespace std::chrono;
    m_Fds.clear();
    m_Fds.push_back({m_Pipe[0], POLLIN, 0});
    m_Fds.push_back({socket, POLLIN, 0});
    for (const auto& [id, watch] : m_Watches) watch(m_Fds);
    for (;;) {
        if (TakeSignal()) break;
        const auto left = duration_cast<milliseconds>(until - steady_clock::now() + microseconds(999));
        if (left.count() <= 0) return Ended::Time;
        for (pollfd& p : m_Fds) p.revents = 0;
        // A negative descriptor is left out by poll itself.
        if (::poll(m_Fds.data(), m_Fds.size(), static_cast<int>(left.count())) <= 0) continue;
        if (m_Fds[1].revents) return Ended::Socket;
        if (std::any_of(m_Fds.begin() + 2, m_Fds.end(), [](const pollfd& p) { return p.revents != 0; })) break;
        // Else the pipe: taken at the top.
    }
    ++m_Wakes;
    return Ended::Work;
}

}  // namespace hl
