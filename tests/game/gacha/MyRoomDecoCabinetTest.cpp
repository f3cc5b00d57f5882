// The room's decoration cabinet: both pages' entries (defaults written, owned and placed
// flags, colours, values, names and icons), the interior tap rules as a table with the room's
// effects, the item toggle's save order, the tabs going back to their default, the blocker
// while the panel is away, and the exit button and the back key leaving the layer list.
#include <string>
#include <vector>

#include "game/framework/screens/RLayerManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/gacha/MyRoomDecoInterior.h"
#include "game/gacha/MyRoomDecoItem.h"
#include "tests/game/gacha/DecoRoomFixture.h"

namespace hl::test {
namespace {

using eDesignType = MyRoomDecoTypes::eDesignType;
using eInteriorType = MyRoomDecoTypes::eInteriorType;
using eItemType = MyRoomDecoTypes::eItemType;

// Drives the decoration cabinet in the booted game by taps on object paths, then compares the
// saved texts, the list entries and the room drawn behind them. A test saves its lists first and
// then goes through EnterRoom, Open and, for the interior page, Tab, because the room reads those
// lists on entry and the cabinet opens on the item page. Choosing an entry that changes the room
// sends the panel away for a while, and taps do nothing until it is back. Game time therefore has
// to be advanced between two choices.
class DecoCabinet : public DecoRoomFixture {
protected:
    // The trailing slash lets child paths be appended directly. Manager() hands the same text to
    // Find with the slash still on.
    const std::string kCabinet = std::string(kMyRoom) + "DecoCabinet/";

    // No chapter is announced over the cabinet.
    void SetUp() override {
        // A fatal failure in the base SetUp leaves that function only, so without this check the
        // chapters would be written on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(DecoRoomFixture::SetUp());
        WriteChapters({100});
    }

    // ASSERT macros need a function that returns void, so the steps sit in a lambda and
    // PassedSteps turns their outcome into the bool. Callers wrap that in ASSERT_TRUE, which stops
    // the test at the step that failed.
    [[nodiscard]] bool Open() {
        return PassedSteps([&] {
            ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/DecoBtn"));
            booted->game().Advance(0.5);  // the slide in
            // Callers tap entries right after Open. A slide longer than the wait fails here
            // instead of showing up later as a tap without effect.
            ASSERT_FALSE(Manager().IsBlocking());
        });
    }
    // No time is advanced: the page changes within the tap, and the tests read it straight
    // afterwards.
    [[nodiscard]] bool Tab(const char* name) { return PassedSteps([&] { ASSERT_TRUE(booted->game().Tap(kCabinet + "Cabinet/Tabs/" + name)); }); }
    MyRoomDecoCabinetManager& Manager() { return *Find(kCabinet)->GetComponent<MyRoomDecoCabinetManager>(); }
    // Collects the entries in child order, which Piece() and the tests' items[n] use as an index.
    // Children without the asked component are skipped.
    template <class Unit>
    std::vector<Unit*> Entries(const char* page) {
        std::vector<Unit*> found;
        GameObject* root = Find(kCabinet + "Cabinet/" + page + "/Scroll/Content");
        // A page that is not found gives an empty list, so the size check in the test fails
        // instead of a null being followed.
        for (size_t i = 0; root && i < root->childCount(); ++i)
            if (auto* u = root->GetChild(i)->GetComponent<Unit>()) found.push_back(u);
        return found;
    }
    std::vector<MyRoomDecoInteriorListUnit*> Pieces() { return Entries<MyRoomDecoInteriorListUnit>("InteriorCabinet"); }
    std::vector<MyRoomDecoItemListUnit*> ItemEntries() { return Entries<MyRoomDecoItemListUnit>("ItemCabinet"); }
    // Entries run design by design with five slots in each. The desk in Space is 3 * 5 + 3 = entry
    // 18, and the bed in Vivid is 4 * 5 + 4 = entry 24, the last one.
    MyRoomDecoInteriorListUnit& Piece(eDesignType d, eInteriorType s) { return *Pieces()[static_cast<size_t>(EnumValue(d) * 5 + EnumValue(s))]; }
    MyRoomDecoInterior& Interior() { return *Find(std::string(kMyRoom) + "Interior")->GetComponent<MyRoomDecoInterior>(); }
    MyRoomDecoItem& Items() { return *Find(std::string(kMyRoom) + "Items")->GetComponent<MyRoomDecoItem>(); }
    // Scrolls the entry into view, as the player would, and taps it.
    bool TapEntry(MyRoomDecoListUnit& u) {
        // An entry without a scroll view is tapped where it stands.
        if (ScrollView* view = u.dragScrollView.get()) view->CenterOn(u.gameObject());
        return booted->game().Tap(u.gameObject()->Path());
    }
    // Requests stay in this list after they are raised, so tests compare with a count taken before
    // the tap.
    size_t Alerts() { return Popups().commonPopups.size(); }
    int Layers() { return static_cast<int>(booted->root()->layerManager->layerList.size()); }
};

TEST_F(DecoCabinet, TheInteriorPageWritesTheVintageDefaultsAndShowsEveryPiece) {
    // The fourth number is the desk, and 3 is Space. The desk thus has a design that is placed but
    // not owned, which keeps the two flags apart in the loop below.
    Save("MyroomDecoInterior", "0,0,0,3,0");
    ASSERT_TRUE(EnterRoom());
    // No owned list was saved, so entering the room wrote one. An entry is design_slot, and these
    // five are Vintage in the five slots.
    EXPECT_EQ(Stored("InteriorHaveItemList"), "0_0,0_1,0_2,0_3,0_4");
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tab("InteriorTab"));
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 25u);
    MyRoomDecoInteriorListUnit& first = *pieces[0];
    EXPECT_EQ(first.m_DesignType, eDesignType::Vintage);
    EXPECT_EQ(first.m_InteriorType, eInteriorType::Bottom);
    EXPECT_EQ(first.itemNameLabel->text(), "Vintage Floor");
    EXPECT_EQ(first.itemIconSprite->spriteName(), "Icon_Vintage_Bottom");
    EXPECT_TRUE(first.itemIconSprite->picture());
    EXPECT_EQ(first.itemDecoValueLabel->text(), "0");
    MyRoomDecoInteriorListUnit& last = *pieces[24];
    EXPECT_EQ(last.m_DesignType, eDesignType::Vivid);
    EXPECT_EQ(last.m_InteriorType, eInteriorType::Bed);
    EXPECT_EQ(last.itemDecoValueLabel->text(), "4");
    for (MyRoomDecoInteriorListUnit* p : pieces) {
        const bool vintage = p->m_DesignType == eDesignType::Vintage;
        // Two desk entries break the pattern: Vintage is owned but not placed, and Space is placed
        // but not owned.
        const bool placed = p->m_InteriorType == eInteriorType::Desk ? p->m_DesignType == eDesignType::Space : vintage;
        EXPECT_EQ(p->m_IsHaveItem, vintage);
        EXPECT_EQ(p->m_IsSelectItem, placed);
        EXPECT_EQ(p->curSelectObj->activeSelf(), placed);
        // The icon's colour follows ownership and the name's colour follows placement, so a mix-up
        // of the two flags shows on the desk entries.
        EXPECT_EQ(p->itemIconSprite->color, p->UIColor[EnumValue(vintage ? MyRoomDecoListUnit::eColor::haveIcon : MyRoomDecoListUnit::eColor::dontHaveIcon)]);
        EXPECT_EQ(p->itemNameLabel->color, p->UIColor[EnumValue(placed ? MyRoomDecoListUnit::eColor::selectName : MyRoomDecoListUnit::eColor::deselectName)]);
    }
}

TEST_F(DecoCabinet, TheItemPageShowsOwnedAndPlacedItems) {
    // Owned items are plain numbers. The "x" and the 99, which lies past the last item 19, must be
    // dropped without spoiling 3 and 12.
    Save("DecoItemHaveList", "3,12,x,99");
    Save("MyRoomSelectItem", "12");
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(Open());
    const auto items = ItemEntries();
    ASSERT_EQ(items.size(), 20u);
    for (MyRoomDecoItemListUnit* u : items) {
        const int n = EnumValue(u->m_ItemType);
        EXPECT_EQ(u->m_IsHaveItem, n == 3 || n == 12) << n;
        EXPECT_EQ(u->m_IsSelectItem, n == 12) << n;
        // Items 0 to 9 show the value 1, items 10 to 19 the value 3.
        EXPECT_EQ(u->itemDecoValueLabel->text(), n < 10 ? "1" : "3");
    }
    EXPECT_EQ(items[3]->itemNameLabel->text(), "Mirror");
    EXPECT_EQ(items[3]->itemIconSprite->spriteName(), "Icon_Item_Mirror");
    EXPECT_TRUE(items[3]->itemIconSprite->picture());
}

TEST_F(DecoCabinet, InteriorTapsFollowTheRules) {
    struct Case {
        const char* name;
        const char* placed;      // "MyroomDecoInterior" before
        eDesignType design;      // the tapped entry, on the desk
        const char* afterSaved;  // after
        eDesignType deskEntryPlaced;
        // Counted from just before the tap. Taking off a placed design gives two sounds, putting
        // one on gives one.
        int deskSounds;          // the room's effect on the desk slot
        bool alert;
        bool slides;
    };
    // In the last row the desk holds 3 (Space) and Space is tapped again: the design comes off and
    // the desk falls back to 0, Vintage. A tap on placed Vintage has nothing to fall back to and
    // changes nothing.
    const Case cases[] = {
        {"missing", "0,0,0,0,0", eDesignType::Vivid, "0,0,0,0,0", eDesignType::Vintage, 0, true, false},
        {"owned, not placed", "0,0,0,0,0", eDesignType::Space, "0,0,0,3,0", eDesignType::Space, 1, false, true},
        {"placed Vintage", "0,0,0,0,0", eDesignType::Vintage, "0,0,0,0,0", eDesignType::Vintage, 0, false, false},
        {"placed other", "0,0,0,3,0", eDesignType::Space, "0,0,0,0,0", eDesignType::Vintage, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Besides the Vintage set this owns the desk in Space (3_3) and Romantic (1_3). Vivid
        // would be 4_3, which is absent and makes the first row the missing case.
        Save("InteriorHaveItemList", "0_0,0_1,0_2,0_3,0_4,3_3,1_3");
        Save("MyroomDecoInterior", c.placed);
        // Entering again makes the room read this row's texts and gives the row a cabinet that is
        // not blocked by the slide of the row before.
        ASSERT_TRUE(EnterRoom());
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Tab("InteriorTab"));
        // Taken per row, since earlier rows may have added alerts and sounds.
        const size_t alerts = Alerts();
        const int sounds = Played("effect_deco_desk");
        ASSERT_TRUE(TapEntry(Piece(c.design, eInteriorType::Desk)));
        EXPECT_EQ(Stored("MyroomDecoInterior"), c.afterSaved);
        EXPECT_EQ(Played("effect_deco_desk") - sounds, c.deskSounds);
        EXPECT_EQ(Interior().interiorSpriteArr[EnumValue(eInteriorType::Desk)]->spriteName(),
                  MyRoomDecoInterior::SpriteName(c.deskEntryPlaced, eInteriorType::Desk));
        // Checks the five desk entries, so an old mark left on beside the new one is caught too.
        for (int d = 0; d < 5; ++d) {
            const auto design = static_cast<eDesignType>(d);
            EXPECT_EQ(Piece(design, eInteriorType::Desk).m_IsSelectItem, design == c.deskEntryPlaced) << d;
        }
        // Read with no time advanced after the tap: the panel leaves exactly in the rows where the
        // desk changes.
        EXPECT_EQ(Manager().IsBlocking(), c.slides);
        EXPECT_EQ(Alerts() - alerts, c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(Popups().commonPopups.back().message, LocalizeText("GOTYA_DECO_ALERT"));
            EXPECT_EQ(Popups().commonPopups.back().okMethod, "OnGoGotya");
        }
    }
    // The missing entry's OK leads to the gacha.
    Piece(eDesignType::Vivid, eInteriorType::Desk).OnGoGotya();
    // The handler was called on the entry itself, because the last row raised no alert and left
    // the panel blocking taps.
    EXPECT_TRUE(booted->RunUntilScene("Scene_Gotya"));
}

TEST_F(DecoCabinet, AnItemSwitchedOnAndOffKeepsTheOthersInTheirOrder) {
    Save("DecoItemHaveList", "3,5,7,9");
    Save("MyRoomSelectItem", "3,5,7");
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(Open());
    // The entries are fetched once and used across the slides, so the panel must keep its objects
    // while it is away.
    auto items = ItemEntries();
    auto shown = [&](int n) { return Items().itemArr[static_cast<size_t>(n)]->activeSelf(); };
    EXPECT_TRUE(shown(5));
    ASSERT_TRUE(TapEntry(*items[5]));
    // Switching 5 off takes it out of the middle of "3,5,7". Switched on again it goes to the end,
    // giving "3,7,5", not back to its old place.
    EXPECT_EQ(Stored("MyRoomSelectItem"), "3,7");
    EXPECT_FALSE(shown(5));
    EXPECT_FALSE(items[5]->m_IsSelectItem);
    // Longer than the whole trip of 0.25 + 0.6 + 0.25 = 1.1 s; an earlier tap would be blocked.
    booted->game().Advance(1.5);  // away and back
    ASSERT_TRUE(TapEntry(*items[5]));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "3,7,5");
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(items[5]->m_IsSelectItem);
    booted->game().Advance(1.5);
    // A missing item changes nothing and offers the gacha.
    const size_t alerts = Alerts();
    ASSERT_TRUE(TapEntry(*items[4]));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "3,7,5");
    EXPECT_FALSE(shown(4));
    EXPECT_EQ(Alerts(), alerts + 1);
    EXPECT_FALSE(Manager().IsBlocking());
}

TEST_F(DecoCabinet, TabsGoBackToTheItemPageEachTimeTheCabinetOpens) {
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(Open());
    auto tab = [&](const char* name) { return Find(kCabinet + "Cabinet/Tabs/" + name)->GetComponent<MyRoomDecoTapUnit>(); };
    auto pageShown = [&](const char* name) { return Find(kCabinet + "Cabinet/" + name)->activeSelf(); };
    EXPECT_TRUE(pageShown("ItemCabinet"));
    EXPECT_FALSE(pageShown("InteriorCabinet"));
    EXPECT_EQ(tab("ItemTab")->tapBGSprite->spriteName(), "shop_tap_1on");
    EXPECT_EQ(tab("InteriorTab")->tapBGSprite->spriteName(), "shop_tap_1off");
    // Colour 0 belongs to the chosen tab, colour 1 to the other.
    EXPECT_EQ(tab("ItemTab")->tapTitle->color, tab("ItemTab")->tapTitleColor[0]);
    EXPECT_EQ(tab("InteriorTab")->tapTitle->color, tab("InteriorTab")->tapTitleColor[1]);
    ASSERT_TRUE(Tab("InteriorTab"));
    EXPECT_TRUE(pageShown("InteriorCabinet"));
    EXPECT_FALSE(pageShown("ItemCabinet"));
    EXPECT_EQ(tab("InteriorTab")->tapBGSprite->spriteName(), "shop_tap_1on");
    // The cabinet is closed from the interior page, so finding the item page at the next opening
    // proves a reset and not a page left as it was.
    ASSERT_TRUE(booted->game().Tap(kCabinet + "Cabinet/ExitBtn"));
    // The cabinet still blocks while it slides out, and the button that opens it again lies in the
    // room's menu.
    booted->game().Advance(0.5);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(pageShown("ItemCabinet"));
    EXPECT_FALSE(pageShown("InteriorCabinet"));
}

TEST_F(DecoCabinet, TapsAreBlockedWhileThePanelIsAway) {
    Save("DecoItemHaveList", "1,2");
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(Open());
    auto items = ItemEntries();
    ASSERT_TRUE(TapEntry(*items[1]));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "1");
    // Away 0.25 s, 0.6 s gone, back 0.25 s: blocked throughout, on the panel and on the room.
    EXPECT_TRUE(Manager().IsBlocking());
    // The result is ignored because the panel is moving; what counts is that the saved text stays
    // "1".
    TapEntry(*items[2]);  // while it slides away
    EXPECT_EQ(Stored("MyRoomSelectItem"), "1");
    // About 0.4 s after the choice: past the 0.25 s slide and inside the 0.6 s gap.
    booted->game().Advance(0.4);
    EXPECT_TRUE(Manager().IsBlocking());
    // Tap returns true even though the blocker swallows the press, so the proof is that no popup
    // opens.
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/AlbumBtn"));  // while it is away
    EXPECT_EQ(FrontPopup(), "");
    // About 0.9 s in all. The return starts at 0.85 s and ends at 1.1 s, so the second tweener is
    // caught running.
    booted->game().Advance(0.5);
    EXPECT_TRUE(Manager().selectTweener[1]->enabled());
    EXPECT_TRUE(Manager().IsBlocking());
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/AlbumBtn"));  // while it comes back
    EXPECT_EQ(FrontPopup(), "");
    booted->game().Advance(0.4);
    EXPECT_FALSE(Manager().IsBlocking());
    EXPECT_TRUE(Manager().IsOpen());
    // The panel must end exactly at its origin, or repeated choices would make it drift.
    EXPECT_EQ(Manager().cabinetObj->localPosition, (Vec2{0, 0}));
    ASSERT_TRUE(TapEntry(*items[2]));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "1,2");
}

TEST_F(DecoCabinet, ClosedByItsButtonOrTheBackKeyItLeavesTheLayerList) {
    ASSERT_TRUE(EnterRoom());
    // Taken before the cabinet opens, so the test does not depend on how many layers the room
    // itself has.
    const int roomLayers = Layers();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Layers(), roomLayers + 1);
    ASSERT_TRUE(booted->game().Tap(kCabinet + "Cabinet/ExitBtn"));
    // Closing blocks as well: taps reach the room only after the slide out.
    EXPECT_TRUE(Manager().IsBlocking());
    booted->game().Advance(0.5);
    EXPECT_FALSE(Manager().IsOpen());
    EXPECT_FALSE(Manager().IsBlocking());
    EXPECT_EQ(Layers(), roomLayers);
    // Taps reach the room again.
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/AlbumBtn"));
    Run(2);
    EXPECT_EQ(FrontPopup(), "MemoryAlbumSelectPop");
    // The album popup is closed first, so that the back key below has the cabinet to act on.
    Popups().CurPopup()->OnClosePopup();
    Run(2);

    ASSERT_TRUE(Open());
    // The back key must leave the same state as the button: closed, not blocking, and off the
    // layer list.
    booted->game().PressBack();
    booted->game().Advance(0.5);
    EXPECT_FALSE(Manager().IsOpen());
    EXPECT_FALSE(Manager().IsBlocking());
    EXPECT_EQ(Layers(), roomLayers);
}

}  // namespace
}  // namespace hl::test
