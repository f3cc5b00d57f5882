// The draw list is walked from a plan of the live tree kept while the tree holds still: a
// still screen looks no component up again, and every change to what is live, or to what a
// live widget shows, reaches the list as a fresh walk would give it.
#include <gtest/gtest.h>

#include <functional>

#include "app/FramePacing.h"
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

TEST_F(DrawWalkTest, StillFramesCountUntilAnythingDrawnChangesOrThePlayerActs) {
    Sprite* a = AddSprite(root, "A", {-100, 0}, {50, 50});
    Label* text = a->gameObject()->AddComponent<Label>("one", 20);
    game.RunFrames(kFramesBeforeStill + 1);
    EXPECT_GE(ui().stillFrames(), kFramesBeforeStill);
    EXPECT_EQ(FrameLength(ui().stillFrames()), kStillFrame) << "a still screen waits the long frame";

    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a widget's colour", [&] { a->color = {0, 1, 0, 1}; }},
        {"a move", [&] { a->gameObject()->localPosition = {5, 150}; }},
        {"a label's text", [&] { text->SetText("two"); }},
        {"an object switched off", [&] { a->gameObject()->SetActive(false); }},
        {"a tap on nothing", [&] { game.engine().input().PushPointer({PointerEvent::Type::Down, {300, -600}}); }},
        {"a key", [&] { game.engine().input().PushKeyDown('x'); }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        game.RunFrames(kFramesBeforeStill + 1);
        ASSERT_EQ(FrameLength(ui().stillFrames()), kStillFrame);
        ch.make();
        game.RunFrames(1);
        EXPECT_EQ(ui().stillFrames(), 0u);
        EXPECT_EQ(FrameLength(ui().stillFrames()), kMovingFrame) << "moving again at full rate at once";
        game.RunFrames(1);
        EXPECT_EQ(ui().stillFrames(), 1u) << "the frame after the change drew the same";
    }
}

}  // namespace
}  // namespace hl::test
