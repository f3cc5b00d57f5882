/*
 * Drives coroutines across frames. Start wraps a coroutine in a shared StepState and Run resumes
 * it until it suspends; on the way, the awaiters at the end record in that state what it waits
 * for. The two phase methods, called with the frame's clock, test those records and call Run
 * again. Finish destroys the coroutine frame but leaves the state in m_Steps until Sweep, after
 * the end-of-frame phase.
 */
#include "engine/core/Step.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace hl {

// Rethrows the current exception to reach its message. Since this returns normally, the coroutine
// goes on to its final suspend, and Run treats the failure like an ordinary end: a waiting parent
// still resumes.
void Step::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Step ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Step ended by an unknown exception");
    }
}

Step& Step::operator=(Step&& o) noexcept {
    if (this != &o) {
        // The handle owns its coroutine frame, so the old one is destroyed before it is
        // overwritten.
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Step::~Step() {
    if (m_Handle) m_Handle.destroy();
}

bool StepHandle::IsRunning() const {
    auto s = m_State.lock();
    return s && !s->finished && !s->stopped;
}

void StepHandle::Stop() {
    if (auto s = m_State.lock()) {
        if (s->scheduler) s->scheduler->Stop(s);
    }
}

StepScheduler::~StepScheduler() {
    for (auto& s : m_Steps) {
        s->stopped = true;
        // Destroying a coroutine that is not suspended is undefined, so a running one is left
        // alone.
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

std::shared_ptr<StepState> StepScheduler::Adopt(Component* owner, Step::Handle h) {
    auto s = std::make_shared<StepState>();
    s->scheduler = this;
    s->handle = h;
    s->owner = owner;
    s->ownerToken = owner ? owner->Token() : std::weak_ptr<void>{};
    // Must be set before the first resume: every await_suspend finds the scheduler through this
    // pointer.
    h.promise().state = s.get();
    m_Steps.push_back(s);
    return s;
}

StepHandle StepScheduler::Start(Component* owner, Step step) {
    if (!step.Valid()) return {};
    auto s = Adopt(owner, step.Release());
    // The step may already be finished when this returns; the handle then reports it as not
    // running.
    Run(s);
    return StepHandle(s);
}

void StepScheduler::Finish(const std::shared_ptr<StepState>& s) {
    // Set before the destroy, so a Stop called from a local's destructor returns at once instead
    // of destroying the frame twice.
    s->finished = true;
    if (s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
    if (s->child) {
        // Detached first, then stopped, so ending an outer step ends the whole chain below it.
        auto c = std::move(s->child);
        Stop(c);
    }
}

// Resumes a step, then any parent that was waiting for it to end.
void StepScheduler::Run(std::shared_ptr<StepState> s) {
    // Climbs the chain of waiting steps without recursion: if A awaits B and B awaits C, the end
    // of C resumes B, and if B then ends, A follows.
    while (s) {
        if (s->finished || s->stopped || !s->handle || s->running) return;
        // Cleared before resuming, because the resumed code writes its next wait here.
        s->wait = {};
        s->running = true;
        s->handle.resume();
        s->running = false;
        std::shared_ptr<StepState> next;
        if (s->handle.done()) {
            next = s->parent.lock();
            Finish(s);
            // Resumed only if it still awaits this very step; a parent stopped meanwhile has given
            // up its child.
            if (next && next->child == s) {
                next->child.reset();
            } else {
                next.reset();
            }
        } else if (s->stopped) {
            Finish(s);
        }
        s = std::move(next);
    }
}

void StepScheduler::Stop(const std::shared_ptr<StepState>& s) {
    if (!s || s->finished) return;
    s->stopped = true;
    // A running step is destroyed by Run once it suspends.
    if (!s->running) Finish(s);
    else if (s->child) {
        auto c = std::move(s->child);
        Stop(c);
    }
}

void StepScheduler::StopOwner(const Component* owner) {
    // Stopping runs destructors that may start steps and grow m_Steps, so this goes by index and
    // holds its own pointer.
    for (size_t i = 0; i < m_Steps.size(); ++i) {
        auto s = m_Steps[i];
        if (s->owner == owner && !s->finished) Stop(s);
    }
}

size_t StepScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_Steps.begin(), m_Steps.end(),
                                             [](const auto& s) { return !s->finished && !s->stopped; }));
}

bool StepScheduler::Ready(const StepState& s, double time, uint64_t frame) const {
    switch (s.wait.kind) {
    // The frame clock is a sum of deltas; a hair of rounding must not cost a whole frame.
    case StepWait::Kind::Seconds: return frame > s.wait.afterFrame && time + 1e-9 >= s.wait.untilTime;
    case StepWait::Kind::Frame: return frame > s.wait.afterFrame;
    case StepWait::Kind::Until: return s.wait.condition && s.wait.condition();
    case StepWait::Kind::Step: {
        auto o = s.wait.other.lock();
        return !o || o->finished || o->stopped;
    }
    // None is a step waiting for its child, resumed from the child's Run; EndOfFrame has a phase
    // of its own.
    case StepWait::Kind::None:
    case StepWait::Kind::EndOfFrame: return false;
    }
    return false;
}

void StepScheduler::RunStepPhase(double time, uint64_t frame) {
    m_Time = time;
    m_Frame = frame;
    // Resumed steps can add to m_Steps, so the pass walks a copy; steps started during it are
    // first tested in a later phase.
    m_Snapshot = m_Steps;
    for (auto& s : m_Snapshot) {
        if (s->finished || s->stopped || s->running) continue;
        // Tested before Ready, so a condition is not called once the owner's token has expired.
        if (s->owner && s->ownerToken.expired()) {
            Finish(s);
            continue;
        }
        if (Ready(*s, time, frame)) Run(s);
    }
    m_Snapshot.clear();
}

void StepScheduler::RunEndOfFramePhase(uint64_t frame) {
    m_Snapshot = m_Steps;
    for (auto& s : m_Snapshot) {
        if (s->finished || s->stopped || s->running) continue;
        if (s->wait.kind == StepWait::Kind::EndOfFrame && s->wait.afterFrame <= frame) Run(s);
    }
    m_Snapshot.clear();
    Sweep();
}

void StepScheduler::Sweep() {
    // Drops the scheduler's reference, the one that normally keeps a state alive; weak handles to
    // it then expire and read as not running.
    std::erase_if(m_Steps, [](const auto& s) { return s->finished; });
}

void WaitSeconds::await_suspend(Step::Handle h) const {
    StepState* s = h.promise().state;
    s->wait.kind = StepWait::Kind::Seconds;
    // Half a second begun at time 10.0 in frame 100 gives 10.5, and no earlier than frame 101;
    // zero seconds also waits for frame 101.
    s->wait.untilTime = s->scheduler->Time() + seconds;
    s->wait.afterFrame = s->scheduler->Frame();
}

void NextFrame::await_suspend(Step::Handle h) const {
    StepState* s = h.promise().state;
    s->wait.kind = StepWait::Kind::Frame;
    s->wait.afterFrame = s->scheduler->Frame();
}

void EndOfFrame::await_suspend(Step::Handle h) const {
    StepState* s = h.promise().state;
    s->wait.kind = StepWait::Kind::EndOfFrame;
    s->wait.afterFrame = s->scheduler->Frame();
}

void WaitUntil::await_suspend(Step::Handle h) const {
    StepState* s = h.promise().state;
    s->wait.kind = StepWait::Kind::Until;
    s->wait.condition = condition;
}

void WaitStep::await_suspend(Step::Handle h) const {
    StepState* s = h.promise().state;
    s->wait.kind = StepWait::Kind::Step;
    s->wait.other = handle.State();
}

// Starts the inner step inside the outer one's suspension. Returning false resumes the outer at
// once, true leaves it suspended.
bool Step::Awaiter::await_suspend(Step::Handle h) {
    StepState* outer = h.promise().state;
    StepScheduler* sched = outer->scheduler;
    state = sched->Adopt(outer->owner, inner.Release());
    sched->Run(state);
    // The inner step may have stopped the outer one (its object switched off): then the outer
    // suspends here and Run ends it, instead of running on.
    if (outer->stopped) return true;
    if (state->finished || state->stopped) return false;  // ended at once: carry on
    // Linked only after the first Run: had the inner step ended there with a parent set, there
    // would be two ways to resume the outer.
    state->parent = outer->weak_from_this();
    outer->child = state;
    outer->wait = {};
    outer->wait.kind = StepWait::Kind::None;  // resumed by the child's end
    return true;
}

}  // namespace hl
