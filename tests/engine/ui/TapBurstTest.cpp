// Taps meet only what the player could have seen, and what the player plainly saw answers: a
// box that closes under a burst of taps passes none of them to what it uncovers, a box that
// comes up (or moves) under the pointer takes none of the taps already on their way, and a tap
// after a look goes through, however soon after the last one. The back key likewise: one
// pressed right after the one that closed a box reaches nothing behind it. Pointer events at
// real points, the press and the release in frames of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

constexpr double kFrame = 1.0 / 60;
// Where a box waits before it is brought to its place.
constexpr Vec2 kAside{800, 0};

// What a popup or a layer is to the taps.
class TestBox : public ComponentT<TestBox>, public ITapBox {};

// Moves its object to the origin at a steady pace, a step each frame.
class Slide : public ComponentT<Slide> {
public:
    float seconds = 0.3f;

protected:
    void Update() override {
        Vec2& at = gameObject()->localPosition;
        const float step = kAside.x / seconds * Engine::Current().frame().deltaTime;
        at.x = at.x > step ? at.x - step : 0;
    }
};

// Under: a button on the screen. Boxes: popup-like panels above it, each a full-screen
// backdrop that catches taps, Yes over Under (it closes the box and opens the next one) and No
// elsewhere.
class TapBurst : public UiTest {
protected:
    static constexpr int kBoxes = 3;
    TapBurst() {
        under = AddTapArea(AddPanel(root, "Screen", 1), "Under", {0, 0}, {240, 100});
        under->AddComponent<Button>()->onClick = [this] {
            ++underClicks;
            if (underOpensBox) boxes[0]->SetActive(true);
        };
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = AddPanel(root, "Box" + std::to_string(i), 10 + i);
            box->AddComponent<TestBox>();
            AddSprite(box, "Picture", {0, 0}, {600, 400});
            AddTapArea(box, "Backdrop", {0, 0}, {720, 1280});
            AddTapArea(box, "Yes", {0, 0}, {240, 84})->AddComponent<Button>()->onClick = [this, i] {
                ++yesClicks;
                boxes[i]->SetActive(false);
                if (i + 1 < kBoxes && chain) boxes[i + 1]->SetActive(true);
            };
            AddTapArea(box, "No", {200, -300}, {240, 84})->AddComponent<Button>()->onClick = [this] { ++noClicks; };
            box->SetActive(false);
            boxes.push_back(box);
        }
        game.RunFrames(1);
    }
    // Frames of game time.
    void Wait(double seconds) { game.Advance(seconds, kFrame); }
    void ShowBox() {
        boxes[0]->SetActive(true);
        Wait(1);  // it has stood there long enough to be seen
    }
    // The first box, live aside, comes to its place frame by frame over a time.
    void SlideBoxIn(double seconds) {
        GameObject* box = boxes[0];
        box->localPosition = kAside;
        box->SetActive(true);
        box->AddComponent<Slide>()->seconds = static_cast<float>(seconds);
        Wait(seconds + kFrame);
        ASSERT_EQ(box->localPosition.x, 0) << "it has come to its place";
    }

    GameObject* under = nullptr;
    std::vector<GameObject*> boxes;
    int underClicks = 0, yesClicks = 0, noClicks = 0;
    bool underOpensBox = false;
    bool chain = false;  // each box's Yes opens the next box at the same place
};

TEST_F(TapBurst, TheTapRule) {
    enum class Do { ShowBox, OpenBox, Click, Burst, Wait, SlideBox };
    struct Act {
        Do what;
        double n = 0, gap = 0;  // clicks and their gap; seconds
    };
    struct Case {
        const char* what;
        bool opens = false;  // Under's click opens the first box
        bool chain = false;
        bool noBox = false;  // the boxes are panels that are no box
        std::vector<Act> acts;
        int fewest, most;  // clicks Under heard
        int yes;
    };
    const double rest = UISystem::kBurstGap + 0.1;
    const std::vector<Case> cases = {
        // What a closing box uncovers takes no tap until the box has gone.
        {"a triple click 60 ms apart on a box", false, false, false, {{Do::ShowBox}, {Do::Burst, 3, 0.06}}, 0, 0, 1},
        {"a double click on a box", false, false, false, {{Do::ShowBox}, {Do::Burst, 2, 0.1}}, 0, 0, 1},
        // Hammering on: the clicks within kSettle of the closing reach nothing, the rest the
        // button that has stood there since.
        {"twelve clicks 100 ms apart on a box", false, false, false, {{Do::ShowBox}, {Do::Burst, 12, 0.1}}, 7, 8, 1},
        {"a second tap after a rest", false, false, false, {{Do::ShowBox}, {Do::Burst, 2, UISystem::kSettle + 0.1}}, 1, 1, 1},
        {"a panel that is no box, double clicked", false, false, true, {{Do::ShowBox}, {Do::Burst, 2, 0.1}}, 0, 0, 1},
        {"a button tapped as fast as a player can", false, false, false, {{Do::Burst, 10, 0.06}}, 10, 10, 0},
        // A box that opens under the pointer takes none of the burst, however long it goes on.
        {"a box opened by a triple click, hammered on", true, false, false, {{Do::Burst, 3, 0.06}, {Do::Burst, 20, 0.1}}, 1, 1, 0},
        {"a box opened by a triple click, tapped after a look", true, false, false,
         {{Do::Burst, 3, 0.06}, {Do::Burst, 20, 0.1}, {Do::Wait, rest}, {Do::Click}}, 1, 1, 1},
        {"a box opened under taps every 0.3 s takes none, and a tap after a 0.6 s rest", true, false, false,
         {{Do::Burst, 10, 0.3}, {Do::Wait, 0.6}, {Do::Click}}, 1, 1, 1},
        {"a box opened by a double click, then a tap 0.9 s later", true, false, false,
         {{Do::Burst, 2, 0.1}, {Do::Wait, 0.9}, {Do::Click}}, 1, 1, 1},
        // A box up a moment before a slow tap takes it only once seen.
        {"a box up 0.2 s before a slow tap", false, false, false, {{Do::Click}, {Do::Wait, 1.0}, {Do::OpenBox}, {Do::Wait, 0.2}, {Do::Click}}, 1, 1, 0},
        {"a box up 0.2 s before a slow tap, then the next", false, false, false,
         {{Do::Click}, {Do::Wait, 1.0}, {Do::OpenBox}, {Do::Wait, 0.2}, {Do::Click}, {Do::Wait, 1.2}, {Do::Click}}, 1, 1, 1},
        // Boxes one after another at one place, each read and then tapped.
        {"three boxes in a row, each read 0.7 s", false, true, false,
         {{Do::ShowBox}, {Do::Click}, {Do::Wait, 0.7}, {Do::Click}, {Do::Wait, 0.7}, {Do::Click}}, 0, 0, 3},
        {"three boxes in a row, each read 0.9 s", false, true, false,
         {{Do::ShowBox}, {Do::Click}, {Do::Wait, 0.9}, {Do::Click}, {Do::Wait, 0.9}, {Do::Click}}, 0, 0, 3},
        // A box brought under the pointer counts from when it came there.
        {"a box slid there frame by frame takes no tap 0.1 s after it came, and one once seen", false, false, false,
         {{Do::Click}, {Do::Wait, 1.0}, {Do::SlideBox, 0, 0.3}, {Do::Wait, 0.1}, {Do::Click}, {Do::Wait, 0.6}, {Do::Click}}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        underClicks = yesClicks = 0;
        underOpensBox = c.opens;
        chain = c.chain;
        for (GameObject* box : boxes) {
            box->SetActive(false);
            box->localPosition = {0, 0};
            if (auto* slide = box->GetComponent<Slide>()) Destroy(slide);
            box->GetComponent<TestBox>()->SetEnabled(!c.noBox);
        }
        Wait(UISystem::kWatchSeconds + 0.1);  // no tap before the case's own
        for (const Act& a : c.acts) {
            switch (a.what) {
            case Do::ShowBox: ShowBox(); break;
            case Do::OpenBox: boxes[0]->SetActive(true); break;
            case Do::Click: game.Click({0, 0}); break;
            case Do::Burst: game.ClickBurst({0, 0}, static_cast<int>(a.n), a.gap); break;
            case Do::Wait: Wait(a.n); break;
            case Do::SlideBox: SlideBoxIn(a.gap); break;
            }
        }
        EXPECT_GE(underClicks, c.fewest);
        EXPECT_LE(underClicks, c.most);
        EXPECT_EQ(yesClicks, c.yes);
    }
}

TEST_F(TapBurst, TheBackKeyActsOnlyOnWhatThePlayerSaw) {
    // Escape closes the front box, else it acts on what lies behind (a scene's back step).
    struct BackKey : ComponentT<BackKey> {
        std::vector<GameObject*>* boxes = nullptr;
        int closes = 0, behind = 0;
        void Update() override {
            if (!Engine::Current().input().BackKeyReleased()) return;
            for (auto it = boxes->rbegin(); it != boxes->rend(); ++it)
                if ((*it)->activeSelf()) {
                    (*it)->SetActive(false);
                    ++closes;
                    return;
                }
            ++behind;
        }
    };
    auto* back = root->AddComponent<BackKey>();
    back->boxes = &boxes;
    enum class Do { Box, Back, Wait, PlatformBoxClosed, CloseBox };
    struct Act {
        Do what;
        double seconds = 0;
    };
    struct Case {
        const char* what;
        std::vector<Act> acts;
        int closes, behind;
    };
    const std::vector<Case> cases = {
        {"Escape twice 150 ms apart on a box", {{Do::Box}, {Do::Back}, {Do::Wait, 0.15}, {Do::Back}}, 1, 0},
        {"three Escapes 150 ms apart on a box", {{Do::Box}, {Do::Back}, {Do::Wait, 0.15}, {Do::Back}, {Do::Wait, 0.15}, {Do::Back}}, 1, 0},
        {"two boxes, Escape twice 150 ms apart", {{Do::Box}, {Do::Box}, {Do::Back}, {Do::Wait, 0.15}, {Do::Back}}, 1, 0},
        {"a second Escape after a look", {{Do::Box}, {Do::Back}, {Do::Wait, UISystem::kSettle}, {Do::Back}}, 1, 1},
        {"Escapes with no box up", {{Do::Back}, {Do::Wait, 0.15}, {Do::Back}}, 0, 2},
        {"Escape right after a box closed by a tap", {{Do::Box}, {Do::CloseBox}, {Do::Back}}, 0, 1},
        {"Escape right after one that closed a platform's box", {{Do::PlatformBoxClosed}, {Do::Wait, 0.15}, {Do::Back}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        back->closes = back->behind = 0;
        for (GameObject* box : boxes) box->SetActive(false);
        Wait(1);
        int shown = 0;
        for (const Act& a : c.acts) {
            switch (a.what) {
            case Do::Box:
                boxes[static_cast<size_t>(shown++)]->SetActive(true);
                Wait(1);
                break;
            case Do::CloseBox:
                boxes[static_cast<size_t>(--shown)]->SetActive(false);
                game.RunFrames(1, kFrame);
                break;
            case Do::Back:
                game.engine().input().PushBackKey();
                game.RunFrames(1, kFrame);
                break;
            case Do::Wait: Wait(a.seconds); break;
            case Do::PlatformBoxClosed: ui().NoteBackKeyClosedBox(); break;
            }
        }
        EXPECT_EQ(back->closes, c.closes);
        EXPECT_EQ(back->behind, c.behind);
    }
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
    EXPECT_EQ(underClicks, 2);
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
    GameObject* next = AddPanel(root, "Next", 20);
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
