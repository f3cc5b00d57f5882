// Taps meet only what the player could have seen: a box that closes under a burst of taps
// passes none of them to what it uncovers, a box that comes up under the pointer takes none of
// the taps already on their way, and a deliberate tap after a rest goes through. Pointer events
// at real points, the press and the release in frames of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// What a popup or a layer is to the taps.
class TestBox : public ComponentT<TestBox>, public ITapBox {};

// Under: a button on the screen. Box: a popup-like panel above it, a full-screen backdrop that
// catches taps, Yes over Under (it closes the box) and No elsewhere.
class TapBurst : public UiTest {
protected:
    TapBurst() {
        under = AddTapArea(AddPanel(root, "Screen", 1), "Under", {0, 0}, {240, 100});
        under->AddComponent<Button>()->onClick = [this] {
            ++underClicks;
            if (underOpensBox) box->SetActive(true);
        };
        box = AddPanel(root, "Box", 10);
        box->AddComponent<TestBox>();
        AddTapArea(box, "Backdrop", {0, 0}, {720, 1280});
        yes = AddTapArea(box, "Yes", {0, 0}, {240, 84});
        yes->AddComponent<Button>()->onClick = [this] {
            ++yesClicks;
            box->SetActive(false);
        };
        no = AddTapArea(box, "No", {200, -300}, {240, 84});
        no->AddComponent<Button>()->onClick = [this] { ++noClicks; };
        box->SetActive(false);
        game.RunFrames(1);
    }
    // Frames of game time.
    void Wait(double seconds) { game.Advance(seconds, kFrame); }
    void ShowBox() {
        box->SetActive(true);
        Wait(1);  // it has stood there long enough to be seen
    }

    GameObject* under = nullptr;
    GameObject* box = nullptr;
    GameObject* yes = nullptr;
    GameObject* no = nullptr;
    int underClicks = 0, yesClicks = 0, noClicks = 0;
    bool underOpensBox = false;
};

TEST_F(TapBurst, WhatAClosingBoxUncoversTakesNoTapUntilTheBoxHasGone) {
    struct Case {
        const char* what;
        int clicks;
        double gap;
        int fewest, most;  // clicks Under heard
    };
    const std::vector<Case> cases = {
        {"a triple click 60 ms apart", 3, 0.06, 0, 0},
        {"a double click", 2, 0.1, 0, 0},
        // Hammering on: the clicks within kSettle of the closing reach nothing, the rest the
        // button that has stood there since.
        {"twelve clicks 100 ms apart", 12, 0.1, 7, 8},
        {"a second tap after a rest", 2, UISystem::kSettle + 0.1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        underClicks = yesClicks = 0;
        ShowBox();
        game.ClickBurst({0, 0}, c.clicks, c.gap);
        EXPECT_EQ(yesClicks, 1);
        EXPECT_GE(underClicks, c.fewest);
        EXPECT_LE(underClicks, c.most);
        Wait(1);
    }
}

TEST_F(TapBurst, ABoxThatOpensUnderThePointerTakesNoneOfTheBurst) {
    underOpensBox = true;
    game.ClickBurst({0, 0}, 3, 0.06);
    EXPECT_EQ(underClicks, 1);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(yesClicks, 0) << "its Yes came up under the pointer";
    // However long the hammering goes on.
    game.ClickBurst({0, 0}, 20, 0.1);
    EXPECT_EQ(yesClicks, 0);
    // Looked at, it takes a tap.
    Wait(UISystem::kBurstGap + 0.1);
    game.Click({0, 0});
    EXPECT_EQ(yesClicks, 1);
}

TEST_F(TapBurst, ABoxThatCameUpAMomentBeforeASlowTapTakesItOnlyOnceSeen) {
    game.Click({0, 0});
    EXPECT_EQ(underClicks, 1);
    // A tap every 1.2 s, slower than a burst, and the box comes up 0.2 s before the next one.
    Wait(1.0);
    box->SetActive(true);
    Wait(0.2);
    game.Click({0, 0});
    EXPECT_EQ(yesClicks, 0);
    EXPECT_EQ(underClicks, 1);
    Wait(1.2);
    game.Click({0, 0});
    EXPECT_EQ(yesClicks, 1);
}

TEST_F(TapBurst, APanelThatIsNoBoxUncoversNothingToADoubleClickEither) {
    // A panel over the button that is no popup (a result shown over the draw buttons).
    box->GetComponent<TestBox>()->SetEnabled(false);
    ShowBox();
    game.ClickBurst({0, 0}, 2, 0.1);
    EXPECT_EQ(yesClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(TapBurst, APageObjectThatComesUpUnderTheTapsTakesThemOnceItHasStood) {
    // Tapping through pages: the next page's own tap area comes up over the button.
    int pageTaps = 0;
    GameObject* page = AddTapArea(AddPanel(root, "Page", 5), "PageObject", {0, 0}, {720, 400});
    page->AddComponent<Button>()->onClick = [&] { ++pageTaps; };
    page->SetActive(false);
    game.RunFrames(1);
    under->GetComponent<Button>()->onClick = [&] {
        ++underClicks;
        page->SetActive(true);
    };
    game.ClickBurst({0, 0}, 12, 0.1);
    EXPECT_EQ(underClicks, 1);
    // A tap every 0.13 s: the ones within kSettle of its coming are held, the rest reach it.
    EXPECT_GE(pageTaps, 6);
    EXPECT_LE(pageTaps, 8);
}

TEST_F(TapBurst, TapsOnWhatStaysAndTapsElsewhereGoThrough) {
    // A next-page button tapped as fast as a player can.
    game.ClickBurst({0, 0}, 10, 0.06);
    EXPECT_EQ(underClicks, 10);
    // Taps a few units apart, back and forth, on what has stood there all along.
    GameObject* beside = AddTapArea(root->Find("Screen"), "Beside", {0, 90}, {240, 60});
    int besideClicks = 0;
    beside->AddComponent<Button>()->onClick = [&] { ++besideClicks; };
    Wait(1);
    for (Vec2 at : {Vec2{0, 40}, Vec2{0, 70}, Vec2{0, 40}}) {
        game.Click(at);
        Wait(0.1);
    }
    EXPECT_EQ(besideClicks, 1);
    EXPECT_EQ(underClicks, 12);
    // The box opens from the button; its No, away from the pointer, takes a tap at once.
    underOpensBox = true;
    Wait(1);
    game.Click({0, 0});
    Wait(0.05);
    game.Click({200, -300});
    EXPECT_EQ(noClicks, 1);
}

TEST_F(TapBurst, ABoxThatHasStoodTakesATapAFewUnitsOffTheLastOne) {
    // Closing one box brings the next, its close button a little higher than the last one's:
    // the point of the last tap lies on its backdrop.
    GameObject* next = AddPanel(root, "Next", 11);
    next->AddComponent<TestBox>();
    AddTapArea(next, "Backdrop", {0, 0}, {720, 1280});
    int closes = 0;
    AddTapArea(next, "Close", {0, 60}, {64, 64})->AddComponent<Button>()->onClick = [&] { ++closes; };
    next->SetActive(false);
    ShowBox();
    game.Click({0, 0});
    next->SetActive(true);
    Wait(1.2);
    game.Click({0, 40});
    EXPECT_EQ(closes, 1);
}

TEST_F(TapBurst, TwoTapsInOneFrameReachOnlyWhatTheFirstFound) {
    ShowBox();
    Input& in = game.engine().input();
    for (int tap = 0; tap < 2; ++tap) {
        in.PushPointer({PointerEvent::Type::Down, {0, 0}});
        in.PushPointer({PointerEvent::Type::Up, {0, 0}});
    }
    game.RunFrames(1, kFrame);
    EXPECT_EQ(yesClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(TapBurst, ATapThatWaitedInTheQueueMeetsTheScreenOfItsTime) {
    // Pressed 0.1 s after the box closed, though the frame that takes it comes later.
    ShowBox();
    game.Click({0, 0});
    const double closedAt = game.engine().frame().time;
    Wait(0.8);
    Input& in = game.engine().input();
    in.PushPointer({PointerEvent::Type::Down, {0, 0}, closedAt + 0.1});
    in.PushPointer({PointerEvent::Type::Up, {0, 0}, closedAt + 0.15});
    game.RunFrames(1, kFrame);
    EXPECT_EQ(underClicks, 0);
}

}  // namespace
}  // namespace hl::test
