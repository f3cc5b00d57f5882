// The animated effects over the frame clock: the opening mask's steps, the drifting
// background's out-and-back moves, the falling leaves' stop, the star grid and the button tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Panel.h"
#include "engine/ui/ReuseGrid.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "game/framework/effects/ButtonEffect.h"
#include "game/framework/effects/CherryBlossomEffectManager.h"
#include "game/framework/vocabulary/ItemCellData.h"
#include "game/framework/effects/MovingBGController.h"
#include "game/framework/effects/MovingStarController.h"
#include "game/framework/effects/ScreenMaskEffect.h"
#include "tests/game/framework/FxFixture.h"

namespace hl {
namespace {

using EffectsTest = test::FxTest;

TEST_F(EffectsTest, MaskShowsAfterItsDelayAndGrowsTenStepsToFullSize) {
    GameObject* root = MakeInactive("Opening");
    auto* mask = root->AddComponent<ScreenMaskEffect>();
    GameObject* panelObj = root->CreateChild("Mask");
    auto* panel = panelObj->AddComponent<Panel>();
    mask->maskPanel = panel;
    // The four numbers are the centre's x and y, then the width and height to reach.
    mask->maskInitVector = {5, 6, 100, 50};
    mask->startScale = 0;
    mask->scaleSpeed = 1;
    mask->delayTime = 0.5f;

    for (int pass = 0; pass < 2; ++pass) {  // switching on again starts from the start size
        root->SetActive(true);
        EXPECT_FALSE(panelObj->activeSelf());
        // Just short of the 0.5 s delay, so the mask must still be hidden.
        game.Advance(0.45);
        EXPECT_FALSE(panelObj->activeSelf());
        std::vector<float> widths, heights;
        // 30 frames are half a second: the 0.05 s left of the delay takes about three, the ten
        // steps ten more, and the rest would reveal any step too many.
        for (int frame = 0; frame < 30; ++frame) {
            game.RunFrames(1);  // 1/60 s: more than one 0.01 s wait, so one step a frame
            // Only a changed width is noted, so the list holds one entry per step. The test for an
            // empty list has to come first, because back() needs an element.
            if (panel->clipping && (widths.empty() || panel->clipSize.x != widths.back())) {
                widths.push_back(panel->clipSize.x);
                heights.push_back(panel->clipSize.y);
            }
        }
        EXPECT_TRUE(panelObj->activeSelf());
        ASSERT_EQ(widths.size(), 10u) << "pass " << pass;
        EXPECT_FLOAT_EQ(widths.front(), 10);  // first written after the first growth
        EXPECT_FLOAT_EQ(widths.back(), 100);
        EXPECT_FLOAT_EQ(heights.back(), 100);  // both sides grow until both are wide enough
        EXPECT_EQ(panel->clipCenter, (Vec2{5, 6}));
        root->SetActive(false);
        // The panel keeps its last size of 100. With clipping still on, the second pass would note
        // that old size as its first step.
        panel->clipping = false;
    }
}

TEST_F(EffectsTest, MaskOvershootsByLessThanOneStep) {
    GameObject* root = MakeInactive("Opening");
    auto* mask = root->AddComponent<ScreenMaskEffect>();
    auto* panel = root->CreateChild("Mask")->AddComponent<Panel>();
    mask->maskPanel = panel;
    mask->maskInitVector = {0, 0, 45, 30};
    mask->startScale = 3;
    mask->scaleSpeed = 2;  // 20 per step: 23, 43, 63
    root->SetActive(true);
    game.Advance(1);
    // The width needs 45 and 43 falls short, so one more step of 20 is taken and the mask ends 18
    // too wide. The height passed its 30 at 43 already but keeps growing with the width.
    EXPECT_FLOAT_EQ(panel->clipSize.x, 63);
    EXPECT_FLOAT_EQ(panel->clipSize.y, 63);
}

class DriftTest : public EffectsTest {
protected:
    DriftTest() {
        root = MakeInactive("Title");
        bg = root->CreateChild("BG");
        tween = bg->AddComponent<TweenPosition>();
        // Switched off so that the tween stands still until the controller starts it with a target
        // of its own.
        tween->SetEnabled(false);
        controller = root->AddComponent<MovingBGController>();
        controller->bgTweenPosition = tween;
        controller->bgTransform = bg;
        // The finished notice is what drives the controller: each end of a move calls OnEndBGPos,
        // which sets up the next one. Without it the background would stop after the first move.
        tween->onFinishedNotices.push_back({root, "OnEndBGPos"});  // bound in the template
    }
    Vec2 Pos() const { return bg->localPosition; }

    GameObject* root = nullptr;
    GameObject* bg = nullptr;
    TweenPosition* tween = nullptr;
    MovingBGController* controller = nullptr;
};

TEST_F(DriftTest, MovesOutInTheEntrysTimeThenBackInTheSameTime) {
    // An entry is the target's x and y followed by the seconds the move takes.
    controller->bgPosArr = {{30, 10, 2}};
    const double start = game.engine().frame().time;
    root->SetActive(true);
    EXPECT_TRUE(tween->IsRunning());
    EXPECT_EQ(tween->to, (Vec2{30, 10}));
    game.Advance(1);
    // Halfway through the 2 s move. The background covers 0.25 in x per frame, so the tolerance of
    // 0.5 allows two frames.
    EXPECT_NEAR(Pos().x, 15, 0.5);
    EXPECT_NEAR(Pos().y, 5, 0.2);
    // The moments the direction turns, with where the background stood then.
    struct Turn {
        double at;
        Vec2 pos, to;
    };
    std::vector<Turn> turns;
    Vec2 lastTo = tween->to;
    // The time limit ends the loop if the controller never turns, and the size check below then
    // reports it.
    while (turns.size() < 2 && game.engine().frame().time - start < 10) {
        game.RunFrames(1);
        if (tween->to == lastTo) continue;
        lastTo = tween->to;
        // The position is taken in the very frame the target changes, so it shows where the
        // finished move really ended.
        turns.push_back({game.engine().frame().time - start, Pos(), lastTo});
    }
    ASSERT_EQ(turns.size(), 2u);
    const double frame = 1.0 / 60;
    EXPECT_NEAR(turns[0].at, 2, 2 * frame);
    EXPECT_EQ(turns[0].pos, (Vec2{30, 10}));
    EXPECT_EQ(turns[0].to, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(tween->duration, 2);
    // The margin grows from two frames to three, since a move ends on a whole frame and each turn
    // can add a little delay.
    EXPECT_NEAR(turns[1].at, 4, 3 * frame);
    EXPECT_EQ(turns[1].pos, (Vec2{0, 0}));
    EXPECT_EQ(turns[1].to, (Vec2{30, 10}));  // picked again
}

TEST_F(DriftTest, EveryOutwardMoveStartsAtTheOriginAndEndsAtAnEntry) {
    controller->bgPosArr = {{30, 10, 1}, {-20, 40, 0.5f}, {5, -5, 0.25f}};
    root->SetActive(true);
    int outward = 0, back = 0;
    // Neither the origin nor an entry, so the first target seen counts as a change.
    Vec2 lastTo{-1, -1};
    for (int frame = 0; frame < 60 * 20; ++frame) {
        game.RunFrames(1);
        if (tween->to == lastTo) continue;
        lastTo = tween->to;
        // A way back is recognised by its target alone, which works only as long as no entry lies
        // at the origin.
        if (lastTo == Vec2{0, 0}) {
            ++back;
            EXPECT_FLOAT_EQ(tween->duration, controller->lastDuration);
        } else {
            ++outward;
            EXPECT_EQ(tween->from, (Vec2{0, 0}));
            bool isEntry = false;
            // Comparing the duration exactly is fine here: 1, 0.5 and 0.25 have exact float
            // values.
            for (auto& e : controller->bgPosArr) isEntry |= (Vec2{e[0], e[1]} == lastTo && e[2] == tween->duration);
            EXPECT_TRUE(isEntry);
        }
    }
    // Even if the slowest entry came up every time, a round trip of 2 s would fit about ten times
    // into these 20 s. More than eight therefore holds whatever is picked.
    EXPECT_GT(outward, 8);
    // Outward and return moves alternate, so the counts differ by one at most, when the run ends
    // on the way.
    EXPECT_NEAR(back, outward, 1);
}

TEST_F(EffectsTest, LeavesStopAtTheEndOfTheirPassAndHide) {
    GameObject* root = MakeInactive("Leaves");
    auto* manager = root->AddComponent<CherryBlossomEffectManager>();
    std::vector<GameObject*> leaves;
    for (int i = 0; i < 2; ++i) {
        GameObject* leaf = root->CreateChild("Leaf" + std::to_string(i));
        auto* t = leaf->AddComponent<TweenPosition>();
        t->to = {0, -100};
        t->duration = 1;
        // A looping tween sends its notice after every pass, so OnFinish also arrives before a
        // stop is asked for and must then leave the leaves alone.
        t->style = TweenStyle::Loop;
        t->onFinishedNotices.push_back({root, "OnFinish"});
        manager->leavesTweener.emplace_back(t);
        leaves.push_back(leaf);
    }
    root->SetActive(true);
    // By now two passes have ended and the third is half done. It ends at 3 s, so the leaves must
    // still show at 2.95 s and be gone at 3.05 s.
    game.Advance(2.5);
    EXPECT_TRUE(leaves[0]->activeSelf() && leaves[1]->activeSelf());
    root->SendMessage("DoLeavesTweenStop");
    game.Advance(0.45);
    EXPECT_TRUE(leaves[0]->activeSelf() && leaves[1]->activeSelf());
    game.Advance(0.1);
    EXPECT_FALSE(leaves[0]->activeSelf());
    EXPECT_FALSE(leaves[1]->activeSelf());
}

// A cell object that shows what its record says.
class StarCell : public ComponentT<StarCell>, public IReuseCell {
public:
    std::string shown;
    // The cast is unchecked, so this cell may only sit in a grid whose records are ItemCellData.
    void UpdateData(const IReuseCellData& data) override {
        shown = static_cast<const ItemCellData&>(data).ImgName;
    }
};

TEST_F(EffectsTest, StarsFillTheGridWithOneRefresh) {
    GameObject* root = MakeInactive("Stars");
    auto* stars = root->AddComponent<MovingStarController>();
    stars->count = 3;
    GameObject* gridObj = root->CreateChild("Grid");
    auto* grid = gridObj->AddComponent<ReuseGrid>();
    std::vector<StarCell*> cells;
    // Five cells for three records: the two left over must be hidden by the grid.
    for (int i = 0; i < 5; ++i) cells.push_back(gridObj->CreateChild("Cell" + std::to_string(i))->AddComponent<StarCell>());
    root->SetActive(true);
    // The test never hands the grid over; the controller has found it among its children by the
    // time it is switched on.
    EXPECT_EQ(stars->Grid(), grid);
    game.RunFrames(1);
    ASSERT_EQ(grid->ItemCount(), 3u);
    // All three records go in before the grid is refreshed. A refresh for each record would give 3
    // here.
    EXPECT_EQ(grid->refreshCount(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->Item(static_cast<size_t>(i))->Index(), i);
        EXPECT_EQ(cells[static_cast<size_t>(i)]->shown, "name:" + std::to_string(i));
        EXPECT_TRUE(cells[static_cast<size_t>(i)]->gameObject()->activeSelf());
    }
    EXPECT_FALSE(cells[3]->gameObject()->activeSelf());
    EXPECT_FALSE(cells[4]->gameObject()->activeSelf());
}

TEST_F(EffectsTest, ButtonTweenRestartsEachTimeItIsSwitchedOn) {
    GameObject* button = MakeInactive("Button");
    auto* tween = button->AddComponent<TweenScale>();
    tween->from = {1, 1};
    tween->to = {2, 2};
    tween->duration = 0.5f;
    tween->SetEnabled(false);
    button->AddComponent<ButtonEffect>()->buttonTweener = tween;
    for (int pass = 0; pass < 2; ++pass) {
        button->SetActive(true);
        EXPECT_TRUE(tween->IsRunning());
        // On the second pass the button still has scale 2 from the first, so reading 1 straight
        // after switching on proves that the tween was rewound and applied at once.
        EXPECT_FLOAT_EQ(button->localScale.x, 1);
        game.Advance(1);
        EXPECT_FLOAT_EQ(button->localScale.x, 2);
        EXPECT_FALSE(tween->IsRunning());
        button->SetActive(false);
    }
}

}  // namespace
}  // namespace hl
