// The lifecycle order, including objects made, switched and destroyed inside another's Update.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Runs a test game frame by frame and compares the hooks its components received with an expected
// list. Tracer components append "tag:hook" strings through this pointer, which the fixture aims
// at its own vector before a test body and sets back to null after it. Order is read straight from
// that vector, so entries from a setup stage must be cleared or counted in the expectation.
std::vector<std::string>* g_Trace = nullptr;

class Tracer : public ComponentT<Tracer> {
public:
    std::string tag;
    std::function<void(Tracer&)> onUpdate;
    explicit Tracer(std::string t = "") : tag(std::move(t)) {}

protected:
    void Log(const char* what) {
        // Hooks that arrive while no fixture has set the pointer are dropped.
        if (g_Trace) g_Trace->push_back(tag + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) {
            // The member is emptied before the call, not after, so the action runs once and may
            // set a new onUpdate for a later frame without losing it.
            auto fn = onUpdate;
            onUpdate = nullptr;
            fn(*this);
        }
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_Trace = &trace; }
    void TearDown() override { g_Trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    std::vector<std::string> expected;
    {
        test::TestGame game;
        Engine& e = game.engine();
        e.sceneRegistry().Register("S", [](Scene& s) { s.CreateRoot("a")->AddComponent<Tracer>("a"); });
        e.LoadScene("S");
        game.RunFrames(1);  // the load finishes at the end of this frame
        EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
        game.RunFrames(1);
        e.SetPaused(true);
        e.SetPaused(false);
        e.Find("a")->SetActive(false);
        // Find skips inactive objects, so switching back on needs the other finder. The expected
        // trace then shows a second OnEnable but no second Awake or Start.
        e.FindIncludingInactive("a")->SetActive(true);
        game.RunFrames(1);
        Destroy(e.FindIncludingInactive("a"));
        EXPECT_TRUE(e.Find("a"));  // still there until the end of the frame
        game.RunFrames(1);
        EXPECT_FALSE(e.Find("a"));
        expected = {"a:Awake",  "a:OnEnable", "a:Start",  "a:Update",   "a:LateUpdate", "a:Pause",  "a:Resume",
                    "a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
        EXPECT_EQ(trace, expected);
    }
}

TEST_F(LifecycleTest, QuitRunsBeforeTearDown) {
    {
        // The inner block ends the game before the check, since the expected hooks come from its
        // shutdown. The trace belongs to the fixture and outlives it.
        test::TestGame game;
        game.engine().CreateObject("q")->AddComponent<Tracer>("q");
        game.RunFrames(1);
        trace.clear();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"q:Quit", "q:OnDisable", "q:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsMadeSwitchedAndDestroyedDuringAnotherUpdate) {
    test::TestGame game;
    Engine& e = game.engine();
    GameObject* victim = e.CreateObject("victim");
    victim->AddComponent<Tracer>("victim");
    GameObject* sleeper = e.CreateObject("sleeper");
    sleeper->AddComponent<Tracer>("sleeper");
    GameObject* maker = e.CreateObject("maker");
    auto* t = maker->AddComponent<Tracer>("maker");
    // A first frame gets Awake, OnEnable and Start out of the way, so the cleared trace begins
    // with plain Updates.
    game.RunFrames(1);
    trace.clear();
    t->onUpdate = [&](Tracer&) {
        Destroy(victim);
        sleeper->SetActive(false);
        e.CreateObject("newborn")->AddComponent<Tracer>("newborn");
    };
    game.RunFrames(1);
    // victim and sleeper update before maker (tree order). The victim is going: no LateUpdate,
    // gone at the end of the frame. The newborn wakes at once; LateUpdate waits for its Start.
    std::vector<std::string> expected = {"victim:Update",    "sleeper:Update",   "maker:Update",
                                         "sleeper:OnDisable", "newborn:Awake",    "newborn:OnEnable",
                                         "maker:LateUpdate",  "victim:OnDisable", "victim:OnDestroy"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    game.RunFrames(1);
    // Start for the newborn comes before maker's Update, although maker stands earlier in the
    // tree: pending Starts run ahead of the frame's Updates. The victim and the sleeper add
    // nothing more.
    EXPECT_EQ(trace, (std::vector<std::string>{"newborn:Start", "maker:Update", "newborn:Update", "maker:LateUpdate",
                                               "newborn:LateUpdate"}));
}

}  // namespace
}  // namespace hl
