// Steps under the hand-driven clock: when each kind of wait resumes, nesting, and how a step
// ends with its object.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Writes "<event>@<frame>" lines; Update and LateUpdate mark the frame's phases.
struct Trace {
    Engine* engine = nullptr;
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(engine->frame().frameCount)); }
};

class Host : public ComponentT<Host> {
public:
    Trace* trace = nullptr;
    bool tracePhases = false;
    std::function<void(Host&)> onUpdate;  // runs once, in the next Update

protected:
    void Update() override {
        if (tracePhases) trace->Add("U");
        if (onUpdate) {
            auto fn = std::move(onUpdate);
            onUpdate = nullptr;
            fn(*this);
        }
    }
    void LateUpdate() override {
        if (tracePhases) trace->Add("L");
    }
};

// Counts live instances: a step's locals are gone when the count drops.
struct Probe {
    int* alive;
    explicit Probe(int* a) : alive(a) { ++*alive; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() { --*alive; }
};

enum class WaitKind { Seconds, Frame, EndOfFrame };

Step WaitOnce(Trace* t, WaitKind kind, double seconds) {
    t->Add("begin");
    switch (kind) {
    case WaitKind::Seconds: co_await WaitSeconds{seconds}; break;
    case WaitKind::Frame: co_await NextFrame{}; break;
    case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
    }
    t->Add("resume");
}

Step Forever(int* alive, bool* after) {
    Probe p(alive);
    co_await WaitUntil{[] { return false; }};
    *after = true;
}

class StepTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.engine = &game.engine();
        host = game.engine().CreateObject("host")->AddComponent<Host>();
        host->trace = &trace;
    }
    // Starts the step from inside the host's Update of the next frame.
    void StartInNextUpdate(std::function<Step()> make) {
        host->onUpdate = [make](Host& h) { h.StartStep(make()); };
    }
    // Before the game, so steps still running at its shutdown find them alive.
    int alive = 0;
    bool after = false;
    test::TestGame game;
    Trace trace;
    Host* host = nullptr;
};

struct WaitCase {
    const char* name;
    WaitKind kind;
    double seconds;
    std::vector<std::string> expected;  // started in Update of frame 2, dt 0.25
};

TEST_F(StepTest, EachWaitResumesInItsFrameAndPhase) {
    const std::vector<WaitCase> cases = {
        // Never in the frame it began, even for no time at all.
        {"zero seconds", WaitKind::Seconds, 0, {"U@2", "begin@2", "L@2", "U@3", "resume@3", "L@3"}},
        {"0.01 s", WaitKind::Seconds, 0.01, {"U@2", "begin@2", "L@2", "U@3", "resume@3", "L@3"}},
        // Exactly at the time: frame 4 is at 1.0 s, 0.5 s after frame 2.
        {"0.5 s", WaitKind::Seconds, 0.5, {"U@2", "begin@2", "L@2", "U@3", "L@3", "U@4", "resume@4", "L@4"}},
        {"next frame", WaitKind::Frame, 0, {"U@2", "begin@2", "L@2", "U@3", "resume@3", "L@3"}},
        {"end of frame", WaitKind::EndOfFrame, 0, {"U@2", "begin@2", "L@2", "resume@2", "U@3", "L@3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame g;
        Trace t{&g.engine(), {}};
        auto* h = g.engine().CreateObject("h")->AddComponent<Host>();
        h->trace = &t;
        g.RunFrames(1, 0.25);
        h->tracePhases = true;
        WaitKind kind = c.kind;
        double seconds = c.seconds;
        h->onUpdate = [&t, kind, seconds](Host& self) { self.StartStep(WaitOnce(&t, kind, seconds)); };
        g.RunFrames(3, 0.25);
        auto got = t.lines;
        auto expected = c.expected;
        // Only what happened up to the resume's frame matters; later frames are plain.
        got.resize(std::min(got.size(), expected.size()));
        EXPECT_EQ(got, expected);
    }
}

Step CountTicks(int* count) {
    for (;;) {
        ++*count;
        co_await WaitSeconds{0.01};
    }
}

TEST_F(StepTest, ShortWaitRunsAtMostOncePerFrame) {
    int count = 0;
    host->StartStep(CountTicks(&count));
    EXPECT_EQ(count, 1);
    game.RunFrames(5, 0.1);
    EXPECT_EQ(count, 6);
}

TEST_F(StepTest, SecondsAddUpOverManyShortFrames) {
    // Sixty frames of 1/60 s make one second, whatever the rounding of the sum.
    host->StartStep(WaitOnce(&trace, WaitKind::Seconds, 1.0));
    game.RunFrames(60);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0", "resume@60"}));
}

Step UntilFlag(Trace* t, const bool* flag) {
    t->Add("begin");
    co_await WaitUntil{[flag] { return *flag; }};
    t->Add("resume");
}

TEST_F(StepTest, WaitUntilResumesInTheStepPhaseOnceTheConditionHolds) {
    bool flag = true;
    host->StartStep(UntilFlag(&trace, &flag));  // true already: no wait at all
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0", "resume@0"}));
    trace.lines.clear();
    flag = false;
    host->StartStep(UntilFlag(&trace, &flag));
    game.RunFrames(2);
    host->tracePhases = true;
    host->onUpdate = [&flag](Host&) { flag = true; };
    game.RunFrames(2);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0", "U@3", "resume@3", "L@3", "U@4", "L@4"}));
}

Step Inner(Trace* t, int frames) {
    t->Add("inner-begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    t->Add("inner-end");
}

Step Outer(Trace* t, int innerFrames) {
    t->Add("outer-begin");
    co_await Inner(t, innerFrames);
    t->Add("outer-after");
}

TEST_F(StepTest, AwaitedStepStartsAtOnceAndTheOuterResumesAsSoonAsItEnds) {
    host->tracePhases = true;
    StartInNextUpdate([this] { return Outer(&trace, 2); });
    game.RunFrames(4);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"U@1", "outer-begin@1", "inner-begin@1", "L@1", "U@2", "L@2",
                                                     "U@3", "inner-end@3", "outer-after@3", "L@3", "U@4", "L@4"}));
}

TEST_F(StepTest, AwaitedStepThatEndsAtOnceDoesNotSuspendTheOuter) {
    host->StartStep(Outer(&trace, 0));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@0", "outer-after@0"}));
    EXPECT_EQ(game.engine().steps().RunningCount(), 0u);
}

Step WaitForHandle(Trace* t, StepHandle h) {
    co_await WaitStep{h};
    t->Add("waited");
}

TEST_F(StepTest, WaitStepResumesOnceTheOtherStepHasEnded) {
    StepHandle inner = host->StartStep(Inner(&trace, 2));
    host->StartStep(WaitForHandle(&trace, inner));
    EXPECT_TRUE(inner.IsRunning());
    game.RunFrames(3);
    EXPECT_FALSE(inner.IsRunning());
    // Started after the inner one, so it sees the end in the same step phase.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"inner-begin@0", "inner-end@2", "waited@2"}));
    trace.lines.clear();
    host->StartStep(WaitForHandle(&trace, inner));  // already over: no wait
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"waited@3"}));
}

TEST_F(StepTest, StepEndsWithItsLocalsWhenTheObjectIsSwitchedOffOrDestroyed) {
    host->StartStep(Forever(&alive, &after));
    EXPECT_EQ(alive, 1);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(alive, 0);  // at once, not at the end of the frame
    host->gameObject()->SetActive(true);
    game.RunFrames(2);
    EXPECT_EQ(alive, 0);  // switching on again does not bring it back

    host->StartStep(Forever(&alive, &after));
    Destroy(host->gameObject());
    EXPECT_EQ(alive, 1);  // destroy is deferred
    game.RunFrames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(after);
    EXPECT_EQ(game.engine().steps().RunningCount(), 0u);
}

Step SwitchOffSelf(Host* self, int* alive, Trace* t) {
    Probe p(alive);
    co_await NextFrame{};
    self->gameObject()->SetActive(false);
    t->Add("after-switch-off");  // still runs: the stop takes effect at the next wait
    co_await NextFrame{};
    t->Add("never");
}

Step SwitchOffInside(Host* self, Trace* t) {
    self->gameObject()->SetActive(false);
    t->Add("inner-after-switch-off");
    co_return;
}

Step OuterOfSwitchOff(Host* self, int* alive, Trace* t) {
    Probe p(alive);
    co_await NextFrame{};
    co_await SwitchOffInside(self, t);
    t->Add("never");
}

TEST_F(StepTest, StepThatSwitchesOffItsOwnObjectEndsSafely) {
    host->StartStep(SwitchOffSelf(host, &alive, &trace));
    game.RunFrames(3);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"after-switch-off@1"}));

    trace.lines.clear();
    host->gameObject()->SetActive(true);
    host->StartStep(OuterOfSwitchOff(host, &alive, &trace));
    game.RunFrames(3);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"inner-after-switch-off@4"}));
    EXPECT_EQ(game.engine().steps().RunningCount(), 0u);
}

TEST_F(StepTest, StopAllStepsEndsEveryStepOfTheComponentOnly) {
    auto* other = game.engine().CreateObject("other")->AddComponent<Host>();
    host->StartStep(Forever(&alive, &after));
    host->StartStep(Outer(&trace, 100));
    other->StartStep(Forever(&alive, &after));
    EXPECT_EQ(alive, 2);
    host->StopAllSteps();
    EXPECT_EQ(alive, 1);
    game.RunFrames(1);
    EXPECT_EQ(game.engine().steps().RunningCount(), 1u);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
}

TEST_F(StepTest, HandleStopEndsTheStepAndTheStepItAwaits) {
    StepHandle h = host->StartStep(Outer(&trace, 100));
    EXPECT_EQ(game.engine().steps().RunningCount(), 2u);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    game.RunFrames(1);
    EXPECT_EQ(game.engine().steps().RunningCount(), 0u);
}

TEST_F(StepTest, StepOnAnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    StepHandle h = host->StartStep(Forever(&alive, &after));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(alive, 0);  // its body never ran
    EXPECT_EQ(game.log().CountExact("Coroutine couldn't be started because the the game object 'host' is inactive!"),
              1);
}

// Counts its live copies; a wait that destroys its condition twice drives the count below zero.
struct CountedCapture {
    int* live;
    explicit CountedCapture(int* l) : live(l) { ++*live; }
    CountedCapture(const CountedCapture& o) : live(o.live) { ++*live; }
    ~CountedCapture() { --*live; }
};

struct Payload {
    int* live;
    long pad[6];  // too big for std::function's own buffer: the condition is stored on the heap
};

Step UntilWithCapture(int* live, const bool* flag) {
    // Named first: it owns a counted value (see the compiler rule in Step.h).
    auto ready = [c = CountedCapture(live), flag] { return *flag; };
    co_await WaitUntil{ready};
    // Inline with plain captures, big enough to live on the heap: freed once.
    Payload p{live, {}};
    co_await WaitUntil{[p, flag] { return *flag && p.live; }};
}

TEST_F(StepTest, WaitsDestroyWhatTheyHoldExactlyOnce) {
    int live = 0;
    bool flag = false;
    host->StartStep(UntilWithCapture(&live, &flag));
    EXPECT_GE(live, 1);  // the named lambda and its copy in the wait
    flag = true;
    game.RunFrames(1);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(game.engine().steps().RunningCount(), 0u);
}

Step Throws(int* alive) {
    Probe p(alive);
    co_await NextFrame{};
    throw std::runtime_error("bad table");
}

TEST_F(StepTest, ExceptionEndsOnlyThatStepWithAnErrorLine) {
    StepHandle h = host->StartStep(Throws(&alive));
    game.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(game.log().CountExact("Step ended by an exception: bad table"), 1);
}

}  // namespace
}  // namespace hl
