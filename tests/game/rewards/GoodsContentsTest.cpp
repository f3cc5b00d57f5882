// The top bar's currency counter: totals, the sign of the change it flashes, the flash hidden
// when the bar shows again, and the flash replayed from its start by a quick second change.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/rewards/GoodsContents.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace hl::test {
namespace {

using eGoodsType = CommonDefine::eGoodsType;

// Works on the real top bar: changes go in through the goods manager, and the tests read the
// counter's labels and the flash that belongs to each goods type.
class CounterTest : public RewardsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RewardsTest::SetUp());
        // The manager holds the counter under a more general type; the cast gives null if it is
        // some other object, and the check below then stops the test.
        counter = dynamic_cast<GoodsContents*>(root()->goodsManager->m_GoodsContentsArr.get());
        ASSERT_NE(counter, nullptr);
        root()->topBarManager->SetTopBarGroup(true, true);
        game().RunFrames(1);
    }
    // The goods type is the index into the effects, so their order must match the enum; at()
    // throws for a type without an effect.
    ChangeGoodsContents& Effect(eGoodsType type) { return *counter->effectObjs.at(static_cast<size_t>(type)); }
    bool Shown(eGoodsType type) { return Effect(type).gameObject()->activeSelf(); }
    GoodsContents* counter = nullptr;
};

// The cases run one after another on the same stock. From 60, a change of -300 leaves 0, not -240,
// yet the flash still shows the whole -300. Zero gets no sign, and the last gain of 1250 starts
// from 0 again.
TEST_F(CounterTest, TheFlashCarriesThePlusSignOfAGainOnly) {
    struct Case {
        const char* change;
        const char* shown;
        const char* total;
    };
    for (const Case& c : {Case{"60", "+60", "60"}, Case{"-300", "-300", "0"}, Case{"0", "0", "0"}, Case{"1250", "+1250", "1250"}}) {
        root()->goodsManager->SetGoodsValue(eGoodsType::Gold, c.change);
        EXPECT_EQ(Effect(eGoodsType::Gold).changeValueLabel->text(), c.shown) << c.change;
        EXPECT_EQ(counter->goldLabel->text(), c.total) << c.change;
        // The stored change keeps the text as given; the plus sign is added for the label only.
        EXPECT_EQ(counter->changeGoldVaule, c.change);
        EXPECT_TRUE(Shown(eGoodsType::Gold));
    }
    // Four gold changes must not have set off the ticket's flash, as each type has its own.
    EXPECT_FALSE(Shown(eGoodsType::GotyaTicket));
    root()->goodsManager->SetGoodsValue(eGoodsType::GotyaTicket, "5");
    EXPECT_EQ(counter->gotyaTicketLabel->text(), "5");
    EXPECT_EQ(Effect(eGoodsType::GotyaTicket).changeValueLabel->text(), "+5");
}

// The totals are written to the saved data while the bar is hidden, so the counter hears of no
// change. Showing the bar has to read them afresh and also hide the flash left from the 60 gold.
TEST_F(CounterTest, ShowingTheBarAgainShowsTheStoredTotalsWithoutAFlash) {
    root()->goodsManager->SetGoodsValue(eGoodsType::Gold, "60");
    root()->topBarManager->SetTopBarGroup(false, false);
    data().SaveCurData("CanBuyValue", "700");
    data().SaveCurData("CanGotyaValue", "12");
    root()->topBarManager->SetTopBarGroup(true, true);
    EXPECT_EQ(counter->goldLabel->text(), "700");
    EXPECT_EQ(counter->gotyaTicketLabel->text(), "12");
    EXPECT_FALSE(Shown(eGoodsType::Gold));
    EXPECT_FALSE(Shown(eGoodsType::GotyaTicket));
}

TEST_F(CounterTest, ASecondQuickChangeReplaysTheFlashFromItsStart) {
    ChangeGoodsContents& gold = Effect(eGoodsType::Gold);
    ASSERT_EQ(gold.effectTweeners.size(), 3u);
    Tweener* rise = gold.effectTweeners[0].get();
    Tweener* fade = gold.effectTweeners[2].get();  // the value's
    root()->goodsManager->SetGoodsValue(eGoodsType::Gold, "60");
    game().Advance(0.3);
    // Remembered as the measure for the replay: the same 0.3 seconds after the second change must
    // bring the tween to about the same point.
    const float halfway = rise->tweenFactor();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_TRUE(rise->IsRunning());
    root()->goodsManager->SetGoodsValue(eGoodsType::Gold, "40");
    // Checked before any frame runs, so the change itself must put the tweens back to their start.
    EXPECT_EQ(rise->tweenFactor(), 0.0f);
    EXPECT_EQ(fade->tweenFactor(), 0.0f);
    // The label shows the latest change alone; the 60 before it is not added to make 100.
    EXPECT_EQ(gold.changeValueLabel->text(), "+40");
    game().Advance(0.3);
    // A tween that had gone on from where it was would be well past this point by now.
    EXPECT_NEAR(rise->tweenFactor(), halfway, 0.05f);
    // Then it fades out and stays out.
    game().Advance(1.5);
    EXPECT_FALSE(rise->IsRunning());
    EXPECT_FALSE(fade->IsRunning());
    EXPECT_EQ(gold.changeValueLabel->GetTweenAlpha(), 0.0f);
}

// Here the gold and tickets come through a granted reward and not a direct call on the goods
// manager, and both the totals and the flash must still follow.
TEST_F(CounterTest, AGrantedRewardCountsOnTheBar) {
    Grant({{0, 300, ""}, {1, 2, ""}});
    EXPECT_EQ(counter->goldLabel->text(), "300");
    EXPECT_EQ(counter->gotyaTicketLabel->text(), "2");
    EXPECT_EQ(Effect(eGoodsType::Gold).changeValueLabel->text(), "+300");
}

}  // namespace
}  // namespace hl::test
