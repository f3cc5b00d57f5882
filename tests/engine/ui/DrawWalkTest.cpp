// The draw list is walked from a plan of the live tree kept while the tree holds still: a
// still screen looks no component up again, and every change to what is live, or to what a
// live widget shows, reaches the list as a fresh walk would give it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

class DrawWalkTest : public UiTest {
protected:
    // The list a walk of its own makes of the tree as it stands.
    DrawList FreshWalk() {
        UISystem fresh(game.engine(), nullptr);
        DrawList list;
        fresh.BuildDrawList(list);
        return list;
    }
};

TEST_F(DrawWalkTest, AStillTreeKeepsItsPlanAndEveryChangeShows) {
    GameObject* back = AddPanel(root, "Back", 0);
    GameObject* front = AddPanel(root, "Front", 10);
    Sprite* a = AddSprite(back, "A", {-100, 0}, {50, 50});
    Sprite* b = AddSprite(front, "B", {100, 0}, {60, 40}, {1, 0, 0, 1});
    Sprite* c = AddSprite(b->gameObject(), "C", {0, 100}, {20, 20});
    game.RunFrames(2);
    const size_t plans = ui().plansMade();
    game.RunFrames(5);
    EXPECT_EQ(ui().plansMade(), plans) << "a still tree is walked from its plan";
    EXPECT_EQ(ui().lastFrame().commands.size(), 3u);

    struct Change {
        const char* what;
        std::function<void()> make;
        bool newPlan;  // the tree changed, not only what a widget shows
    } changes[] = {
        {"a widget's colour", [&] { a->color = {0, 1, 0, 1}; }, false},
        {"a parent's alpha, which fades its children", [&] { b->color.a = 0.5f; }, false},
        {"a panel's alpha", [&] { front->GetComponent<Panel>()->alpha = 0.4f; }, false},
        {"a panel's depth", [&] { back->GetComponent<Panel>()->depth = 20; }, false},
        {"a move", [&] { c->gameObject()->localPosition = {5, 150}; }, false},
        {"an object switched off", [&] { b->gameObject()->SetActive(false); }, true},
        {"and on again", [&] { b->gameObject()->SetActive(true); }, true},
        {"a widget switched off", [&] { a->SetEnabled(false); }, true},
        {"a widget added", [&] { c->gameObject()->AddComponent<Label>("hello", 20); }, true},
        {"a panel added", [&] { c->gameObject()->AddComponent<Panel>()->depth = -5; }, true},
        {"an object destroyed", [&] { Destroy(c->gameObject()); }, true},
        {"an object made", [&] { AddSprite(root, "D", {0, -200}, {30, 30}); }, true},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        const size_t before = ui().plansMade();
        ch.make();
        game.RunFrames(1);
        EXPECT_EQ(ui().lastFrame().commands, FreshWalk().commands);
        EXPECT_EQ(ui().plansMade() > before, ch.newPlan);
    }
}

}  // namespace
}  // namespace hl::test
