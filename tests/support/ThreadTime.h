// ThreadTime: the processor time the calling thread has used, for tests that hold a piece of
// work on the main thread to what the house allows (a second without a break); and the time
// the threads a test waits on use, which tells work going on from work that has stopped.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace hl::test {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

namespace detail {

// The state letter and the processor time (user and system, in clock ticks) of a /proc stat
// file, a process's (all its threads, the ended ones too) or a thread's; an empty state once
// there is no such process or thread.
inline std::pair<std::string, long> StatTicks(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return {"", -1};
    // After the name in parentheses: the state, ten more fields, then user and system time.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string state, skip;
    fields >> state;
    for (int i = 0; i < 10; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return {state, user + system};
}

}  // namespace detail

// Whether what a test waits on gets on with its work: another process, or the threads of this
// one other than the waiting thread (whose own polling and frames are no progress). It moved
// when those threads used at least a twentieth of one core since it last moved. A thread that
// waits by polling or by short sleeps (a held job, an idle server) stays under that and is no
// progress; a thread a loaded machine keeps waiting for a core still gets well over it.
class CpuProgress {
public:
    static constexpr double kShare = 0.05;

    // ending: the process's main thread is gone and the threads left are watched as they end;
    // else the process counts as ended once its main thread is gone.
    explicit CpuProgress(pid_t pid, bool ending = false) : m_Pid(pid), m_Self(pid == getpid()), m_Ending(ending) {
        Mark(Clock::now());
    }

    // Clock ticks the measured threads used; -1 once the process has ended (or begun to end).
    long Ticks() const {
        // The waiting thread's own time is read first: read after the total, a tick it used in
        // between would make the rest seem to go back, below nothing when the others are idle.
        const long own = m_Self ? detail::StatTicks("/proc/self/task/" + std::to_string(gettid()) + "/stat").second : 0;
        const auto [state, total] = detail::StatTicks("/proc/" + std::to_string(m_Pid) + "/stat");
        if (state.empty() || state == "X" || (state == "Z" && !m_Ending)) return -1;
        if (!m_Self) return total;
        // Ended threads stay in the process's total: the difference never goes back.
        return std::max(0L, total - own);
    }

    // Seconds since it last moved (moving now resets it); a negative number once the process
    // has ended.
    double SecondsStill() {
        const auto now = Clock::now();
        // The files are read at most every 20 ms: a frame loop asks far more often.
        if (now - m_Read < std::chrono::milliseconds(20)) return m_Ended ? -1 : std::chrono::duration<double>(now - m_Since).count();
        m_Read = now;
        const long ticks = Ticks();
        m_Ended = ticks < 0;
        if (ticks < 0) return -1;
        const double still = std::chrono::duration<double>(now - m_Since).count();
        if (static_cast<double>(ticks - m_Ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) >= kShare * still &&
            ticks > m_Ticks) {
            Mark(now, ticks);
            return 0;
        }
        return still;
    }

private:
    using Clock = std::chrono::steady_clock;
    void Mark(Clock::time_point now, long ticks) {
        m_Since = now;
        m_Ticks = ticks;
    }
    void Mark(Clock::time_point now) { Mark(now, Ticks()); }

    pid_t m_Pid;
    bool m_Self, m_Ending;
    Clock::time_point m_Since, m_Read;
    long m_Ticks = 0;
    bool m_Ended = false;
};

}  // namespace hl::test
