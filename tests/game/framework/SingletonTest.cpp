// Tests of the single-instance lookup: found, made when missing, refused while shutting down.
#include <gtest/gtest.h>

#include "game/framework/root/Singleton.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Checks how the lookup finds, makes and withholds its one instance, with an empty component as
// the probe. Instance() makes the missing object, while FindInstance() only looks. Each test
// builds its own TestGame first, since neither call is told which engine to use.
struct ProbeService : Singleton<ProbeService> {};

TEST(Singleton, MadeUnderItsTypeNameWhenMissingThenReused) {
    test::TestGame game;
    game.RunFrames(1);
    ProbeService* a = ProbeService::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "ProbeService");
    EXPECT_EQ(ProbeService::Instance(), a);
    EXPECT_EQ(game.engine().FindObjectOfType<ProbeService>(), a);
}

TEST(Singleton, FindsTheOneInTheScenesAndForgetsADestroyedOne) {
    test::TestGame game;
    GameObject* holder = game.engine().CreateObject("Holder");
    auto* placed = holder->AddComponent<ProbeService>();
    game.RunFrames(1);
    EXPECT_EQ(ProbeService::Instance(), placed);
    Destroy(holder);
    game.RunFrames(1);
    // Instance() would make a new one here and hide a stale pointer, so the check goes through
    // FindInstance().
    EXPECT_EQ(ProbeService::FindInstance(), nullptr);
    ProbeService* made = ProbeService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "ProbeService");
}

TEST(Singleton, NothingIsMadeWhileShuttingDown) {
    test::TestGame game;
    struct AtQuit : ComponentT<AtQuit> {
        ProbeService** seen = nullptr;
        void OnApplicationQuit() override { *seen = ProbeService::Instance(); }
    };
    // A marker that is not null and is never dereferenced: if the quit handler did not run, it
    // would stay and the null check below would fail.
    ProbeService* seen = reinterpret_cast<ProbeService*>(1);
    game.engine().CreateObject("Q")->AddComponent<AtQuit>()->seen = &seen;
    game.RunFrames(1);
    game.engine().Shutdown();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(game.log().CountExact("CAMERA IS INACTIVE"), 1);
}

TEST(Singleton, SetParentMovesUnderTheNamedObject) {
    test::TestGame game;
    game.RunFrames(1);
    ProbeService* s = ProbeService::Instance();
    s->SetParent("Services");
    ASSERT_NE(s->gameObject()->parent(), nullptr);
    EXPECT_EQ(s->gameObject()->parent()->name, "Services");
    // An empty name leaves the object under its present parent.
    s->SetParent("");
    EXPECT_EQ(s->gameObject()->parent()->name, "Services");
}

}  // namespace
}  // namespace hl
