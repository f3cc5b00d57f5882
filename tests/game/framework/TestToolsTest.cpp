// The small test tools: the log button and the click-to-spawn effect tester.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Collider.h"
#include "engine/anim/ParticleSystem.h"
#include "game/framework/testtools/OneShotTester.h"
#include "game/framework/testtools/TestScript.h"
#include "tests/game/framework/FxFixture.h"

namespace hl {
namespace {

using TestToolsTest = test::FxTest;

// The method is reached by its name through SendMessage, so renaming it breaks this test even
// where the code still compiles.
TEST_F(TestToolsTest, CallTestLogsItsLine) {
    GameObject* obj = game.engine().CreateObject("LogButton");
    obj->AddComponent<TestScript>();
    EXPECT_TRUE(obj->SendMessage("CallTest"));
    EXPECT_EQ(game.log().CountExact("=====Call!!"), 1);
}

TEST_F(TestToolsTest, EffectAppearsWhereThePointerHitsATapAreaAndGoesAfterHalfASecond) {
    GameObject* area = game.engine().CreateObject("Floor");
    area->AddComponent<Collider>()->size = {200, 200};
    GameObject* effect = MakeInactive("Sparkle");
    effect->AddComponent<ParticleSystem>();
    game.engine().CreateObject("Tester")->AddComponent<OneShotTester>()->ParticleA = effect;
    // Copies are told from the template by pointer, as both bear the same name. Root objects of
    // the loaded scenes and of the keep-alive scene are searched, and objects that are no longer
    // live are left out.
    auto copies = [&] {
        std::vector<GameObject*> out;
        for (Scene* s : game.engine().LoadedScenes())
            for (auto& r : s->roots())
                if (r->name == "Sparkle" && r.get() != effect && r->IsLive()) out.push_back(r.get());
        for (auto& r : game.engine().keepAliveScene().roots())
            if (r->name == "Sparkle" && r.get() != effect && r->IsLive()) out.push_back(r.get());
        return out;
    };

    game.engine().input().PushPointer({PointerEvent::Type::Down, {500, 500}});  // nothing there
    game.RunFrames(1);
    EXPECT_TRUE(copies().empty());

    // The area is 200 by 200 and was never moved, so (30, -40) falls inside it while (500, 500)
    // above was far outside.
    game.engine().input().PushPointer({PointerEvent::Type::Down, {30, -40}});
    game.RunFrames(1);
    ASSERT_EQ(copies().size(), 1u);
    GameObject* copy = copies()[0];
    EXPECT_EQ(copy->localPosition, (Vec2{30, -40}));
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->IsPlaying());
    game.engine().input().PushPointer({PointerEvent::Type::Up, {30, -40}});
    // The release pushed just before must neither spawn a second copy nor end the first. The two
    // steps bracket the half second: after 0.45 the copy is still there, after 0.55 it is gone.
    game.Advance(0.45);
    EXPECT_EQ(copies().size(), 1u);
    game.Advance(0.1);
    EXPECT_TRUE(copies().empty());
}

}  // namespace
}  // namespace hl
