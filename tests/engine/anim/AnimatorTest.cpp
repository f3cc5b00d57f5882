// The animator stand-in: events at their time and speed, state hooks, re-entering states,
// the clip player's per-clip speed, and the particle stand-in's counters.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using test::CallRecorder;

// Every test here puts its animator on the same object as the CallRecorder, so an event reaches
// the recorder by method name and is stored with the frame time at which it came.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        obj = game.engine().CreateObject("Effect");
        rec = obj->AddComponent<CallRecorder>();
    }
    // An animator built while its object is off, so it enters its default state when shown.
    Animator* MakeAnimator() {
        // Switching the object off first lets the states be added before anything plays; the
        // default state is entered later, when the test calls SetActive(true).
        obj->SetActive(false);
        auto* a = obj->AddComponent<Animator>();
        auto& open = a->AddState("Open", 1);
        // The events are listed out of time order on purpose: the tests expect them by time, OnHit
        // at 0.25, OnText at 0.5, OnLand at 1. They are filled in before the next AddState, while
        // the reference to "Open" is fresh.
        open.events = {{1.0f, "OnLand", {}}, {0.25f, "OnHit", {}}, {0.5f, "OnText", std::string("hi")}};
        a->AddState("Loop", 1, 1, true).events = {{0.5f, "OnHit", {}}};
        return a;
    }

    // With a smaller limit the single 0.9 second frame used below would be cut short and would not
    // pass two events at once.
    test::TestGame game{{.maxFrameDelta = 1}};  // long frames on purpose
    GameObject* obj = nullptr;
    CallRecorder* rec = nullptr;
};

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeScaledBySpeed) {
    struct Case {
        float animatorSpeed, stateSpeed;
        double hitAt, landAt;
    };
    // Both speeds multiply, so an event comes at its time divided by their product: OnHit at 0.25
    // / 2 = 0.125 with the animator at 2, and at 0.25 / 0.5 = 0.5 with the state at one half.
    for (const Case& c : {Case{1, 1, 0.25, 1.0}, Case{2, 1, 0.125, 0.5}, Case{1, 0.5f, 0.5, 2.0}}) {
        rec->calls.clear();
        rec->times.clear();
        // The animator of the case before has to go, with a frame run in between, before a new one
        // is added; otherwise two would share the object and its recorder. In the first case there
        // is none yet.
        Destroy(obj->GetComponent<Animator>());
        game.RunFrames(1);
        Animator* a = MakeAnimator();
        a->speed = c.animatorSpeed;
        a->FindState("Open")->speed = c.stateSpeed;
        obj->SetActive(true);
        double start = game.engine().frame().time;
        ASSERT_EQ(a->currentStateName(), "Open");
        // The extra second after the last event would show up any event that fired twice.
        game.Advance(c.landAt + 1);
        ASSERT_EQ(rec->calls, (std::vector<std::string>{"OnHit", "OnText:hi", "OnLand"}));
        // An event is noticed by the first frame that reaches its time, so it may come up to one
        // 60 Hz frame late; the small extra covers rounding.
        EXPECT_NEAR(rec->times[0] - start, c.hitAt, 1.0 / 60 + 1e-6);
        EXPECT_NEAR(rec->times[2] - start, c.landAt, 1.0 / 60 + 1e-6);
        EXPECT_FALSE(a->IsPlaying());  // stays on its last moment
        EXPECT_DOUBLE_EQ(a->normalizedTime(), 1);
    }
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryPass) {
    Animator* a = MakeAnimator();
    obj->SetActive(true);
    // "Open" is left before any time passes, so its own OnHit at 0.25 never adds to the count.
    a->Play("Loop");
    game.Advance(2.6);
    // Passes of one second put OnHit at 0.5, 1.5 and 2.5, which makes three within 2.6 seconds.
    // The normalized time goes on counting whole passes: it reads 2.6, not 0.6.
    EXPECT_EQ(rec->Count("OnHit"), 3);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_NEAR(a->normalizedTime(), 2.6, 0.02);
}

TEST_F(AnimatorTest, PlayingFromAPointSkipsEarlierEvents) {
    Animator* a = MakeAnimator();
    obj->SetActive(true);
    // Starting at 0.4 leaves OnHit at 0.25 behind, and it is not made up for. "Open" lasts one
    // second, so the same number serves as a share of the state and as seconds.
    a->Play("Open", 0.4f);
    game.Advance(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"OnText:hi", "OnLand"}));
    rec->calls.clear();
    a->PlayInFixedTime("Open", 0.75f);
    // The new place can be read at once, before a frame has run.
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.75);
    game.Advance(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"OnLand"}));
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
    Animator* a = MakeAnimator();
    obj->SetActive(true);
    EXPECT_FALSE(a->Play("Nope"));
    EXPECT_FALSE(a->PlayInFixedTime("Nope", 1));
    EXPECT_EQ(a->currentStateName(), "Open");
    // Each of the two failed calls writes its own warning.
    EXPECT_EQ(game.log().Count("Animator on 'Effect' has no state Nope"), 2);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStep) {
    Animator* a = MakeAnimator();
    obj->SetActive(true);
    rec->onCall = [&](const std::string& name) {
        // The check for "Open" keeps the OnHit that "Loop" fires itself from starting "Loop"
        // again.
        if (name == "OnHit" && a->currentStateName() == "Open") a->Play("Loop");
    };
    game.RunFrames(1, 0.9);  // one long frame passes 0.25 and 0.5 of "Open"
    // After the switch at 0.25 the frame still has 0.65 seconds left. Neither the OnText of "Open"
    // nor the OnHit of "Loop" at 0.5 may come from that rest, and the new state stands at 0 until
    // the next frame.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"OnHit"}));
    EXPECT_EQ(a->currentStateName(), "Loop");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0);
}

// Slows a state that leads to itself: 1/startWait the first pass, 1/loopWait after.
class SlowPasses : public AnimatorStateBehaviourT<SlowPasses> {
public:
    float startWait = 3, loopWait = 10;
    bool isStart = true;
    std::vector<std::string>* trace = nullptr;
    void OnStateEnter(Animator& a, const AnimatorState& s) override {
        // A one-second state at speed 1/3 lasts 3 seconds, and at 1/10 it lasts 10. The speed set
        // is that of the whole animator, not of this state alone.
        a.speed = 1 / (isStart ? startWait : loopWait);
        isStart = false;
        if (trace) trace->push_back("enter:" + s.name);
    }
    void OnStateExit(Animator& a, const AnimatorState& s) override {
        // Without this the next state would inherit the slow speed, since it belongs to the
        // animator.
        a.speed = 1;
        if (trace) trace->push_back("exit:" + s.name);
    }
};

TEST_F(AnimatorTest, StateHooksRunOnEnterAndExitOfEveryPass) {
    std::vector<std::string> trace;
    obj->SetActive(false);
    auto* a = obj->AddComponent<Animator>();
    // The reference idle is still used after "Other" is added; room for both states keeps it from
    // dangling when the list grows.
    a->states.reserve(2);
    auto& idle = a->AddState("Idle", 1);
    // A state that names itself as next really leaves and enters again at each end, so its hooks
    // run every pass.
    idle.nextState = "Idle";
    idle.events = {{1.0f, "OnLand", {}}};
    auto b = std::make_unique<SlowPasses>();
    b->trace = &trace;
    idle.behaviours.push_back(std::move(b));
    a->AddState("Other", 1);
    a->onStateEnter.Add([&](Animator&, const std::string& s) { trace.push_back("cb-enter:" + s); });
    a->onStateExit.Add([&](Animator&, const std::string& s) { trace.push_back("cb-exit:" + s); });

    obj->SetActive(true);
    double start = game.engine().frame().time;
    // The first pass ends at 3 and the second at 3 + 10 = 13, each with an OnLand. The third is
    // under way at 13.5, which gives three plays but two events.
    game.Advance(13.5);
    ASSERT_EQ(rec->times.size(), 2u);
    EXPECT_NEAR(rec->times[0] - start, 3, 0.02);
    EXPECT_NEAR(rec->times[1] - start, 13, 0.02);
    EXPECT_EQ(a->playCount(), 3);
    // Leaving the third pass early still runs its exit hook, which puts the speed back to 1.
    a->Play("Other");
    EXPECT_FLOAT_EQ(a->speed, 1);
    // A state's own behaviours are called before the animator's callbacks, on enter and on exit
    // alike. "Other" has no behaviour, so just the callback reports it.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter:Idle", "cb-enter:Idle", "exit:Idle", "cb-exit:Idle",
                                               "enter:Idle", "cb-enter:Idle", "exit:Idle", "cb-exit:Idle",
                                               "enter:Idle", "cb-enter:Idle", "exit:Idle", "cb-exit:Idle",
                                               "cb-enter:Other"}));

    // A cloned animator has its own copies of the behaviours.
    GameObject* copy = Instantiate(*obj);
    auto* ca = copy->GetComponent<Animator>();
    ASSERT_NE(ca, nullptr);
    // The list holds behaviours by their base type, so the cast is needed to read isStart; it also
    // proves that the copy kept the real type.
    auto* cb = dynamic_cast<SlowPasses*>(ca->FindState("Idle")->behaviours.at(0).get());
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cb, idle.behaviours.at(0).get());
    EXPECT_FALSE(cb->isStart);  // field values copied
    EXPECT_TRUE(ca->onStateEnter.empty());
}

TEST_F(AnimatorTest, SwitchingOnAgainStartsTheDefaultStateAnew) {
    Animator* a = MakeAnimator();
    // The default is chosen while the object is still off, because it is read when the object is
    // switched on.
    a->defaultState = "Loop";
    obj->SetActive(true);
    game.Advance(0.7);
    EXPECT_EQ(a->currentStateName(), "Loop");
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_DOUBLE_EQ(a->stateTime(), 0);
}

TEST_F(AnimatorTest, ClipPlayerPlaysNamedClipsAtTheirOwnSpeed) {
    obj->SetActive(false);
    auto* p = obj->AddComponent<AnimatorClipPlayer>();
    p->AddClip("Idle", 1, true);
    // At speed 4 the event at 0.5 comes after 0.5 / 4 = 0.125 seconds and the whole clip ends
    // after 0.25.
    p->AddClip("Pop", 1).events = {{0.5f, "OnHit", {}}};
    obj->SetActive(true);
    EXPECT_TRUE(p->IsPlaying("Idle"));
    EXPECT_TRUE(p->SetSpeed("Pop", 4));
    EXPECT_FALSE(p->SetSpeed("Nope", 4));
    double start = game.engine().frame().time;
    EXPECT_TRUE(p->Play("Pop"));
    game.Advance(0.2);
    EXPECT_EQ(rec->Count("OnHit"), 1);
    EXPECT_NEAR(rec->times.at(0) - start, 0.125, 1.0 / 60 + 1e-6);
    game.Advance(0.1);
    // After 0.3 seconds "Pop" is over, and the player does not fall back to the looping "Idle".
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->Play("Nope"));
    EXPECT_TRUE(game.log().Contains("Animation on 'Effect' has no clip Nope"));
}

TEST(ParticleSystemTest, PlaysFromTheStartAndCountsPlaysAndStops) {
    test::TestGame game;
    GameObject* root = game.engine().CreateObject("Sparkle");
    // The object is off while playOnAwake is cleared, so neither effect can start before its
    // settings are in place.
    root->SetActive(false);
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1;
    auto* child = root->CreateChild("Glow")->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->loop = true;
    root->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    EXPECT_TRUE(child->IsPlaying());
    game.Advance(0.5);
    ps->Play();  // from the start again
    EXPECT_DOUBLE_EQ(ps->time(), 0);
    // Counted from the second Play, 0.9 is still inside the one-second run; without the restart
    // the effect would have ended at 1 and not be playing here.
    game.Advance(0.9);
    EXPECT_TRUE(ps->IsPlaying());
    game.Advance(0.2);
    EXPECT_FALSE(ps->IsPlaying());  // ended by itself
    EXPECT_TRUE(child->IsPlaying());  // loops
    ps->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(ps->playCount(), 2);
    // Running out by itself does not count as a stop; the one counted is the call to Stop.
    EXPECT_EQ(ps->stopCount(), 1);
    // Both calls to Play on the parent were passed down to the child.
    EXPECT_EQ(child->playCount(), 2);

    // Shown again, an effect that plays on awake starts by itself.
    child->playOnAwake = true;
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(child->IsPlaying());
    // A child that starts on awake does not start its parent.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(child->playCount(), 3);
}

}  // namespace
}  // namespace hl
