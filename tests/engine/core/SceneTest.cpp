// Scene loading and unloading: when a load finishes, what survives it, and what it reports.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Loads and unloads small registered scenes and checks when each request completes and which
// objects are left. The fixture registers builders for "A", "B" and "C" that note their name in
// built and add one Counter, whose OnDestroy raises a shared count. A request returns an operation
// at once, but its isDone and failed flags are settled by a later RunFrames call, so tests run
// frames between asking and checking.
class Counter : public ComponentT<Counter> {
public:
    // While this is null, destroying the component counts nothing.
    int* destroyed = nullptr;

protected:
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        for (const char* name : {"A", "B", "C"}) {
            std::string n = name;
            // The builder runs later, at load time, so it keeps its own copy of the name; it
            // reaches built and destroyed through the fixture.
            e.sceneRegistry().Register(n, [this, n](Scene& s) {
                built.push_back(n);
                // One Counter per build, so destroyed rises by one when that scene's objects go.
                s.marker()->CreateChild(n + "-child")->AddComponent<Counter>()->destroyed = &destroyed;
                s.CreateRoot(n + "-second-root");
            });
        }
    }
    test::TestGame game;
    Engine& e = game.engine();
    std::vector<std::string> built;
    int destroyed = 0;
};

TEST_F(SceneTest, LoadFinishesOneFrameLaterWithAMarkerRoot) {
    game.RunFrames(1);
    std::shared_ptr<SceneOperation> op;
    auto* asker = e.CreateObject("asker");
    (void)asker;
    // Asked from inside a frame (an AfterUpdate hook, like a screen's handler).
    int hook = e.AddFrameHook(Engine::Phase::AfterUpdate, [&] {
        // The hook runs in each frame until removed; the null test keeps it from asking for a
        // second load. A request made in mid-frame is still open when that frame ends and finishes
        // in the next.
        if (!op) op = e.LoadScene("A");
    });
    game.RunFrames(1);
    e.RemoveFrameHook(hook);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(built.empty());
    game.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    ASSERT_NE(e.ActiveScene(), nullptr);
    EXPECT_EQ(e.ActiveScene()->name(), "A");
    ASSERT_NE(e.ActiveScene()->marker(), nullptr);
    EXPECT_EQ(e.ActiveScene()->marker()->name, "A");
    EXPECT_NE(e.FindPath("A/A-child"), nullptr);
    EXPECT_TRUE(e.FindPath("A/A-child")->IsLive());
    EXPECT_EQ(game.log().CountExact("Scene loaded: A"), 1);
}

TEST_F(SceneTest, KeepAliveRootSurvivesAndTheOldSceneGoes) {
    e.LoadScene("A");
    game.RunFrames(1);
    GameObject* keeper = e.ActiveScene()->CreateRoot("keeper");
    keeper->CreateChild("keeper-child");
    e.DontDestroyOnLoad(keeper->GetChild(0));  // the whole root goes with its child
    // Made without naming a scene, it goes when A is replaced, unlike the keeper. The Ref is
    // needed because the raw pointer is stale by then.
    GameObject* loser = e.CreateObject("loser");
    Ref<GameObject> loserRef = loser;
    e.LoadScene("B");
    game.RunFrames(1);
    EXPECT_EQ(e.Find("keeper-child"), keeper->GetChild(0));
    EXPECT_TRUE(keeper->IsLive());
    EXPECT_EQ(keeper->scene(), &e.keepAliveScene());
    EXPECT_FALSE(loserRef);
    EXPECT_EQ(e.Find("A"), nullptr);
    EXPECT_EQ(destroyed, 1);
    // B alone is counted: the keep-alive scene holds the keeper but is not among the loaded
    // scenes.
    EXPECT_EQ(e.LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, TwoLoadsAskedInOneFrameBothRunInOrderWithTheirCallbacks) {
    std::vector<std::string> seen;
    e.AddSceneLoadedCallback([&](Scene& s) { seen.push_back("first:" + s.name()); });
    e.AddSceneLoadedCallback([&](Scene& s) { seen.push_back("second:" + s.name()); });
    auto a = e.LoadScene("A");
    auto b = e.LoadScene("B");
    game.RunFrames(3);
    EXPECT_TRUE(a->isDone);
    EXPECT_TRUE(b->isDone);
    EXPECT_EQ(built, (std::vector<std::string>{"A", "B"}));
    // Callbacks run in the order they were added, and both finish for A before B's load reports.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:A", "second:A", "first:B", "second:B"}));
    EXPECT_EQ(e.ActiveScene()->name(), "B");
    EXPECT_EQ(destroyed, 1);  // A's objects went when B came
}

TEST_F(SceneTest, UnloadRemovesTheSceneAndUnknownNamesFail) {
    e.LoadScene("A");
    game.RunFrames(1);
    auto un = e.UnloadScene("A");
    EXPECT_FALSE(un->isDone);
    game.RunFrames(1);
    EXPECT_TRUE(un->isDone);
    EXPECT_FALSE(un->failed);
    EXPECT_EQ(e.ActiveScene(), nullptr);
    EXPECT_EQ(destroyed, 1);

    auto bad = e.LoadScene("Nowhere");
    game.RunFrames(1);
    EXPECT_TRUE(bad->isDone);
    // A failed request is also marked done, so code that waits on isDone does not hang.
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(game.log().CountExact("Scene 'Nowhere' couldn't be loaded because it has not been registered"), 1);
    EXPECT_EQ(game.log().Count("Scene loaded: Nowhere"), 0);

    // A was already unloaded above, so a registered name is not enough: the scene must be loaded.
    auto badUnload = e.UnloadScene("A");
    game.RunFrames(1);
    EXPECT_TRUE(badUnload->failed);
    EXPECT_EQ(game.log().CountExact("Scene to unload is invalid: A"), 1);
}

TEST_F(SceneTest, FailedLoadLeavesTheCurrentSceneInPlace) {
    e.LoadScene("A");
    game.RunFrames(1);
    e.LoadScene("Nowhere");
    game.RunFrames(1);
    ASSERT_NE(e.ActiveScene(), nullptr);
    EXPECT_EQ(e.ActiveScene()->name(), "A");
    // Zero shows that the unknown name is caught before the current scene is torn down.
    EXPECT_EQ(destroyed, 0);
}

}  // namespace
}  // namespace hl
