// The order of one frame, the frame hooks and the clock around a pause.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Points at the running test's local vector. It must be set before a Phases component runs, since
// the callbacks write through it unchecked.
std::vector<std::string>* g_Order = nullptr;

class Phases : public ComponentT<Phases> {
protected:
    void Start() override { g_Order->push_back("Start"); }
    void Update() override {
        g_Order->push_back("Update");
        // Only the first Update starts the coroutine. Without the flag the measured frame would
        // start another one, whose entries would run on into later frames.
        if (!m_Began) {
            m_Began = true;
            StartStep(Waits());
        }
    }
    void LateUpdate() override { g_Order->push_back("LateUpdate"); }
    void OnDestroy() override { g_Order->push_back("destroyed"); }

private:
    static Step Waits() {
        co_await NextFrame{};
        g_Order->push_back("step");
        co_await EndOfFrame{};
        g_Order->push_back("end-of-frame step");
    }
    bool m_Began = false;
};

TEST(FrameOrderTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> order;
    g_Order = &order;
    {
        // The inner scope ends the game while g_Order still points at a live vector, so an
        // OnDestroy run during teardown has somewhere to write.
        test::TestGame game;
        Engine& e = game.engine();
        e.sceneRegistry().Register("S", [](Scene&) { g_Order->push_back("scene built"); });
        e.CreateObject("p")->AddComponent<Phases>();
        game.RunFrames(1);
        // The warm-up frame has run Start and left the coroutine waiting at NextFrame. Clearing
        // here leaves just the second frame's entries, beginning with the hooks added below.
        order.clear();
        e.AddFrameHook(Engine::Phase::Input, [] { g_Order->push_back("input"); });
        e.AddFrameHook(Engine::Phase::AfterUpdate, [&e] {
            g_Order->push_back("after update");
            // Destroy takes effect later in the frame: the object's end-of-frame step still runs,
            // and "destroyed" is logged after the new scene is built but before drawing.
            Destroy(e.Find("p"));
        });
        e.AddFrameHook(Engine::Phase::Draw, [] { g_Order->push_back("draw"); });
        e.LoadScene("S");  // the keep-alive object stays, and is destroyed by hand
        game.RunFrames(1);
        EXPECT_EQ(order, (std::vector<std::string>{"input", "Update", "step", "LateUpdate", "after update",
                                                   "end-of-frame step", "scene built", "destroyed", "draw"}));
    }
    g_Order = nullptr;
}

TEST(FrameOrderTest, HookRemovedByAnEarlierHookDoesNotRunAndAddedHooksWait) {
    test::TestGame game;
    Engine& e = game.engine();
    std::vector<std::string> ran;
    int second = 0;
    // The lambda captures second by reference because the id is not known yet. It is assigned
    // below, before RunFrames calls the hook.
    e.AddFrameHook(Engine::Phase::Input, [&] {
        ran.push_back("first");
        e.RemoveFrameHook(second);
        e.AddFrameHook(Engine::Phase::Input, [&] { ran.push_back("added"); });
    });
    second = e.AddFrameHook(Engine::Phase::Input, [&] { ran.push_back("second"); });
    game.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
}

TEST(FrameOrderTest, FirstFrameAfterAPauseHasNoGameTime) {
    test::TestGame game;
    Engine& e = game.engine();
    game.RunFrames(4, 0.25);
    EXPECT_DOUBLE_EQ(e.frame().time, 1.0);
    auto wallBefore = game.wallClock().Now();
    // No tick falls between pausing and resuming, yet the next one must still count as the first
    // after a pause.
    e.SetPaused(true);
    e.SetPaused(false);
    e.Tick(30);  // half a minute away from the game
    EXPECT_EQ(e.frame().deltaTime, 0.f);
    EXPECT_DOUBLE_EQ(e.frame().time, 1.0);
    EXPECT_EQ(game.wallClock().Now() - wallBefore, std::chrono::seconds(30));  // the device clock ran on
    // Only one frame is skipped: game time goes from 1.0 to 1.25, with none of the 30 seconds
    // added.
    e.Tick(0.25);
    EXPECT_DOUBLE_EQ(e.frame().time, 1.25);
}

TEST(FrameOrderTest, AStallMovesGameTimeByAQuarterSecondAndTheWallClockByAll) {
    test::TestGame game;
    Engine& e = game.engine();
    auto wallBefore = game.wallClock().Now();
    e.Tick(90);  // the window was dragged for a minute and a half
    EXPECT_FLOAT_EQ(e.frame().deltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(e.frame().time, 0.25);
    EXPECT_EQ(game.wallClock().Now() - wallBefore, std::chrono::seconds(90));
    e.Tick(0.1);  // ordinary frames are not touched
    EXPECT_FLOAT_EQ(e.frame().deltaTime, 0.1f);
}

class Starter : public ComponentT<Starter> {
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStart;

protected:
    void Start() override {
        // log is set only after AddComponent returns, so Start must not run inside that call, even
        // for an object made during another's Start.
        log->push_back(tag + ":Start");
        if (onStart) onStart();
    }
    void Update() override { log->push_back(tag + ":Update"); }
};

TEST(FrameOrderTest, EveryComponentStartsOnceWhenItFirstBecomesLive) {
    test::TestGame game;
    Engine& e = game.engine();
    std::vector<std::string> log;
    auto make = [&](const std::string& tag) {
        auto* s = e.CreateObject(tag)->AddComponent<Starter>();
        s->tag = tag;
        s->log = &log;
        return s;
    };
    Starter* a = make("a");
    // Makes an object while components are being started. Its own onStart stays empty, so this
    // does not repeat.
    a->onStart = [&] { make("madeInStart"); };
    Starter* late = make("late");
    late->SetEnabled(false);
    game.RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "madeInStart:Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Start"), 0);
    log.clear();
    late->SetEnabled(true);
    game.RunFrames(2);
    // The first frame gives late its Start ahead of the updates, and the second brings none.
    // Updates follow creation order: late, though enabled last, keeps its place between a and
    // madeInStart.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "a:Update", "late:Update", "madeInStart:Update", "a:Update",
                                             "late:Update", "madeInStart:Update"}));
}

}  // namespace
}  // namespace hl
