// MainThreadWork: processor time the calling thread (the game's main thread in a test) has
// used, and the most of it one frame took, so a test can show that a hostile answer never holds
// the main thread busy without a break.
#pragma once
#include <ctime>

#include <algorithm>

#include "engine/core/Engine.h"

namespace hl::test {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The most processor time of the main thread between two frames' starts, while it exists.
class BusiestFrame {
public:
    explicit BusiestFrame(Engine& engine) : m_Engine(engine) {
        m_Hook = engine.AddFrameHook(Engine::Phase::Input, [this] {
            const double now = ThreadCpuSeconds();
            if (m_Last >= 0) m_Most = std::max(m_Most, now - m_Last);
            m_Last = now;
        });
    }
    ~BusiestFrame() { m_Engine.RemoveFrameHook(m_Hook); }
    BusiestFrame(const BusiestFrame&) = delete;
    BusiestFrame& operator=(const BusiestFrame&) = delete;

    double seconds() const { return m_Most; }

private:
    Engine& m_Engine;
    int m_Hook = 0;
    double m_Last = -1;
    double m_Most = 0;
};

}  // namespace hl::test
