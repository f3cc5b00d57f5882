// Templates by resource path: built once on first use, copied on every instantiate, replaced
// by a second registration.
#include "engine/core/TemplateRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

TEST(TemplateRegistryTest, BuildsOnceAndCopiesUnderTheParent) {
    test::TestGame game;
    int builds = 0;
    auto& templates = game.engine().templates();
    templates.Register("Prefab/Thing/a", [&] {
        ++builds;
        auto t = GameObject::Create("a");
        t->AddChild(GameObject::Create("Part"));
        return t;
    });
    EXPECT_TRUE(templates.Has("Prefab/Thing/a"));
    EXPECT_FALSE(templates.Has("Prefab/Thing/b"));
    EXPECT_EQ(templates.Instantiate("Prefab/Thing/b", nullptr), nullptr);

    GameObject* parent = game.engine().CreateObject("Holder");
    GameObject* first = templates.Instantiate("Prefab/Thing/a", parent);
    GameObject* second = templates.Instantiate("Prefab/Thing/a", parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_NE(game.Find("Holder/a/Part"), nullptr);
    // The template itself stays out of every scene.
    EXPECT_EQ(templates.Load("Prefab/Thing/a")->parent(), nullptr);

    templates.Register("Prefab/Thing/a", [&] {
        builds += 10;
        return GameObject::Create("a2");
    });
    EXPECT_EQ(templates.Instantiate("Prefab/Thing/a", parent)->name, "a2");
    EXPECT_EQ(builds, 11);
}

}  // namespace
}  // namespace hl
