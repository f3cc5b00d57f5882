// MainThreadWork: processor time the calling thread (the game's main thread in a test) has
// used, and the most of it one frame took, so a test can show that a hostile answer never holds
// the main thread busy without a break.
#pragma once
#include <algorithm>

#include "engine/core/Engine.h"
#include "tests/support/ThreadTime.h"

namespace hl::test {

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
