// Taps: hit test by panel depth and tree order, switched-off tap areas, clipped panels, and
// taps by path through the harness.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

class HitTestTest : public UiTest {};

TEST_F(HitTestTest, TopPanelByDepthWinsWhateverTheTreeOrder) {
    GameObject* high = AddPanel(root, "High", 20);
    GameObject* low = AddPanel(root, "Low", 10);  // later in the tree, lower in depth
    GameObject* a = AddTapArea(high, "A", {0, 0}, {100, 100});
    GameObject* b = AddTapArea(low, "B", {0, 0}, {100, 100});
    GameObject* c = AddTapArea(low, "C", {200, 0}, {100, 100});
    game.RunFrames(1);

    EXPECT_EQ(ui().HitTest({0, 0}), a);
    EXPECT_EQ(ui().HitTest({200, 0}), c);
    EXPECT_EQ(ui().HitTest({-300, 0}), nullptr);
    low->GetComponent<Panel>()->depth = 30;
    EXPECT_EQ(ui().HitTest({0, 0}), b);
    // Same depth: the later one in the tree is drawn on top and takes the tap.
    low->GetComponent<Panel>()->depth = 20;
    EXPECT_EQ(ui().HitTest({0, 0}), b);
}

TEST_F(HitTestTest, SwitchedOffTapAreaIsNotThere) {
    GameObject* below = AddTapArea(AddPanel(root, "Below", 1), "Below", {0, 0}, {100, 100});
    GameObject* above = AddTapArea(AddPanel(root, "Above", 2), "Above", {0, 0}, {100, 100});
    GameObject* alone = AddTapArea(AddPanel(root, "Alone", 2), "Alone", {300, 0}, {50, 50});
    game.RunFrames(1);
    above->GetComponent<Collider>()->SetEnabled(false);
    alone->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(ui().HitTest({0, 0}), below);
    EXPECT_EQ(ui().HitTest({300, 0}), nullptr);
    // A hidden object's tap area is gone too.
    below->SetActive(false);
    EXPECT_EQ(ui().HitTest({0, 0}), nullptr);
}

TEST_F(HitTestTest, ClippedPanelTakesTapsOnlyInsideItsClip) {
    GameObject* view = AddPanel(root, "View", 5);
    view->GetComponent<Panel>()->SetClipRange(0, 0, 200, 200);
    GameObject* inner = AddPanel(view, "Inner", 6);  // nested: clipped by the outer range too
    GameObject* wide = AddTapArea(inner, "Wide", {0, 0}, {600, 100});
    GameObject* under = AddTapArea(AddPanel(root, "Under", 0), "Under", {0, 0}, {720, 1280});
    game.RunFrames(1);
    EXPECT_EQ(ui().HitTest({90, 0}), wide);
    EXPECT_EQ(ui().HitTest({250, 0}), under);  // outside the clip the tap falls through
}

TEST_F(HitTestTest, TapByPathGoesThroughTheSameHitTest) {
    GameObject* btnObj = AddTapArea(AddPanel(root, "Popup", 10), "Ok", {100, -50}, {120, 60});
    int clicks = 0;
    btnObj->AddComponent<Button>()->onClick = [&] { ++clicks; };
    GameObject* cover = AddTapArea(AddPanel(root, "Cover", 20), "Cover", {0, 0}, {720, 1280});
    game.RunFrames(1);

    EXPECT_TRUE(game.Tap("Root/Popup/Ok"));
    EXPECT_EQ(clicks, 0) << "a cover above the button takes the tap";
    cover->SetActive(false);
    EXPECT_TRUE(game.Tap("Root/Popup/Ok"));
    EXPECT_EQ(clicks, 1);
    btnObj->GetComponent<Button>()->SetIsEnabled(false);
    EXPECT_TRUE(game.Tap("Root/Popup/Ok"));
    EXPECT_EQ(clicks, 1) << "a disabled button takes no taps";
}

struct Receiver : ComponentT<Receiver> {
    Receiver() {
        RegisterMethod("OnOk", &Receiver::OnOk);
        RegisterMethod("OnPick", &Receiver::OnPick);
    }
    void OnOk() { ++oks; }
    void OnPick(int i) { picked = i; }
    int oks = 0;
    int picked = -1;
};

TEST_F(HitTestTest, ButtonCallsMethodByNameAndReleaseElsewhereIsNoClick) {
    GameObject* target = root->CreateChild("Target");
    auto* recv = target->AddComponent<Receiver>();
    GameObject* a = AddTapArea(root, "A", {0, 0}, {100, 100});
    a->AddComponent<Button>()->BindMethod(target, "OnOk");
    GameObject* b = AddTapArea(root, "B", {0, 300}, {100, 100});
    b->AddComponent<Button>()->BindMethod(target, "OnPick", 3);
    game.RunFrames(1);

    game.Tap("A");
    game.Tap("B");
    EXPECT_EQ(recv->oks, 1);
    EXPECT_EQ(recv->picked, 3);

    // Pressed on A, released outside it: no click.
    game.engine().input().PushPointer({PointerEvent::Type::Down, {0, 0}});
    game.RunFrames(1);
    game.engine().input().PushPointer({PointerEvent::Type::Up, {0, 200}});
    game.RunFrames(1);
    EXPECT_EQ(recv->oks, 1);
}

}  // namespace
}  // namespace hl::test
