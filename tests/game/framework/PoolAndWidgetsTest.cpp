// The object pool's hits, misses and moves with their log lines, and the small widgets:
// toggle, place tab, underline and the other platform's objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/Dynamic_Line.h"
#include "game/framework/effects/GObjectPool.h"
#include "game/framework/effects/IOSContentsController.h"
#include "game/framework/effects/TapToggleController.h"
#include "game/framework/effects/ToggleOnOffUnit.h"
#include "tests/game/framework/FxFixture.h"

namespace hl {
namespace {

// The pool's error texts up to the object's name, which the tests append. They are compared as
// whole lines, so spelling and the trailing space must match the pool's exactly.
const std::string kGetMiss = "GObjectPool getObject objName error. not contain in pool : ";
const std::string kUseMiss = "GObjectPool UseObject objName error. not contain in pool : ";
const std::string kUnUseMiss = "GObjectPool UnUseObject obj error. not contain in pool : ";

// A pool of three named children and a separate slot to lend them to. The tests follow an object
// by its parent and read the log to tell a quiet success from a refused call.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        poolRoot = game.engine().CreateObject("RewardPool");
        pool = poolRoot->AddComponent<GObjectPool>();
        for (const char* name : {"Gold", "Ticket", "Key"}) {
            GameObject* o = poolRoot->CreateChild(name);
            // Position, scale and rotation are given distinct values so that a move which resets
            // them is noticed. The slot stands elsewhere, at 300, 300, so keeping the world
            // position instead of the local one would show too.
            o->localPosition = {10, 20};
            o->localScale = {2, 2};
            o->localRotation = 15;
            pool->gObjs.emplace_back(o);
        }
        slot = game.engine().CreateObject("Slot");
        slot->localPosition = {300, 300};
    }
    // Looks under the pool's own object only. An object that is lent out is not found there, so a
    // test takes its pointer before the move or from UseObject.
    GameObject* Obj(const char* name) const { return poolRoot->Find(name); }

    test::TestGame game;
    GameObject* poolRoot = nullptr;
    GObjectPool* pool = nullptr;
    GameObject* slot = nullptr;
};

TEST_F(PoolTest, UseAndUnUseMoveObjectsKeepingTheirLocalValues) {
    GameObject* gold = Obj("Gold");
    // Switched off first, to show that lending does not switch an object on.
    gold->SetActive(false);
    EXPECT_EQ(pool->UseObject(slot, "Gold"), gold);
    EXPECT_EQ(pool->poolObj.get(), poolRoot);  // the pool's own object by default
    // The test filled only gObjs; by the first use the pool has built its lookup from those three.
    EXPECT_EQ(pool->pool.size(), 3u);
    EXPECT_EQ(gold->parent(), slot);
    EXPECT_EQ(gold->localPosition, (Vec2{10, 20}));
    EXPECT_EQ(gold->localScale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(gold->localRotation, 15);
    EXPECT_FALSE(gold->activeSelf());  // visibility is the caller's business

    // Already under that parent: left where it is.
    int index = gold->GetSiblingIndex();
    EXPECT_EQ(pool->UseObject(slot, "Gold"), gold);
    // Attaching it again could have moved it among its siblings; the unchanged index shows that
    // the second call left it alone.
    EXPECT_EQ(gold->GetSiblingIndex(), index);

    pool->UnUseObject(gold);
    EXPECT_EQ(gold->parent(), poolRoot);
    EXPECT_EQ(gold->localPosition, (Vec2{10, 20}));
    // Neither the repeated use nor the return counts as an error.
    EXPECT_TRUE(game.log().lines().empty());
}

TEST_F(PoolTest, MissesAreLoggedAndAnsweredWithNothing) {
    EXPECT_EQ(pool->getObject("Ruby"), nullptr);
    EXPECT_EQ(game.log().CountExact(kGetMiss + "Ruby"), 1);
    // Emptied so that the next call's lines can be counted and read by position.
    game.log().Clear();

    EXPECT_EQ(pool->UseObject(slot, "Ruby"), nullptr);  // the lookup's line, then its own
    // UseObject goes through getObject, so one miss leaves two lines: the lookup's first, then
    // UseObject's own.
    ASSERT_EQ(game.log().lines().size(), 2u);
    EXPECT_EQ(game.log().lines()[0].second, kGetMiss + "Ruby");
    EXPECT_EQ(game.log().lines()[1].second, kUseMiss + "Ruby");
    EXPECT_EQ(game.log().lines()[1].first, LogLevel::Error);
    game.log().Clear();

    // A stranger, even one with a pooled name, is refused and stays put.
    GameObject* stranger = slot->CreateChild("Gold");
    // The pool knows its objects by identity, not by name: this "Gold" is not the one it holds, so
    // it is not moved.
    pool->UnUseObject(stranger);
    EXPECT_EQ(stranger->parent(), slot);
    EXPECT_EQ(game.log().CountExact(kUnUseMiss + "Gold"), 1);
    pool->UnUseObject(slot);
    EXPECT_EQ(game.log().CountExact(kUnUseMiss + "Slot"), 1);
}

TEST_F(PoolTest, UnUseAllReturnsOnlyWhatIsOut) {
    // Also the first call made on this pool, so it must cope without an earlier UseObject.
    pool->UnUseAllObject();  // everything at the root already: no change, no line
    EXPECT_TRUE(game.log().lines().empty());
    for (const char* name : {"Gold", "Ticket", "Key"}) EXPECT_EQ(Obj(name)->parent(), poolRoot);

    GameObject* other = game.engine().CreateObject("OtherSlot");
    GameObject* gold = pool->UseObject(slot, "Gold");
    GameObject* key = pool->UseObject(other, "Key");
    // The two objects are under different parents, and one call must bring both back while Ticket,
    // never lent, stays where it is.
    pool->UnUseAllObject();
    EXPECT_EQ(gold->parent(), poolRoot);
    EXPECT_EQ(key->parent(), poolRoot);
    EXPECT_EQ(slot->childCount(), 0u);
    EXPECT_TRUE(game.log().lines().empty());
}

TEST_F(PoolTest, AnotherRootTakesTheObjectsBack) {
    GameObject* shelf = game.engine().CreateObject("Shelf");
    // Set before the first use, so the pool keeps this root instead of falling back to its own
    // object.
    pool->poolObj = shelf;
    GameObject* ticket = pool->UseObject(slot, "Ticket");
    pool->UnUseObject(ticket);
    EXPECT_EQ(ticket->parent(), shelf);
    // An object counts as out when its parent is not poolObj. Gold and Key never left the pool's
    // own object, but that is no longer the root, so they move to the shelf and join Ticket there:
    // three children.
    pool->UnUseAllObject();  // the two still under the pool's own object are not at its root
    EXPECT_EQ(Obj("Gold"), nullptr);
    EXPECT_EQ(shelf->childCount(), 3u);
}

using WidgetsTest = test::FxTest;

TEST_F(WidgetsTest, ToggleMarkFollowsTheValue) {
    GameObject* obj = game.engine().CreateObject("Vibrate");
    auto* toggle = obj->AddComponent<ToggleOnOffUnit>();
    GameObject* mark = obj->CreateChild("On");
    toggle->selectObj = mark;
    EXPECT_FALSE(toggle->GetToggleValue());
    toggle->SetToggleValue(true);
    EXPECT_TRUE(mark->activeSelf());
    // The reverse call flips the stored value and the mark together: true to false here, and back
    // to true below.
    toggle->SetToggleValueReverse();
    EXPECT_FALSE(toggle->GetToggleValue());
    EXPECT_FALSE(mark->activeSelf());
    toggle->SetToggleValueReverse();
    EXPECT_TRUE(toggle->GetToggleValue());
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(WidgetsTest, PlaceTabTakesTheColourOfItsState) {
    GameObject* obj = game.engine().CreateObject("Tab");
    auto* tab = obj->AddComponent<TapToggleController>();
    // A tab that has been given no place holds MAXCOUNT.
    EXPECT_EQ(tab->waitPlaceType, HubScreenTypes::eWaitPlaceType::MAXCOUNT);
    auto* title = obj->CreateChild("Title")->AddComponent<Label>("Room");
    auto* sprite = obj->CreateChild("Back")->AddComponent<Sprite>();
    tab->titleLabel = title;
    tab->disableSprite = sprite;
    // The first colour is for the switched-on state, the second for the switched-off one.
    tab->m_Color = {Color::FromRgb24(0xffffff), Color::FromRgb24(0x808080)};
    tab->OnSetToggleUI(true);
    EXPECT_EQ(title->color, Color::FromRgb24(0xffffff));
    // Despite its name, disableSprite is shown while the tab is on and hidden while it is off.
    EXPECT_TRUE(sprite->gameObject()->activeSelf());
    tab->OnSetToggleUI(false);
    EXPECT_EQ(title->color, Color::FromRgb24(0x808080));
    EXPECT_FALSE(sprite->gameObject()->activeSelf());
}

// Built inactive so that the label and the extra width are in place before the line is first
// switched on. The test never sets m_Sprite; the line finds the sprite on its own object.
TEST_F(WidgetsTest, UnderlineIsTheLabelsWidthPlusItsExtraAndHiddenUnderAnEmptyName) {
    GameObject* obj = MakeInactive("NameLine");
    auto* label = obj->CreateChild("Name")->AddComponent<Label>("Jun", 30);
    auto* line = obj->AddComponent<Dynamic_Line>();
    line->m_Label = label;
    line->AddLineSize = 10;
    auto* sprite = obj->AddComponent<Sprite>();
    obj->SetActive(true);
    EXPECT_EQ(line->m_Sprite.get(), sprite);
    // Without this, a label of no width would let the next check pass on the extra 10 alone.
    ASSERT_GT(label->width(), 0);
    EXPECT_FLOAT_EQ(sprite->width(), label->width() + 10);
    EXPECT_TRUE(sprite->enabled());

    label->SetText("A much longer name");
    // Each change of text is followed by a call to measure again, and the width is worked out
    // afresh rather than added to the last one.
    line->Check_LineSize();
    EXPECT_FLOAT_EQ(sprite->width(), label->width() + 10);

    label->SetText("");
    line->Check_LineSize();
    // Only the sprite component is disabled, so the line can still be measured and shown again
    // once a name returns.
    EXPECT_FALSE(sprite->enabled());
    label->SetText("Jun");
    line->Check_LineSize();
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(WidgetsTest, OtherPlatformObjectsAreHiddenEachTimeItIsSwitchedOn) {
    GameObject* obj = MakeInactive("Settings");
    auto* ios = obj->AddComponent<IOSContentsController>();
    GameObject* restore = obj->CreateChild("RestorePurchases");
    GameObject* keep = obj->CreateChild("CloudLogin");
    // The lists are filled while the object is off, because they are applied when it is switched
    // on. Here the iosShowObjArr entry is hidden and the iosHideObjArr entry stays on.
    ios->iosShowObjArr = {restore};
    ios->iosHideObjArr = {keep};
    obj->SetActive(true);
    EXPECT_FALSE(restore->activeSelf());
    EXPECT_TRUE(keep->activeSelf());
    obj->SetActive(false);
    // Switched on by hand while the parent is off, so only a second pass at the next switch-on can
    // explain its being hidden again.
    restore->SetActive(true);
    obj->SetActive(true);
    EXPECT_FALSE(restore->activeSelf());
}

}  // namespace
}  // namespace hl
