// Steps: work that pauses and resumes across frames, as C++20 coroutines on the main thread.
//
// Rules:
// - A step belongs to a component (Component::StartStep). Starting it runs it at once up to
//   its first wait. It ends when it returns, when it is stopped, or when its component's
//   object stops being live or is destroyed; a stopped step's locals are destroyed then.
// - Waits: WaitSeconds (resumes on the first frame at or after the time, never in the
//   frame it began), NextFrame, EndOfFrame, WaitUntil(condition), another Step (started at
//   once, owned by the same component; the waiting step resumes as soon as it ends) and a
//   StepHandle of a running step.
// - A step is never destroyed while it is running: a stop requested from inside takes
//   effect when it next suspends.
// - Compiler rule (g++ 12): a temporary lambda or aggregate written inside a co_await
//   operand is destroyed twice. A condition may capture pointers, references and numbers
//   inline; one that captures owning values (strings, shared pointers) is named first:
//   auto ready = [req] { return req->IsDone(); }; co_await WaitUntil{ready};
//   Waits returned by a function (WaitRequest(req)) are safe.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hl {

class Component;
class StepScheduler;
struct StepState;

class Step {
public:
    struct promise_type {
        StepState* state = nullptr;
        Step get_return_object() { return Step{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Step() = default;
    explicit Step(Handle h) : m_Handle(h) {}
    Step(Step&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Step& operator=(Step&& o) noexcept;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step();

    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }
    bool Valid() const { return bool(m_Handle); }

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle m_Handle;
};

// What a step waits for; the scheduler tests it in the step phase or at the end of the frame.
struct StepWait {
    enum class Kind { None, Seconds, Frame, EndOfFrame, Until, Step } kind = Kind::None;
    double untilTime = 0;
    uint64_t afterFrame = 0;
    std::function<bool()> condition;
    std::weak_ptr<StepState> other;
};

struct StepState : std::enable_shared_from_this<StepState> {
    Step::Handle handle;
    StepScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::weak_ptr<void> ownerToken;
    StepWait wait;
    std::weak_ptr<StepState> parent;  // a step suspended until this one ends
    std::shared_ptr<StepState> child;  // the step this one awaits (stopped with it)
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// A weak handle on a started step.
class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::weak_ptr<StepState> s) : m_State(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    std::weak_ptr<StepState> State() const { return m_State; }

private:
    std::weak_ptr<StepState> m_State;
};

class StepScheduler {
public:
    ~StepScheduler();
    StepHandle Start(Component* owner, Step step);
    // Moves the scheduler's clock to the frame that begins, so a wait started anywhere in
    // that frame (Update, a hook) counts from it and never ends in the same frame.
    void BeginFrame(double time, uint64_t frame) {
        m_Time = time;
        m_Frame = frame;
    }
    // Resumes every step whose wait (other than end of frame) is over.
    void RunStepPhase(double time, uint64_t frame);
    // Resumes every step that waited for the end of this frame.
    void RunEndOfFramePhase(uint64_t frame);
    void StopOwner(const Component* owner);
    void Stop(const std::shared_ptr<StepState>& s);
    size_t RunningCount() const;

    // Used by the awaiters.
    double Time() const { return m_Time; }
    uint64_t Frame() const { return m_Frame; }
    void Run(std::shared_ptr<StepState> s);
    std::shared_ptr<StepState> Adopt(Component* owner, Step::Handle h);

private:
    void Finish(const std::shared_ptr<StepState>& s);
    void Sweep();
    bool Ready(const StepState& s, double time, uint64_t frame) const;

    std::vector<std::shared_ptr<StepState>> m_Steps;
    std::vector<std::shared_ptr<StepState>> m_Snapshot;
    double m_Time = 0;
    uint64_t m_Frame = 0;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const;
    void await_resume() const noexcept {}
};

// Awaiters that hold more than plain numbers have a constructor: g++ 12 destroys an
// aggregate temporary in a co_await operand twice (co_await WaitUntil{...} would free the
// condition twice); with a constructor the same braces are safe. See the compiler rule above.
struct WaitUntil {
    WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}  // NOLINT: braces read as a wait
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Step::Handle h) const;
    void await_resume() const noexcept {}
};

struct Step::Awaiter {
    Step inner;
    std::shared_ptr<StepState> state;
    bool await_ready() const noexcept { return !inner.Valid(); }
    bool await_suspend(Step::Handle h);
    void await_resume() const noexcept {}
};

inline Step::Awaiter Step::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// Waits until the handle's step has ended (at once when it already has).
struct WaitStep {
    WaitStep(StepHandle h) : handle(std::move(h)) {}  // NOLINT: see WaitUntil
    StepHandle handle;
    bool await_ready() const { return !handle.IsRunning(); }
    void await_suspend(Step::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace hl
