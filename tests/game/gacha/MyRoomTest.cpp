// The heroine's room in the booted wait room: each show's steps (the tip once, a forced action
// used up once, the heroine, the album mark, the guide popup), the interior (defaults, the
// drawing, the bed decoration, a chosen design), the items (the saved list with repeats, the
// flip, the cat), the show toggle, the mini-story mark, the handlers' scene changes and the
// saved texts read within bounds.
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomContents.h"
#include "game/gacha/MyRoomDecoInterior.h"
#include "game/gacha/MyRoomDecoItem.h"
#include "game/gacha/MyRoomNewMiniStoryChecker.h"
#include "game/gacha/MyRoomShowController.h"
#include "tests/game/gacha/DecoRoomFixture.h"

namespace hl::test {
namespace {

using eDesignType = MyRoomDecoManager::eDesignType;
using eInteriorType = MyRoomDecoManager::eInteriorType;
using eItemType = MyRoomDecoManager::eItemType;
using eOpenTapType = MyRoomContents::eOpenTapType;

// Works the room along three routes: saved texts and selections that it reads when shown, events
// raised directly at its parts, and taps on its buttons. Much of the state is read again at a
// show, so a test changes a value and then calls ShowAgain to have it taken up. Switching to
// OutSide hides the room, and the events tried in that state are not heard. Results are read from
// the drawn sprites, the active objects, the popups and the saved texts.
class MyRoom : public DecoRoomFixture {
protected:
    // The cast result is followed directly, so the room's contents must be a MyRoomContents; the
    // first test checks that on its own.
    MyRoomContents& Contents() { return *dynamic_cast<MyRoomContents*>(Room()->myRoomContents.get()); }
    MyRoomDecoInterior& Interior() { return *Find(std::string(kMyRoom) + "Interior")->GetComponent<MyRoomDecoInterior>(); }
    MyRoomDecoItem& Items() { return *Find(std::string(kMyRoom) + "Items")->GetComponent<MyRoomDecoItem>(); }
    // The slot's number is its index here and also its position in the saved interior text.
    Sprite& Slot(eInteriorType slot) { return *Interior().interiorSpriteArr[static_cast<size_t>(EnumValue(slot))]; }
    bool ItemShown(eItemType item) { return Items().itemArr[static_cast<size_t>(EnumValue(item))]->activeSelf(); }
    // Gives the items in number order, not in the order of the saved text: "3,3,3,0" comes out as
    // Slipper (0), then Mirror (3).
    std::vector<eItemType> ShownItems() {
        std::vector<eItemType> shown;
        for (int i = 0; i < MyRoomDecoItem::ITEM_COUNT; ++i)
            if (ItemShown(static_cast<eItemType>(i))) shown.push_back(static_cast<eItemType>(i));
        return shown;
    }
    // Counts by message because other popups share the request list. Requests stay in it, so a
    // second tip would raise the count to 2 even after the first was closed.
    int TipsAsked() {
        int n = 0;
        for (const CommonPopupRequest& r : Popups().commonPopups) n += r.message == LocalizeText("MY_ROOM_DESC_POP");
        return n;
    }
    // Takes the parents into account: an object switched on under a hidden parent does not count
    // as shown.
    bool Shown(const std::string& rel) { return Find(kMyRoom + rel)->activeInHierarchy(); }
    bool CabinetOpen() { return Shown("DecoCabinet/Cabinet"); }
    // Looks through the whole list of shown popups, so one lying beneath another is found too.
    // Null entries are passed over.
    bool PopupShown(const std::string& name) {
        for (auto& p : Popups().m_ShowPopupList)
            if (p && p->gameObject()->name == name) return true;
        return false;
    }
};

TEST_F(MyRoom, TheFirstShowGivesTheTipOnceAndTheVintageRoom) {
    ASSERT_TRUE(EnterRoom(true));
    ASSERT_NE(dynamic_cast<MyRoomContents*>(Room()->myRoomContents.get()), nullptr);
    EXPECT_EQ(Places().curPlaceType, eWaitPlaceType::MyRoom);
    EXPECT_EQ(TipsAsked(), 1);
    // A reference into the request list, so it is read before ShowAgain, which could add to that
    // list.
    const CommonPopupRequest& tip = Popups().commonPopups.back();
    EXPECT_EQ(tip.title, LocalizeText("TIP_ALERT"));
    EXPECT_EQ(tip.okCaption, "GO_GOTYA");
    EXPECT_EQ(tip.okMethod, "GoGotyaPage");
    // The default "absent" tells a key that was never written apart from one with another value.
    EXPECT_EQ(DataManager::Get().GetLocalData(MyRoomContents::FIRST_CHECK_KEY, "absent"), "true");
    // Device-only: not in the aggregate the cloud gets.
    EXPECT_EQ(Stored("SAVE_DATA").find(MyRoomContents::FIRST_CHECK_KEY), std::string::npos);

    // Neither list was saved, so the show wrote both: design 0, Vintage, placed in the five slots,
    // and those same five pieces owned.
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,0,0");
    EXPECT_EQ(Stored("InteriorHaveItemList"), "0_0,0_1,0_2,0_3,0_4");
    const std::pair<eInteriorType, const char*> drawn[] = {
        {eInteriorType::Bottom, "Furniture_Vintage_Bottom"}, {eInteriorType::Wall, "Furniture_Vintage_Wall"},
        {eInteriorType::BookShelf, "Furniture_Vintage_BookShelf"}, {eInteriorType::Desk, "Furniture_Vintage_Desk"},
        {eInteriorType::Bed, "Furniture_Vintage_Bed"}};
    for (const auto& [slot, name] : drawn) {
        EXPECT_EQ(Slot(slot).spriteName(), name);
        // Fatal, because the next line follows the picture pointer.
        ASSERT_TRUE(Slot(slot).picture()) << name;
        // The slot takes its width from the picture, so a design with a wider drawing is not
        // squeezed into the old size.
        EXPECT_EQ(Slot(slot).width(), static_cast<float>(Slot(slot).picture()->width())) << name;
    }
    EXPECT_FLOAT_EQ(Slot(eInteriorType::Bottom).width(), 720);
    EXPECT_FALSE(Interior().bedDeco->gameObject()->activeSelf());  // Vintage has no bed decoration
    EXPECT_TRUE(ShownItems().empty());
    // Her figure, made once under its root.
    ASSERT_TRUE(Contents().m_GirlUnit);
    EXPECT_EQ(Contents().m_GirlUnit->gameObject()->parent(), Contents().girlRoot.get());

    // The address is kept so that the second show can be seen to reuse the figure. A new one would
    // differ in address or leave two children under the root.
    GirlObjectUnit* girl = Contents().m_GirlUnit.get();
    ShowAgain();
    EXPECT_EQ(TipsAsked(), 1);
    EXPECT_EQ(Contents().m_GirlUnit.get(), girl);
    EXPECT_EQ(Contents().girlRoot->childCount(), 1u);
}

TEST_F(MyRoom, AnOwnedListTheGachaWroteIsKeptAsItIs) {
    // Only the bed in Nature (2_4) is owned. The Vintage set is written when there is no list, not
    // added to a list that lacks it.
    Save("InteriorHaveItemList", "2_4");
    Save("MyroomDecoInterior", "2,0,0,0,2");
    ASSERT_TRUE(EnterRoom());
    EXPECT_EQ(Stored("InteriorHaveItemList"), "2_4");
    // The floor is drawn in Nature although 2_0 is not in the owned list: drawing follows the
    // placed text alone.
    EXPECT_EQ(Slot(eInteriorType::Bottom).spriteName(), "Furniture_Nature_Bottom");
    EXPECT_EQ(Slot(eInteriorType::Bed).spriteName(), "Furniture_Nature_Bed");
}

TEST_F(MyRoom, TheBedDecorationShowsOnlyForDesignsThatHaveOne) {
    // The fifth number is the bed, and 1 is Romantic.
    Save("MyroomDecoInterior", "0,0,0,0,1");
    ASSERT_TRUE(EnterRoom());
    Sprite& deco = *Interior().bedDeco;
    EXPECT_TRUE(deco.gameObject()->activeSelf());
    EXPECT_EQ(deco.spriteName(), "Furniture_Romantic_Carpet");
    EXPECT_TRUE(deco.picture());

    // Raised without the cabinet. The room applies the design without asking whether it is owned;
    // the ownership rule sits with the cabinet's entries.
    EventManager::EVENT_SELECT_INTERIOR.Raise(eDesignType::Vivid, eInteriorType::Bed);
    EXPECT_FALSE(deco.gameObject()->activeSelf());
    // Coming from a design without a decoration, the object must be switched on again and also get
    // the new picture.
    EventManager::EVENT_SELECT_INTERIOR.Raise(eDesignType::Space, eInteriorType::Bed);
    EXPECT_TRUE(deco.gameObject()->activeSelf());
    EXPECT_EQ(deco.spriteName(), "Furniture_Space_Carpet");
}

TEST_F(MyRoom, AChosenDesignSparklesSoundsRedrawsAndSaves) {
    ASSERT_TRUE(EnterRoom());
    MyRoomDecoInterior& view = Interior();
    EXPECT_FALSE(view.effectFlowerObj->activeSelf());
    EventManager::EVENT_SELECT_INTERIOR.Raise(eDesignType::Nature, eInteriorType::Desk);
    EXPECT_EQ(Slot(eInteriorType::Desk).spriteName(), "Furniture_Nature_Desk");
    // The other slots keep their design; one event touches one slot.
    EXPECT_EQ(Slot(eInteriorType::Wall).spriteName(), "Furniture_Vintage_Wall");
    // One effect group serves the five slots and is moved to the chosen one before it plays.
    EXPECT_EQ(view.effectGroupObj->localPosition, view.effectPosArr[EnumValue(eInteriorType::Desk)]);
    EXPECT_EQ(view.activeEffect->playCount(), 1);
    EXPECT_TRUE(view.effectFlowerObj->activeSelf());
    EXPECT_EQ(view.effectFlowerAni->currentStateName(), "FlowerEffect");
    EXPECT_EQ(Played("effect_deco_desk"), 1);
    // The whole list is saved with just the desk's position changed to 2, Nature.
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,2,0");

    // Not heard while the room is hidden.
    SwitchTo(eWaitPlaceType::OutSide);
    // Had the hidden room heard this, the second number would have become 3.
    EventManager::EVENT_SELECT_INTERIOR.Raise(eDesignType::Space, eInteriorType::Wall);
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,2,0");
    SwitchTo(eWaitPlaceType::MyRoom);
    EXPECT_FALSE(view.effectFlowerObj->activeSelf());  // hidden again at switch-on
}

TEST_F(MyRoom, SavedDecorationTextsAreReadWithinBounds) {
    struct Case {
        const char* saved;
        const char* read;
    };
    // A bad number becomes 0 in its own position, so later ones do not move up: in "9,-1,x,3," the
    // 3 stays with the desk. 9 and 5 lie above the last design 4, 99999999999 does not fit an int,
    // and 1.5 is not whole. Short lists are filled with 0, long ones cut after five, and spaces
    // around a number are ignored.
    const Case cases[] = {
        {"4,3,2,1,0", "4,3,2,1,0"},     {"1,2", "1,2,0,0,0"},         {"9,-1,x,3,", "0,0,0,3,0"},
        {"1,1,1,1,1,1,1", "1,1,1,1,1"}, {" 2 ,3,4,0,1", "2,3,4,0,1"}, {"5,99999999999,1.5,2,3", "0,0,0,2,3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> numbers;
        for (eDesignType d : MyRoomDecoInterior::ParseInteriorList(c.saved)) numbers.push_back(std::to_string(EnumValue(d)));
        EXPECT_EQ(SaveText::JoinList(numbers), c.read) << c.saved;
    }
    // In the room: a short list is drawn padded and saved whole.
    Save("MyroomDecoInterior", "3,x");
    // In the item list bad entries are dropped, not read as 0, or the Slipper (item 0) would
    // appear. 25 and -1 are out of range, "abc" and the empty entry are no numbers, and 3 and 19,
    // the last item, remain.
    Save("MyRoomSelectItem", "25,-1,abc,3,,19");
    ASSERT_TRUE(EnterRoom());
    // The repaired list is written back on entry, so the saved text and the drawing agree again.
    EXPECT_EQ(Stored("MyroomDecoInterior"), "3,0,0,0,0");
    EXPECT_EQ(Slot(eInteriorType::Bottom).spriteName(), "Furniture_Space_Bottom");
    EXPECT_EQ(Slot(eInteriorType::Bed).spriteName(), "Furniture_Vintage_Bed");
    EXPECT_EQ(ShownItems(), (std::vector<eItemType>{eItemType::Mirror, eItemType::Cat}));
}

TEST_F(MyRoom, ItemsFollowTheSavedListFlipAndTheCatWakesUp) {
    struct Case {
        const char* saved;
        std::vector<eItemType> shown;
    };
    // Each mention flips the item. Two mentions of 3 leave it hidden, three leave it shown.
    const Case cases[] = {
        {"3,17", {eItemType::Mirror, eItemType::Carpet}},
        {"3,3", {}},
        {"3,3,3,0", {eItemType::Slipper, eItemType::Mirror}},
        {"", {}},
    };
    ASSERT_TRUE(EnterRoom());
    for (const Case& c : cases) {
        Save("MyRoomSelectItem", c.saved);
        // The show must hide the items before it applies the list. The Mirror is still on from
        // "3,17", and flipping it twice for "3,3" would otherwise leave it on.
        ShowAgain();  // read at every switch-on
        EXPECT_EQ(ShownItems(), c.shown) << c.saved;
    }

    MyRoomDecoItem& items = Items();
    // The event flips as well: the Cat is hidden after the last case, so this shows it, and the
    // same event at the end hides it.
    EventManager::EVENT_SELECT_ITEM.Raise(eItemType::Cat);
    EXPECT_TRUE(ItemShown(eItemType::Cat));
    EXPECT_EQ(items.effectGroupObj->localPosition, items.effectPosArr[EnumValue(eItemType::Cat)]);
    EXPECT_EQ(items.activeEffect->playCount(), 1);
    EXPECT_TRUE(items.effectFlowerObj->activeSelf());
    EXPECT_EQ(Played("effect_deco_item"), 1);
    Run(1);

    // The purr does not start again while it plays; the wake-up does.
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Items/Cat"));
    EXPECT_EQ(items.catAni->currentStateName(), MyRoomDecoItem::CAT_WAKE_UP_STATE);
    EXPECT_EQ(Played("cat_soft"), 1);
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Items/Cat"));
    EXPECT_EQ(Played("cat_soft"), 1);
    // The animation restarts at each tap, while the sound waits until it has ended.
    EXPECT_EQ(items.catAni->playCount(), 3);  // sleeping, then woken twice
    // Waits just past the sound's length, after which a tap may play it again.
    booted->game().Advance(items.catSoundSeconds + 0.1);
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Items/Cat"));
    EXPECT_EQ(Played("cat_soft"), 2);

    EventManager::EVENT_SELECT_ITEM.Raise(eItemType::Cat);
    EXPECT_FALSE(ItemShown(eItemType::Cat));
}

TEST_F(MyRoom, AForcedActionRunsOnceAtTheNextShow) {
    ASSERT_TRUE(EnterRoom());
    // The request is read at a show, so setting it on a visible room does nothing before
    // ShowAgain.
    Selections().openForceTapType = eOpenTapType::OnDecoItem;
    ShowAgain();
    EXPECT_TRUE(CabinetOpen());
    // Cleared as it is used; the second ShowAgain below would otherwise open the cabinet again.
    EXPECT_EQ(Selections().openForceTapType, eOpenTapType::Undefine);
    // The exit button does not react until the panel has finished sliding in.
    booted->game().Advance(0.5);  // the slide in
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "DecoCabinet/Cabinet/ExitBtn"));
    booted->game().Advance(0.5);
    EXPECT_FALSE(CabinetOpen());
    ShowAgain();
    EXPECT_FALSE(CabinetOpen());

    // A forced action waits for the room however much later it shows.
    Selections().openForceTapType = eOpenTapType::OnGotYa;
    SwitchTo(eWaitPlaceType::OutSide);
    Run(5);
    // While another place is shown the request is neither carried out nor cleared.
    EXPECT_EQ(Selections().openForceTapType, eOpenTapType::OnGotYa);
    SwitchTo(eWaitPlaceType::MyRoom);
    // Already cleared when the switch returns, before the scene change has finished.
    EXPECT_EQ(Selections().openForceTapType, eOpenTapType::Undefine);
    EXPECT_TRUE(booted->RunUntilScene("Scene_Gotya"));
}

TEST_F(MyRoom, TheAlbumMarkFollowsTheFlagTheButtonAndTheEvent) {
    // Saved before entering, as the mark is set from this flag when the room is shown.
    Selections().SaveNewAlbumStory(true);
    ASSERT_TRUE(EnterRoom());
    GameObject* mark = Contents().openMark.get();
    EXPECT_TRUE(mark->activeSelf());
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/AlbumBtn"));
    // The button hides the mark but leaves the saved flag on, so the two may differ until the next
    // show.
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(FrontPopup(), "MemoryAlbumSelectPop");
    EXPECT_TRUE(Selections().GetNewAlbumStory());  // the album scene clears it

    EventManager::EVENT_OPEN_ALBUM_STORY.Raise();
    EXPECT_TRUE(mark->activeSelf());
    // The flag is still true from the start of the test, so it has to be cleared for the show to
    // hide the mark.
    Selections().SaveNewAlbumStory(false);
    ShowAgain();
    EXPECT_FALSE(mark->activeSelf());
    SwitchTo(eWaitPlaceType::OutSide);
    EventManager::EVENT_OPEN_ALBUM_STORY.Raise();  // not heard while hidden
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(MyRoom, TheAlbumGuideOpensOnlyWhenAStoryAskedForIt) {
    ASSERT_TRUE(EnterRoom());
    EXPECT_FALSE(PopupShown("AlbumInducePop"));
    // 0 is a real index here, and -1 stands for no request. A check for non-zero would miss the
    // first one.
    Selections().albumInduceIndex = 0;
    ShowAgain();
    EXPECT_EQ(FrontPopup(), "AlbumInducePop");
    // Set back as the popup opens, so the next show does not open it again.
    EXPECT_EQ(Selections().albumInduceIndex, -1);
    // Closed first, so that finding it after the next show could only mean it was opened anew.
    Popups().CurPopup()->OnClosePopup();
    Run(2);
    ShowAgain();
    EXPECT_FALSE(PopupShown("AlbumInducePop"));
}

TEST_F(MyRoom, TheShowToggleHidesAllButTheDecorationAndStartsShownEveryTime) {
    ASSERT_TRUE(EnterRoom());
    auto* show = Find(std::string(kMyRoom) + "ShowToggle")->GetComponent<MyRoomShowController>();
    GameObject* menu = Find(std::string(kMyRoom) + "Menu");
    EXPECT_EQ(show->showBtnLabel->text(), LocalizeText("SHOW_ONLY_DECO"));
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "ShowToggle/ShowBtn"));
    EXPECT_FALSE(show->m_isShowAll);
    EXPECT_EQ(show->showBtnLabel->text(), LocalizeText("SHOW_All_DECO"));
    // The figure goes within the tap, while the menu needs time to slide down.
    EXPECT_FALSE(Contents().girlRoot->activeSelf());
    booted->game().Advance(1);
    EXPECT_LT(menu->localPosition.y, -200);  // slid away

    ShowAgain();
    EXPECT_TRUE(show->m_isShowAll);
    EXPECT_EQ(show->showBtnLabel->text(), LocalizeText("SHOW_ONLY_DECO"));
    EXPECT_TRUE(Contents().girlRoot->activeSelf());
    // Read with no time advanced after the show: the menu is put back at once and its tweener is
    // off, so no half-finished slide carries on.
    EXPECT_EQ(menu->localPosition, (Vec2{0, 0}));
    EXPECT_FALSE(show->visibleObjTweener[0]->enabled());

    // Back from hidden: the tween runs backwards.
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "ShowToggle/ShowBtn"));
    booted->game().Advance(1);
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "ShowToggle/ShowBtn"));
    booted->game().Advance(1);
    // After running backwards the menu must stand exactly at its start, not near it.
    EXPECT_EQ(menu->localPosition, (Vec2{0, 0}));
    EXPECT_TRUE(Contents().girlRoot->activeSelf());
}

TEST_F(MyRoom, TheMiniStoryMarkComparesTheDayCounterWithTheOpenedStories) {
    struct Case {
        const char* counter;
        std::vector<const char*> opened;  // characters whose mini story was opened
        bool mark;
    };
    // The counter starts at 0, so 2 stands for three stories. With two opened the mark shows, with
    // three or four it does not, and -1 asks for none.
    const Case cases[] = {
        {"-1", {}, false},
        {"0", {}, true},
        {"0", {"boy_1"}, false},
        {"2", {"boy_1", "boy_2", "boy_3"}, false},
        {"2", {"boy_1", "boy_3"}, true},
        {"2", {"boy_1", "boy_2", "boy_3", "boy_4"}, false},
    };
    ASSERT_TRUE(EnterRoom());
    GameObject* mark = Find(std::string(kMyRoom) + "Menu/MiniStoryBtn/NewMark");
    for (const Case& c : cases) {
        // Flags from the previous row stay saved, so the four are reset before this row's are set.
        for (const char* boy : {"boy_1", "boy_2", "boy_3", "boy_4"}) Save(std::string("IsOpenMiniStory_") + boy, "false");
        for (const char* boy : c.opened) Save(std::string("IsOpenMiniStory_") + boy, "true");
        Save("SpecialAttendDayCheck", c.counter);
        // The room stays entered; the show alone makes the checker read the counter and the flags
        // again.
        ShowAgain();
        EXPECT_EQ(mark->activeSelf(), c.mark) << c.counter << " " << c.opened.size();
    }
}

TEST_F(MyRoom, EachWayOutChangesScene) {
    const std::pair<const char*, const char*> ways[] = {
        {"GotyaBtn", "Scene_Gotya"}, {"RecordBtn", "Scene_Record"}, {"MiniStoryBtn", "Scene_MiniStory"}};
    for (const auto& [button, scene] : ways) {
        // The previous way out left the wait room, so it has to be entered again for each button.
        ASSERT_TRUE(EnterRoom());
        // Set to something other than the default, so that the reset can be seen in the record
        // scene.
        Selections().selectRecordTapBoy = CommonDefine::eCharacterType::boy_3;
        ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/" + button)) << button;
        EXPECT_TRUE(booted->RunUntilScene(scene)) << button;
        if (std::string(scene) == "Scene_Record") {
            // The tab was forgotten, so the record opens on its default boy.
            EXPECT_EQ(Selections().selectRecordTapBoy, CommonDefine::eCharacterType::boy_1);
        }
    }
    // The decoration button is no way out: it opens the cabinet over the room.
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "Menu/DecoBtn"));
    EXPECT_TRUE(CabinetOpen());
    booted->game().Advance(0.5);
    // With the cabinet open the back key closes just that, and the wait room stays the active
    // scene.
    booted->game().PressBack();
    booted->game().Advance(0.5);
    EXPECT_FALSE(CabinetOpen());
    EXPECT_EQ(booted->ActiveScene(), "Scene_WaitRoom");
}

}  // namespace
}  // namespace hl::test
