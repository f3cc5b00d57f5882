// His room: the entry, the boy's lines on the frame clock, the tip toast, the room choice, the
// item cells' tap rules and purchases, and the spin-off story buttons with their launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/SpinOffStatus.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/looks/LookPopups.h"
#include "tests/game/hub/HisRoomFixture.h"

namespace hl::test {
namespace {

using B = CommonDefine::eCharacterType;
using K = CommonDefine::eBoyLookType;
using P = CommonDefine::eBoyPoseType;

// Plays his room as a player would and compares what is shown with what is saved. The tests
// prepare the saved values or content files first and then enter the room, and re-enter it
// wherever a changed save has to show up on screen. Taps go through scene paths or straight to a
// cell's or popup's handler, followed by a few frames for the popups to settle. Sounds and log
// lines add up over a test, so several checks compare against a count taken just before the step.
class HisRoomTest : public HisRoomFixture {
protected:
    // Gives the id of the last entry in the list of playing music, or an empty string when nothing
    // plays, so a silent room fails the comparison instead of reading past an empty list.
    std::string Music() {
        const auto playing = audio->PlayingMusic();
        return playing.empty() ? "" : playing.back()->id;
    }
};

TEST_F(HisRoomTest, EntryShowsTheBoysRoomFigureAndMusic) {
    ASSERT_TRUE(EnterRoom(B::boy_3));
    HisRoomSceneManager& room = *HisRoom();
    // The door sound is the mark of a room entry: exactly one here, and the room choice test
    // relies on the same count to show that no second entry took place.
    EXPECT_EQ(Played("wooddoor"), 1);
    EXPECT_EQ(room.m_CurCharacterType, B::boy_3);
    EXPECT_EQ(room.roomNameLabel->text(), "Yuto's Room");
    EXPECT_EQ(room.roomBG->spriteName(), "room_p11_3");
    ASSERT_NE(room.boyUnit(), nullptr);
    EXPECT_EQ(room.boyUnit()->gameObject()->parent(), room.boyRoot.get());
    EXPECT_EQ(room.boyUnit()->thisCharacterType, B::boy_3);
    EXPECT_EQ(Music(), "bgm_room_3");
    // One cell per entry of his spin-off table, the accessory first.
    ASSERT_EQ(Cells().size(), 2u);
    // The cell order is relied on by the later tests: cell 0 is the accessory and cell 1 the look,
    // matching the indexes of the stories they belong to.
    EXPECT_TRUE(Cell(0).m_IsAccType);
    EXPECT_FALSE(Cell(1).m_IsAccType);
    EXPECT_EQ(Cell(0).itemIconSprite->spriteName(), "b3_spinofflook_0_icon");
    EXPECT_EQ(Cell(1).itemPriceLabel->text(), "250");
    EXPECT_EQ(Cell(0).itemNameLabel->text(), "Yuto's Keepsake");
}

TEST_F(HisRoomTest, LinesFollowEachOtherOnTheFrameClockUntilTheBubbleCloses) {
    // A fixed seed makes the random waits the same on each run. It has to be set before the entry,
    // because the first line already shows during it.
    booted->engine().random().Seed(11);
    // Just one frame runs after the load, so the sound count read below holds the first line and
    // no later one.
    ASSERT_TRUE(EnterRoom(B::boy_1, 1));
    HisRoomBoyMentManager& ments = Ments();
    ASSERT_EQ(ments.m_MentList.size(), 3u);
    EXPECT_TRUE(ments.activeRoot->activeSelf());
    // The first line shows at once; each next one 5.5 to 10.5 s later.
    std::vector<double> shownAt{0};
    int played = Played("effect_textballon");
    EXPECT_EQ(played, 1);
    double t = 0;
    // Samples a minute of play in steps of 6 frames, 0.1 s at 60 frames a second. A new line is
    // noticed by the balloon sound's count going up, and its time is that of the sample.
    while (t < 60) {
        Run(6);
        t += 0.1;
        if (const int now = Played("effect_textballon"); now != played) {
            played = now;
            shownAt.push_back(t);
        }
    }
    // Even at the longest wait of 10.5 s, five more lines fit into the minute (5 x 10.5 = 52.5 s),
    // which makes six with the first.
    ASSERT_GE(shownAt.size(), 6u);
    for (size_t i = 1; i < shownAt.size(); ++i) {
        // The slack of 0.11 s covers the sampling: a line is seen up to one 0.1 s step late, which
        // can shorten or stretch a measured gap by that much, and the rest absorbs rounding in the
        // summed time.
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 5.5 - 0.11) << i;
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 10.5 + 0.11) << i;
    }
    ASSERT_TRUE(booted->game().Tap("Scene_HisRoom/MentBubble/Bubble/CloseBtn"));
    Run(1);
    EXPECT_FALSE(ments.isPlayChangeMent);
    EXPECT_FALSE(ments.activeRoot->activeSelf());
    EXPECT_EQ(HisRoom()->boyUnit()->m_CurPoseType(), P::Pose_0);
    // Thirty seconds is nearly three times the longest wait, so a line clock still running after
    // the close would have sounded again by then.
    Run(60 * 30);
    EXPECT_EQ(Played("effect_textballon"), played);
}

TEST_F(HisRoomTest, ALineShowsItsTextOnTwoLinesInItsPose) {
    // A line is text/emotion/pose. After JSON decoding this one still carries its own outer quotes
    // and a backslash followed by n; the label is expected without the quotes and with a real line
    // break.
    WriteJson("HisRoom_MentData", R"({"boy_1": ["\"Two\\nlines/2/Pose_1\""], "boy_2": []})");
    ASSERT_TRUE(EnterRoom(B::boy_1));
    // Two seconds is well below the 5.5 s minimum wait, so the line read here is still the first
    // one.
    Run(120);
    EXPECT_EQ(Ments().mentLabel->text(), "Two\nlines");
    EXPECT_EQ(HisRoom()->boyUnit()->m_CurPoseType(), P::Pose_1);
    // The face is checked with the bundles in, in the scenario; the close poses him calm.
    Ments().OnCloseBubble();
    EXPECT_EQ(HisRoom()->boyUnit()->m_CurPoseType(), P::Pose_0);
}

TEST_F(HisRoomTest, MalformedLinesAreSkippedAndABoyWithoutLinesShowsNoBubble) {
    // Four of the five lines break the format in different ways: no fields at all, an emotion that
    // is no number, a pose that does not exist, and a fourth field. Only the last line may
    // survive, so one bad line must not cost the boy his good ones.
    WriteJson("HisRoom_MentData",
              R"({"boy_1": ["no fields", "a/b/Pose_1", "a/1/Pose_9", "a/1/Pose_1/extra", "fine/1/Pose_2"], "boy_2": []})");
    ASSERT_TRUE(EnterRoom(B::boy_1));
    ASSERT_EQ(Ments().m_MentList.size(), 1u);
    EXPECT_EQ(Ments().m_MentList[0].text, "fine");
    EXPECT_EQ(log().Count("HisRoom_MentData: line \"no fields\" is not text/emotion/pose; skipped"), 1);
    EXPECT_EQ(log().Count("HisRoom_MentData: line \"a/1/Pose_9\" is not text/emotion/pose; skipped"), 1);
    // Boy_1's line has already sounded, so boy_2's silence is measured from this count and not
    // from zero.
    const int before = Played("effect_textballon");
    ASSERT_TRUE(EnterRoom(B::boy_2));
    EXPECT_FALSE(Ments().activeRoot->activeSelf());
    // Twenty seconds outlasts the longest wait between lines, so this also rules out a line that
    // starts late behind the hidden bubble.
    Run(60 * 20);
    EXPECT_EQ(Played("effect_textballon"), before);
}

TEST_F(HisRoomTest, TheNewStoryMessageShowsOnceThenTheUsualTip) {
    // This message is used up by being shown: the entry empties it, which is why the second entry
    // below falls back to the usual tip.
    Looks().spinoffMent = "Something new in my room!";
    ASSERT_TRUE(EnterRoom(B::boy_2));
    EXPECT_TRUE(Tip().activeRoot->activeSelf());
    EXPECT_EQ(TipText(), "Something new in my room!");
    EXPECT_TRUE(Looks().spinoffMent.empty());
    ASSERT_TRUE(EnterRoom(B::boy_2));
    // The usual tip names the episode that opens his first story, and the item it wants.
    EXPECT_EQ(TipText(),
              "Spin-off Story 1 opens when you finish Episode 3 “A Summer Promise”.\nGet Ren's Keepsake to play Spin-off Story 1.");
    ASSERT_TRUE(booted->game().Tap("Scene_HisRoom/Tip/Toast/CloseBtn"));
    EXPECT_FALSE(Tip().activeRoot->activeSelf());
}

// Every boy's first story is opened by an episode of his, which his room names; the tip
// follows what his stories still wait for.
TEST_F(HisRoomTest, TheTipNamesTheEpisodeThatOpensHisStory) {
    // Each row pairs a boy with the episode that opens his first story. The numbers do not follow
    // the boys' order (boy_1 has episode 8, boy_2 episode 3), so they cannot be worked out from
    // the boy's index.
    struct Case {
        B boy;
        const char* episode;
    } cases[] = {{B::boy_1, "Episode 8 “The Last Day of Term”"}, {B::boy_2, "Episode 3 “A Summer Promise”"},
                 {B::boy_3, "Episode 4 “A Day at the Shore”"},   {B::boy_4, "Episode 5 “Leaves on the Roof”"},
                 {B::boy_5, "Episode 6 “The Culture Festival”"}, {B::boy_6, "Episode 7 “First Snow”"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.boy));
        const std::string status = spinoff::StoryStatus(c.boy, 0);
        // The status has one line for each thing the story still waits for, the episode first.
        // Cutting at the first line break leaves out the item line; with no break, find gives npos
        // and substr keeps the whole text.
        EXPECT_EQ(status.substr(0, status.find('\n')), std::string("Spin-off Story 1 opens when you finish ") + c.episode + ".");
    }
    // Kai's room as the player meets it, then with his keepsake, then with his story open.
    ASSERT_TRUE(EnterRoom(B::boy_1));
    EXPECT_EQ(TipText(), "Spin-off Story 1 opens when you finish Episode 8 “The Last Day of Term”.\n"
                         "Get Kai's Keepsake to play Spin-off Story 1.");
    // With the keepsake owned, the item line drops out and only the episode line remains. The room
    // is entered again because the tip is put up on entry.
    Save("HaveSpinOffAcc_boy_1", "True");
    ASSERT_TRUE(EnterRoom(B::boy_1));
    EXPECT_EQ(TipText(), "Spin-off Story 1 opens when you finish Episode 8 “The Last Day of Term”.");
    // Story index 0 now has both its opening and its item, so the tip moves on to index 1, which
    // the text counts as Story 2.
    Looks().SaveSpinOffOpenStory(B::boy_1, 0);
    ASSERT_TRUE(EnterRoom(B::boy_1));
    EXPECT_EQ(TipText(), "Spin-off Story 2 opens when you reach a happy ending.\nGet Kai's Off-Day Look to play Spin-off Story 2.");
    // The saved value lists the indexes of the open stories. With 1 added and the look of index 1
    // owned, neither story waits for anything and the tip changes to its closing text.
    Save("SpinOffStory_boy_1", "0,1");
    Save("HaveBoyLook_boy_1_SpinOffLook_1", "true");
    ASSERT_TRUE(EnterRoom(B::boy_1));
    EXPECT_EQ(TipText(), "Both of his spin-off stories are ready to read.");
}

TEST_F(HisRoomTest, TheRoomChoiceEntersAnotherRoomAndStaysInTheRoomShown) {
    ASSERT_TRUE(EnterRoom(B::boy_2));
    ASSERT_TRUE(booted->game().Tap("Scene_HisRoom/ChangeRoomBtn"));
    Run(2);
    auto* pop = dynamic_cast<ChoiceHisRoomPop*>(Popups().CurPopup());
    ASSERT_NE(pop, nullptr);
    std::vector<ChoiceHisRoomUnit*> cards;
    pop->unitRoot->GetComponentsInChildren<ChoiceHisRoomUnit>(cards, false);
    // The cards stand in the boys' order counted from zero, so cards[3] is boy_4's room and
    // cards[1] is the boy_2 room entered above.
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards[3]->roomNameLabel->text(), "Haru's Room");
    EXPECT_EQ(cards[3]->characterSprite->spriteName(), "sel_p11_4");
    // Entry 0 of the button pair shows while no card is picked and entry 1 once one is; they swap,
    // so exactly one of them is up.
    EXPECT_TRUE(pop->selectBtnArr[0]->activeSelf());
    EXPECT_FALSE(pop->selectBtnArr[1]->activeSelf());

    // The room already shown: the popup closes and the room stays.
    cards[1]->OnSelectUnit();
    EXPECT_TRUE(cards[1]->isSelected());
    EXPECT_FALSE(cards[0]->isSelected());
    EXPECT_TRUE(pop->selectBtnArr[1]->activeSelf());
    EXPECT_FALSE(pop->selectBtnArr[0]->activeSelf());
    // Comparing addresses works here because no load is expected: the same manager has to be there
    // after the popup closes. The door count of 1 below confirms it.
    HisRoomSceneManager* shown = HisRoom();
    pop->OnEnterHisRoom();
    Run(3);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    EXPECT_EQ(HisRoom(), shown);
    EXPECT_EQ(Played("wooddoor"), 1);

    // Another room loads anew.
    HisRoom()->OnChangeOtherRoomBtn();
    Run(2);
    pop = dynamic_cast<ChoiceHisRoomPop*>(Popups().CurPopup());
    ASSERT_NE(pop, nullptr);
    // The list still holds the cards of the popup that was closed. It is emptied before it is
    // filled again, so that cards[4] belongs to the popup now open.
    cards.clear();
    pop->unitRoot->GetComponentsInChildren<ChoiceHisRoomUnit>(cards, false);
    cards[4]->OnSelectUnit();
    EXPECT_TRUE(cards[4]->isSelected());
    EXPECT_FALSE(cards[1]->isSelected());
    // Counted by its loads: the new room's manager may take the old one's freed address.
    const int loads = log().Count("Scene loaded: Scene_HisRoom");
    pop->OnEnterHisRoom();
    // A manager exists before the change too, so its presence alone would end the wait at once.
    // The load count must rise first, and the change must be over before the new room is read.
    ASSERT_TRUE(booted->game().RunUntil(
        [&] { return log().Count("Scene loaded: Scene_HisRoom") > loads && HisRoom() && !Scenes().IsChanging(); }));
    Run(2);
    EXPECT_EQ(Looks().hisRoomCharacter(), B::boy_5);
    EXPECT_EQ(HisRoom()->roomNameLabel->text(), "Sora's Room");
}

TEST_F(HisRoomTest, FromTheWaitRoomEveryPickEntersARoom) {
    ASSERT_TRUE(Enter());
    // Popups that come up at the start are closed first; otherwise the front popup read further
    // down might be one of them instead of the room choice.
    for (int i = 0; i < 20 && Popups().CurPopup(); ++i) {
        Popups().CurPopup()->OnClosePopup();
        Run(2);
    }
    // Boy_1 is stored as the last room visited on purpose. The wait room's button has to reset
    // this to Undefine, or picking boy_1 would count as the room already shown and nothing would
    // load.
    Looks().hisRoomCharacter(B::boy_1);
    Room()->OnHisRoomBtn();
    Run(2);
    EXPECT_EQ(Looks().hisRoomCharacter(), B::Undefine);
    auto* pop = dynamic_cast<ChoiceHisRoomPop*>(Popups().CurPopup());
    ASSERT_NE(pop, nullptr);
    // Raises the selection event directly in place of a tap on a card; the popup's enter step then
    // works from that choice.
    EventManager::EVENT_SELECT_HIS_ROOM.Raise(B::boy_1);
    pop->OnEnterHisRoom();
    ASSERT_TRUE(booted->RunUntilScene(kRoom));
    Run(2);
    EXPECT_EQ(HisRoom()->m_CurCharacterType, B::boy_1);
}

// Each tap on an owned item, from a starting dress, as the look rules save it.
TEST_F(HisRoomTest, CellTapRules) {
    // The dress function sets the state before the tap; the fields after it are the saved look,
    // look index, accessory and couple partner expected after a single tap on the cell.
    struct Case {
        const char* name;
        int cell;
        std::function<void(HisRoomTest&)> dress;
        K look;
        int lookIndex;
        bool accWorn;
        B couple;
    };
    // Gives boy_4 both items without a purchase and without putting either on, so a tap leads to
    // the wearing rules and not to the buy box.
    auto own = [](HisRoomTest&) {
        EventManager::EVENT_BUY_SPINOFF_ACC.Raise(B::boy_4);
        DataManager::Get().characterData->SetBoyHaveItem(B::boy_4, K::SpinOffLook, 1);
    };
    // An accessory tap keeps the look if that look allows it: over SpinOffLook 1 the look stays.
    // Over SpecialLook 0 or a couple look he goes back to DefaultLook 0, and in the couple case
    // the saved partner is cleared as well. Tapping something already worn takes it off, and
    // taking off the look also ends at DefaultLook 0.
    const std::vector<Case> cases{
        {"look put on", 1, [&](HisRoomTest& t) { own(t); }, K::SpinOffLook, 1, false, B::Undefine},
        {"worn look taken off", 1,
         [&](HisRoomTest& t) {
             own(t);
             EventManager::EVENT_SELECT_BOY_LOOK.Raise(B::boy_4, K::SpinOffLook, 1);
         },
         K::DefaultLook, 0, false, B::Undefine},
        {"accessory over an allowed look", 0,
         [&](HisRoomTest& t) {
             own(t);
             EventManager::EVENT_SELECT_BOY_LOOK.Raise(B::boy_4, K::SpinOffLook, 1);
         },
         K::SpinOffLook, 1, true, B::Undefine},
        {"accessory over a look it does not allow", 0,
         [&](HisRoomTest& t) {
             own(t);
             EventManager::EVENT_SELECT_BOY_LOOK.Raise(B::boy_4, K::SpecialLook, 0);
         },
         K::DefaultLook, 0, true, B::Undefine},
        {"accessory on the couple partner", 0,
         [&](HisRoomTest& t) {
             own(t);
             EventManager::EVENT_SELECT_COUPLE_BOY.Raise(B::boy_4);
             EventManager::EVENT_SELECT_BOY_LOOK.Raise(B::boy_4, K::CoupleLook, 0);
         },
         K::DefaultLook, 0, true, B::Undefine},
        {"worn accessory taken off", 0,
         [&](HisRoomTest& t) {
             own(t);
             EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(B::boy_4, true);
         },
         K::DefaultLook, 0, false, B::Undefine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store of his looks.
        for (const char* key : {"LookType_boy_4", "LookDataIndex_boy_4", "WearSpinOffAcc_boy_4", "CoupleLookBoyType"})
            DataManager::Get().SaveCurData(key, "");
        // Saved values outlive a case, so the plain starting dress is written out in full; without
        // it a case would begin in whatever the one before left on.
        Save("LookType_boy_4", "DefaultLook");
        Save("LookDataIndex_boy_4", "0");
        Save("WearSpinOffAcc_boy_4", "False");
        Save("CoupleLookBoyType", "Undefine");
        c.dress(*this);
        ASSERT_TRUE(EnterRoom(B::boy_4));
        // Earlier cases and the dressing may have played this sound already, so the tap is
        // measured as one more than the count so far.
        const int sounds = Played("effect_changelook1");
        Cell(c.cell).OnSelectItem();
        Run(1);
        EXPECT_EQ(Played("effect_changelook1"), sounds + 1);
        EXPECT_EQ(Looks().GetSavedBoyLookType(B::boy_4), c.look);
        EXPECT_EQ(Looks().GetSavedBoyLookIndex(B::boy_4), c.lookIndex);
        EXPECT_EQ(Looks().IsWearSpinOffAcc(B::boy_4), c.accWorn);
        EXPECT_EQ(Looks().GetCoupleLookBoy(), c.couple);
        // Both cells show what is saved now.
        for (SpinOffItemUnit* cell : Cells()) {
            EXPECT_TRUE(cell->haveStateGroup[0]->activeSelf());
            // The cell's own answer is compared with its widgets for both cells, since a tap on
            // one can change the other's state, for example when the accessory takes off the look.
            EXPECT_EQ(cell->wearGroupObj->activeSelf(), cell->IsWearItem());
            EXPECT_EQ(cell->itemWearStateLabel->text(), cell->IsWearItem() ? "Take off" : "Put on");
        }
        EXPECT_EQ(Cell(1).IsWearItem(), c.look == K::SpinOffLook && c.lookIndex == 1);
        EXPECT_EQ(Cell(0).IsWearItem(), c.accWorn);
        // Wearing an owned item opens no popup, unlike a purchase, which ends in the look-changed
        // popup.
        EXPECT_EQ(Popups().CurPopup(), nullptr);
    }
}

TEST_F(HisRoomTest, BuyingWithEnoughGoldPaysWearsCountsAndTellsOfTheStory) {
    // Story 0 is opened beforehand, so the keepsake is all it lacks: the button has its open face
    // and still carries the mark for the missing item.
    Looks().SaveSpinOffOpenStory(B::boy_3, 0);
    SetGold(1000);
    ASSERT_TRUE(EnterRoom(B::boy_3));
    EXPECT_EQ(StoryBtn(0).BtnSpriteArr[0]->spriteName(), "btn_p11_1");
    EXPECT_TRUE(StoryBtn(0).BtnSpriteArr[1]->gameObject()->activeSelf());
    std::vector<std::tuple<B, K, int>> bought;
    // The handler writes to a local list, so it is removed under the same owner and number, 901,
    // at the end of the test.
    EventManager::EVENT_BUY_BOY_LOOK.Subscribe(HisRoom(), 901, [&](B boy, K kind, int index) { bought.emplace_back(boy, kind, index); });
    // The mission counter is written as the owned count (the accessory and looks) plus one.
    auto mission = [] { return DataManager::Get().Read(CharacterKeys::kMissionCount.With({"BoyLook"})); };
    // Counts anew on each call, so the later comparisons use the number owned after that purchase
    // and not the one at the start.
    auto owned = [&] { return Looks().GetMissionCount(CommonDefine::eSpecialRewardType::BoyLook); };
    // State group 1 is the one for an item not owned yet; owned items show group 0, as the tap
    // rules test expects.
    EXPECT_TRUE(Cell(0).haveStateGroup[1]->activeSelf());

    Cell(0).OnSelectItem();
    Run(2);
    auto* confirm = dynamic_cast<BuyItemConfirmPop*>(Popups().CurPopup());
    ASSERT_NE(confirm, nullptr);
    // The cell and its buy box name what the item gives, as the popup after it does.
    EXPECT_EQ(Cell(0).itemNameLabel->text(), "Yuto's Keepsake");
    EXPECT_EQ(Cell(1).itemNameLabel->text(), "Yuto's Off-Day Look");
    EXPECT_EQ(confirm->itemNameLabel->text(), "Yuto's Keepsake");
    EXPECT_EQ(confirm->sellPriceLabel->text(), "200");
    // Opening the buy box costs nothing; the gold goes only when it is confirmed, here 1000 - 200
    // = 800.
    EXPECT_EQ(Gold(), "1000");
    confirm->OnOk();
    Run(2);
    EXPECT_EQ(Gold(), "800");
    EXPECT_TRUE(Looks().IsHaveSpinOffAcc(B::boy_3));
    EXPECT_TRUE(Looks().IsWearSpinOffAcc(B::boy_3));
    EXPECT_TRUE(Cell(0).wearGroupObj->activeSelf());
    ASSERT_EQ(bought.size(), 1u);
    // The accessory is announced through the look event as SpinOffLook with index 0, so listeners
    // must expect index 0 to stand for the accessory and not for a look.
    EXPECT_EQ(bought[0], std::make_tuple(B::boy_3, K::SpinOffLook, 0));
    EXPECT_EQ(mission(), owned() + 1);
    // Story 0 is playable now; its toast waits for the look-changed popup.
    EXPECT_FALSE(StoryBtn(0).BtnSpriteArr[1]->gameObject()->activeSelf());
    auto* changed = dynamic_cast<ChangeLookPop*>(Popups().CurPopup());
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->changeLookBoyType, B::boy_3);
    EXPECT_EQ(changed->twitterValue, 50);
    // The popup (and the post it shares) names the look, not the story it opens.
    EXPECT_EQ(changed->itemName->text(), "Yuto's Keepsake");
    const std::string toast = "You got the item for Yuto's Spin-off Story 1!\nSpin-off Story 1 is ready: tap its button to read it.";
    // The toast must not appear behind the look-changed popup, so the tip is read once before the
    // popup closes and once after.
    EXPECT_NE(TipText(), toast);
    changed->OnClosePopup();
    Run(2);
    EXPECT_EQ(TipText(), toast);

    // The look too, whose story is not open yet: the toast names story 2 and what opens it.
    Cell(1).OnSelectItem();
    Run(2);
    ASSERT_NE(dynamic_cast<BuyItemConfirmPop*>(Popups().CurPopup()), nullptr);
    static_cast<BuyItemConfirmPop*>(Popups().CurPopup())->OnOk();
    Run(2);
    // The price of 250 comes off what the keepsake left: 800 - 250 = 550.
    EXPECT_EQ(Gold(), "550");
    EXPECT_EQ(Looks().GetSavedBoyLookType(B::boy_3), K::SpinOffLook);
    EXPECT_EQ(Looks().GetSavedBoyLookIndex(B::boy_3), 1);
    EXPECT_EQ(Stored("HaveBoyLook_boy_3_SpinOffLook_1"), "true");
    // Face and mark are independent: the face stays locked because story index 1 is not open,
    // while the mark is gone because its item is owned.
    EXPECT_EQ(StoryBtn(1).BtnSpriteArr[0]->spriteName(), "btn_p11_1_lock");
    EXPECT_FALSE(StoryBtn(1).BtnSpriteArr[1]->gameObject()->activeSelf());
    Popups().CurPopup()->OnClosePopup();
    Run(2);
    EXPECT_EQ(TipText(), "You got the item for Yuto's Spin-off Story 2!\nSpin-off Story 2 opens when you reach a happy ending.");
    EXPECT_EQ(mission(), owned() + 1);
    EventManager::EVENT_BUY_BOY_LOOK.Unsubscribe(HisRoom(), 901);
}

TEST_F(HisRoomTest, TooLittleGoldOffersTheGoldShopAndBuysNothing) {
    SetGold(100);
    ASSERT_TRUE(EnterRoom(B::boy_3));
    // The list of shown message popups is emptied so that the count of one below belongs to this
    // tap alone. The price is 200 against 100 gold.
    Popups().commonPopups.clear();
    Cell(0).OnSelectItem();
    Run(2);
    EXPECT_EQ(dynamic_cast<BuyItemConfirmPop*>(Popups().CurPopup()), nullptr);
    ASSERT_EQ(Popups().commonPopups.size(), 1u);
    EXPECT_EQ(Popups().commonPopups[0].message, LocalizeText("CHARGE_GOLD_POP_CONFIRM"));
    EXPECT_EQ(Gold(), "100");
    EXPECT_FALSE(Looks().IsHaveSpinOffAcc(B::boy_3));
}

// Each story button's state, and what its tap does, in and out of test mode.
TEST_F(HisRoomTest, StoryButtons) {
    // Open and item are the two conditions of a story; face and mark are the expected looks of the
    // button, the face following open and the mark following a missing item.
    struct Case {
        const char* name;
        bool open, item, testMode;
        const char* face;
        bool mark;
        const char* tip;  // nullptr: the story launches
    };
    const std::vector<Case> cases{
        {"closed", false, false, false, "btn_p11_1_lock", true,
         "Spin-off Story 2 opens when you reach a happy ending.\nGet Sora's Off-Day Look to play Spin-off Story 2."},
        {"closed with its item", false, true, false, "btn_p11_1_lock", false,
         "Spin-off Story 2 opens when you reach a happy ending."},
        {"open without its item", true, false, false, "btn_p11_1", true, "Get Sora's Off-Day Look to play Spin-off Story 2."},
        {"playable", true, true, false, "btn_p11_1", false, nullptr},
        {"closed in test mode", false, false, true, "btn_p11_1_lock", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in each case, also when false, because the root object outlives the scene and
        // would carry test mode over into the next one.
        booted->root()->isTestMode = c.testMode;
        // The list holds story indexes: "1" opens only the second story, the one whose button is
        // tapped, and an empty list opens none.
        Save("SpinOffStory_boy_5", c.open ? "1" : "");
        Save("HaveBoyLook_boy_5_SpinOffLook_1", c.item ? "true" : "false");
        ASSERT_TRUE(EnterRoom(B::boy_5));
        SpinOffStoryUnit& button = StoryBtn(1);
        EXPECT_EQ(button.BtnSpriteArr[0]->spriteName(), c.face);
        EXPECT_EQ(button.BtnSpriteArr[1]->gameObject()->activeSelf(), c.mark);
        // The entry puts up a toast of its own. Closing it first means that a toast seen after the
        // tap was shown by the tap.
        Tip().OnCloseToast();
        ASSERT_TRUE(booted->game().Tap("Scene_HisRoom/SpinOffStories/StoryBtn_1"));
        if (c.tip) {
            EXPECT_EQ(TipText(), c.tip);
            EXPECT_TRUE(Tip().activeRoot->activeSelf());
            EXPECT_FALSE(Scenes().IsChanging());
            continue;
        }
        // Reached by the playable case and by test mode, which launches even a closed story
        // without its item. The launch data is filled in by the tap itself, before the scene
        // change is run to its end.
        const StoryResourceData& launch = Story().storyResourceData();
        EXPECT_EQ(launch.scriptType, CommonDefine::eScriptType::SpinOffStory);
        EXPECT_EQ(launch.loadFilePath, "Datas/EN/SpinOffStory/SpinOffStory_boy_5_1");
        EXPECT_EQ(launch.storyInfoType, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo);
        // Row 1 + 2 x 4.
        EXPECT_EQ(launch.storyInfo.StoryKey, "SpinOffStory_boy_5_1");
        EXPECT_EQ(Story().curStoryBoy(), B::boy_5);
        // Lets the launch finish, so that a following case does not start its room entry in the
        // middle of a scene change.
        ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    }
}

TEST_F(HisRoomTest, AStoryWithoutItsRowIsLoggedAndNotLaunched) {
    // The table is cut down to boy_1's two rows, 0 and 1. Boy_2 has index 1, so his story 0 needs
    // row 0 + 2 x 1 = 2, which is not there.
    WriteData("SpinOffStory/SpinOffStoryInfo", R"(<SpinOffStoryInfo><StoryList>
      <StoryInfo StoryType="SpinOffStory" StoryNum="1" StoryKey="SpinOffStory_boy_1_0" IsShowMidAD="false"/>
      <StoryInfo StoryType="SpinOffStory" StoryNum="2" StoryKey="SpinOffStory_boy_1_1" IsShowMidAD="false"/>
    </StoryList></SpinOffStoryInfo>)");
    // Test mode gets past the checks for opening and item, leaving the missing row as the one
    // thing that can stop the launch.
    booted->root()->isTestMode = true;
    ASSERT_TRUE(EnterRoom(B::boy_2));
    EXPECT_FALSE(StoryBtn(0).GoStoryPage());
    EXPECT_EQ(log().Count("SpinOffStoryInfo: no row 2 for story 0 of boy_2; not launched"), 1);
    EXPECT_FALSE(Scenes().IsChanging());
    // The refusal must leave the player where he was: no change under way and the current scene
    // still this room.
    EXPECT_EQ(Scenes().curScene.get(), HisRoom());
}

}  // namespace
}  // namespace hl::test
