// The date-select scene in the booted game on a copy of the sample content (no bundles, so
// pictures keep the names asked for): entry, the boy and date-kind choice, the figures, the
// tip box, the special-date gate and the launch, and the preview after a video.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/StandInRewardedVideo.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/DatePreview.h"
#include "game/hub/DateTipBox.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/DateCoupleLook.h"
#include "game/looks/GirlObjectUnit.h"
#include "tests/game/hub/WardrobeFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eDateType;
using CommonDefine::eScriptType;
using eGirlCoupleLookType = CharacterData::eGirlCoupleLookType;

// Plays the date-select scene from entry to the launch of a story and reads the parts that react
// to a choice. EnterDate brings the scene up by way of the wait room. A boy then goes in through
// Row, which passes him on to the figures, the tip box and the couple-look list and clears the
// date kind; a kind goes in through Kinds. The tip box keeps the current boy and kind, and from
// them starts the date or, after a completed video, the preview. Looks, tickets and names come
// from shared saves, so a test usually writes them before it enters.
class SelectDateTest : public WardrobeFixture {
protected:
    // Enters the date scene the way the wait room's button does (no boy chosen) or with a boy.
    [[nodiscard]] bool EnterDate(eCharacterType preselected = eCharacterType::Undefine) {
        return PassedSteps([&] {
            ASSERT_TRUE(Enter());
            // Popups from entering the wait room are closed, so they don't stand in the way of
            // what follows.
            CloseAllPopups();
            if (preselected == eCharacterType::Undefine) {
                Looks().selectDateBoy(eCharacterType::boy_5);  // from an earlier visit
                // This way in has to drop the boy left from before: the first test expects the
                // default boy_1 and not boy_5. The direct change below keeps the saved boy.
                Room()->OnStartDateBtn();
            } else {
                Looks().selectDateBoy(preselected);
                ASSERT_TRUE(Scenes().OnChangeScene(eScene::Scene_SelectDate, false));
            }
            ASSERT_TRUE(booted->RunUntilScene("Scene_SelectDate"));
            Run(3);
            // The other accessors lead through Row() without a check, so it is asserted once here.
            ASSERT_NE(Row(), nullptr);
        });
    }
    // Null while the scene has no manager, which lets EnterDate test for it. Tip and the tests
    // themselves dereference the result.
    DateStoryInfoController* Row() {
        SelectDateSceneManager* scene = SelectDateSceneManager::FindInstance();
        return scene ? scene->storyInfoCtrl.get() : nullptr;
    }
    DateTipBoxController& Tip() { return *Row()->tipBoxCtrl; }
    DateSelectController& Kinds() { return *Find("Scene_SelectDate/DateSelectRoom/DateKinds")->GetComponent<DateSelectController>(); }
    DateSelectUnit& KindBtn(eDateType kind) {
        return *Find("Scene_SelectDate/DateSelectRoom/DateKinds/" + std::string(EnumName(kind)))->GetComponent<DateSelectUnit>();
    }
    DateShowCharacterController& Figures() {
        return *Find("Scene_SelectDate/DateSelectRoom/Figures")->GetComponent<DateShowCharacterController>();
    }
    // Goes through the tip box's own reference, which works while the preview's object is switched
    // off, as it is until a video has been watched.
    DatePreviewController& Preview() { return *Tip().m_DatePreviewCtrl; }
    // The boys whose "chosen" state shows, and those whose "other" state shows.
    std::string ChosenButtons() {
        std::string on;
        // A button counts as chosen when its first state is on and its second off. One showing
        // both states would be left out, and the comparison would fail.
        for (const auto& b : Row()->boyBtnList)
            if (b->btnArr[0]->activeSelf() && !b->btnArr[1]->activeSelf()) on += std::string(EnumName(b->boyType));
        return on;
    }
    // Goes through the kinds by enum value, so it rests on the four real kinds being 0 to 3. Two
    // highlights at once would show as two joined names.
    std::string Highlighted() {
        std::string on;
        for (int k = 0; k < 4; ++k)
            if (KindBtn(static_cast<eDateType>(k)).selectObject->activeSelf()) on += std::string(EnumName(static_cast<eDateType>(k)));
        return on;
    }
    bool ButtonsShown() { return Tip().dateBtnGroup->activeSelf(); }
    std::string LastAlert() { return Popups().commonPopups.empty() ? "" : Popups().commonPopups.back().message; }
    // Runs a frame, then takes either a running change or the story scene already active as a yes.
    // As the game moves on here, read anything that belongs to the moment of the press first.
    bool ChangeAsked() {
        Run(1);
        return Scenes().IsChanging() || booted->game().engine().ActiveScene()->name() == "Scene_Story";
    }
    // A worn couple look is made of three saves: the heroine's look type, the look itself and the
    // boy it belongs to. The boy doesn't get the item by this; tests that need him to own it save
    // that separately.
    void WearCouple(eCharacterType boy, eGirlCoupleLookType look) {
        Save("GirlLookType", "CoupleLook");
        Looks().SaveGirlCoupleLook(look);
        Looks().SaveCoupleLookBoy(boy);
    }
    StandInRewardedVideo& Video() { return *booted->services().video; }
    // Long enough for the video's load, its close and the delayed reward.
    void WatchVideo() { booted->game().Advance(8); }
    // Takes just the active children. The pointers are plain ones and die when the preview builds
    // its list again, so fetch them anew after each opening.
    std::vector<DateScriptUnit*> Lines() {
        std::vector<DateScriptUnit*> out;
        for (const auto& child : Preview().ScriptRoot->children())
            if (child->activeSelf()) out.push_back(child->GetComponent<DateScriptUnit>());
        return out;
    }
};

// Comes in with no boy chosen, so the scene has to pick one, save him and show him in each of its
// parts, while the date kind stays open.
TEST_F(SelectDateTest, FromTheWaitRoomTheDefaultBoyIsChosenWithNoDateKind) {
    ASSERT_TRUE(EnterDate());
    ASSERT_EQ(Row()->boyBtnList.size(), 6u);
    EXPECT_EQ(Row()->boyBtnList[2]->nameLabelArr[0]->text(), "Yuto");
    EXPECT_EQ(Row()->boyBtnList[2]->nameLabelArr[1]->text(), "Yuto");
    EXPECT_EQ(Row()->m_CurSelectBoyType, eCharacterType::boy_1);
    EXPECT_EQ(Looks().selectDateBoy(), eCharacterType::boy_1);
    EXPECT_EQ(ChosenButtons(), "boy_1");
    // A boy without a kind is a valid state: the tip box has his background, tipbox_p19_1, but no
    // preview, no buttons and no title yet.
    EXPECT_EQ(Kinds().m_SelectDateType, eDateType::Undefine);
    EXPECT_EQ(Highlighted(), "");
    EXPECT_EQ(Tip().m_CurBoyType, eCharacterType::boy_1);
    EXPECT_EQ(Tip().tipBGSprite->spriteName(), "tipbox_p19_1");
    EXPECT_EQ(Tip().dateTypeSprite->spriteName(), "txt_p19_6");
    EXPECT_FALSE(Tip().previewRoot->activeSelf());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(Tip().dateTitle->text(), "");
    // The couple-look list shows the chosen boy's looks.
    ASSERT_EQ(Row()->coupleLookCtrl->coupleLookUnitList.size(), 2u);
    EXPECT_EQ(Row()->coupleLookCtrl->m_CurSelectBoy, eCharacterType::boy_1);
    EXPECT_EQ(Figures().boyRoot->children().size(), 1u);
    EXPECT_EQ(Figures().girlRoot->children().size(), 1u);
}

// Row, tip box and couple-look list each keep their own copy of the boy, so all three are
// compared, and the first look in the list as well.
TEST_F(SelectDateTest, APreselectedBoyIsChosenAndTheTipBoxShowsHim) {
    ASSERT_TRUE(EnterDate(eCharacterType::boy_4));
    EXPECT_EQ(Row()->m_CurSelectBoyType, eCharacterType::boy_4);
    EXPECT_EQ(ChosenButtons(), "boy_4");
    EXPECT_EQ(Tip().m_CurBoyType, eCharacterType::boy_4);
    EXPECT_EQ(Tip().tipBGSprite->spriteName(), "tipbox_p19_4");
    EXPECT_EQ(Row()->coupleLookCtrl->m_CurSelectBoy, eCharacterType::boy_4);
    EXPECT_EQ(Row()->coupleLookCtrl->coupleLookUnitList.at(0)->m_BoyType, eCharacterType::boy_4);
}

TEST_F(SelectDateTest, ChoosingKindsHighlightsOneAndABoyChangeClearsItButKeepsTheTitle) {
    ASSERT_TRUE(EnterDate(eCharacterType::boy_2));
    int raised = 0, tag = 0;
    // The counter's address and the tag together name this subscription, and the same pair is
    // needed to end it.
    EventManager::EVENT_SELECT_DATE_TYPE.Subscribe(&raised, tag, [&](eDateType) { ++raised; });
    Kinds().OnSelectDateBtn(eDateType::SpecialDate_1);
    EXPECT_EQ(Highlighted(), "SpecialDate_1");
    EXPECT_TRUE(KindBtn(eDateType::SpecialDate_1).m_IsSelectBtn);
    EXPECT_EQ(Tip().dateTypeSprite->spriteName(), "txt_p19_3");
    // The picture is named by boy and kind, b2 and sd1 for boy_2's SpecialDate_1, and lies in the
    // atlas of that boy.
    EXPECT_EQ(Tip().illustSprite->spriteName(), "illust_b2_sd1");
    EXPECT_EQ(Tip().illustSprite->atlas(), "illust_boy_2");
    EXPECT_EQ(Tip().dateTitle->text(), "Ren's Special Date");
    EXPECT_TRUE(Tip().previewRoot->activeSelf());
    EXPECT_EQ(Tip().previewAni->currentStateName(), "IllustAni");
    EXPECT_TRUE(ButtonsShown());
    // The same kind again changes nothing; another moves the highlight.
    Kinds().OnSelectDateBtn(eDateType::SpecialDate_1);
    // The highlight would look the same after a second choice, so the number of events is what
    // shows that the repeat was dropped.
    EXPECT_EQ(raised, 1);
    Kinds().OnSelectDateBtn(eDateType::NormalDate_2);
    EXPECT_EQ(Highlighted(), "NormalDate_2");
    EXPECT_EQ(Tip().dateTypeSprite->spriteName(), "txt_p19_2");
    EXPECT_EQ(Tip().illustSprite->spriteName(), "illust_b2_nd2");
    EXPECT_EQ(Tip().dateTitle->text(), "A Walk with Ren");

    // Another boy: no kind, no buttons, the old title and picture stay until a kind is chosen.
    Row()->OnSelectBoyBtn(eCharacterType::boy_5);
    EXPECT_EQ(Kinds().m_SelectDateType, eDateType::Undefine);
    EXPECT_EQ(Highlighted(), "");
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(Tip().previewRoot->activeSelf());
    EXPECT_EQ(Tip().dateTypeSprite->spriteName(), "txt_p19_6");
    EXPECT_EQ(Tip().dateTitle->text(), "A Walk with Ren");
    EXPECT_EQ(Tip().illustSprite->spriteName(), "illust_b2_nd2");
    EXPECT_EQ(Tip().tipBGSprite->spriteName(), "tipbox_p19_5");
    EXPECT_EQ(ChosenButtons(), "boy_5");
    Kinds().OnSelectDateBtn(eDateType::NormalDate_1);
    EXPECT_EQ(Tip().dateTitle->text(), "An Afternoon with Sora");
    // NormalDate_1 has no letters for its kind: it gives illust_b5_1, where NormalDate_2 gives
    // names like illust_b2_nd2.
    EXPECT_EQ(Tip().illustSprite->spriteName(), "illust_b5_1");

    // The chosen boy tapped again: his figure is made anew and the kind is cleared again.
    Ref<BoyObjectUnit> before = Figures().m_BoyUnit;
    Row()->OnSelectBoyBtn(eCharacterType::boy_5);
    Run(1);
    EXPECT_FALSE(before);
    ASSERT_TRUE(Figures().m_BoyUnit);
    EXPECT_EQ(Kinds().m_SelectDateType, eDateType::Undefine);
    EXPECT_EQ(Figures().boyRoot->children().size(), 1u);
    // The event outlives this test while the handler writes to a local counter, so it has to be
    // unsubscribed before the test returns.
    EventManager::EVENT_SELECT_DATE_TYPE.Unsubscribe(&raised, tag);
}

// Two rules on a change of boy: the heroine's figure stays the same object, and a boy who isn't
// the partner of the couple look she wears goes back to his last other look.
TEST_F(SelectDateTest, TheHeroineIsMadeOnceAndABoyOutOfHerCoupleLookWearsHisLastOtherLook) {
    // boy_3 last wore spin-off look 1, then a couple look; the heroine wears boy_2's.
    Looks().SetBoyHaveItem(eCharacterType::boy_3, CommonDefine::eBoyLookType::SpinOffLook, 1);
    // The event tells the game of the spin-off look before the couple look is saved over it. In
    // the other order there would be no earlier look for boy_3 to return to.
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_3, CommonDefine::eBoyLookType::SpinOffLook, 1);
    Looks().SaveBoyLook(eCharacterType::boy_3, CommonDefine::eBoyLookType::CoupleLook, 0);
    WearCouple(eCharacterType::boy_2, eGirlCoupleLookType::boy_2_0);
    Looks().SaveBoyLook(eCharacterType::boy_2, CommonDefine::eBoyLookType::CoupleLook, 0);
    ASSERT_TRUE(EnterDate(eCharacterType::boy_2));
    // Her partner keeps the couple look.
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_2), CommonDefine::eBoyLookType::CoupleLook);
    // Kept to compare addresses later: after two changes of boy it must still be the same figure.
    GirlObjectUnit* girl = Figures().m_GirlUnit.get();
    ASSERT_NE(girl, nullptr);
    // She wears boy_2_0, so boy_3 isn't her partner, and his saved couple look must give way to
    // spin-off look 1.
    Row()->OnSelectBoyBtn(eCharacterType::boy_3);
    Run(1);
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_3), CommonDefine::eBoyLookType::SpinOffLook);
    EXPECT_EQ(Looks().GetSavedBoyLookIndex(eCharacterType::boy_3), 1);
    // Read from the store too, so the change is saved and not just held in memory.
    EXPECT_EQ(Stored("LookType_boy_3"), "SpinOffLook");
    Row()->OnSelectBoyBtn(eCharacterType::boy_6);
    Run(1);
    EXPECT_EQ(Figures().m_GirlUnit.get(), girl);
    EXPECT_EQ(Figures().girlRoot->children().size(), 1u);
}

// Each case saves what is owned and worn, enters, chooses boy_2's second special date and presses
// start. Looks are counted from 0 and dates from 1: the second date needs look 1, so boy_2_1 opens
// it and boy_2_0 doesn't.
TEST_F(SelectDateTest, ASpecialDatePlaysOnlyInTheMatchingCoupleLook) {
    struct Case {
        const char* name;
        bool owned;
        std::optional<eGirlCoupleLookType> worn;
        const char* alertKey;  // nullptr: the date starts
    };
    const Case cases[] = {
        {"not owned", false, std::nullopt, "BUY_COUPLE_LOOK_ALERT"},
        {"owned, not worn", true, std::nullopt, "WEAR_COUPLE_LOOK_ALERT"},
        {"owned, the other look worn", true, eGirlCoupleLookType::boy_2_0, "WEAR_COUPLE_LOOK_ALERT"},
        {"owned, another boy's worn", true, eGirlCoupleLookType::boy_3_1, "WEAR_COUPLE_LOOK_ALERT"},
        {"worn", true, eGirlCoupleLookType::boy_2_1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written as false too, since the save of one pass would otherwise carry over into the
        // next.
        Save("HaveBoyLook_boy_2_CoupleLook_1", c.owned ? "true" : "false");
        Save("GirlLookType", c.worn ? "CoupleLook" : "NormalLook");
        if (c.worn) {
            Looks().SaveGirlCoupleLook(*c.worn);
            // The look and its boy are saved apart and have to agree, so the boy is taken from the
            // look: boy_3 for boy_3_1, boy_2 for the others.
            Looks().SaveCoupleLookBoy(*c.worn == eGirlCoupleLookType::boy_3_1 ? eCharacterType::boy_3 : eCharacterType::boy_2);
        }
        // Starts each pass from 0, so a refused date must leave "0" and a started one must write
        // "1".
        Save("CurScriptGotyaTicket_SpecialDate_2_boy_2", "0");
        ASSERT_TRUE(EnterDate(eCharacterType::boy_2));
        // Requests from entering the scene are dropped, so the count below covers this date alone.
        Popups().commonPopups.clear();
        Kinds().OnSelectDateBtn(eDateType::SpecialDate_2);
        // A locked date's start looks locked; it still answers, with what the date needs.
        EXPECT_EQ(Tip().goDateBtnFace->color, Tip().goDateBtnColor[c.alertKey ? 1 : 0]);
        // Guards the check above, which would pass in either state if the two colours were the
        // same.
        EXPECT_NE(Tip().goDateBtnColor[0], Tip().goDateBtnColor[1]);
        Tip().OnGoDateBtn();
        if (c.alertKey) {
            ASSERT_EQ(Popups().commonPopups.size(), 1u);
            const std::string title = Popups().commonPopups[0].title;
            EXPECT_TRUE(title == "COMMON_ALERT" || title == Localized("COMMON_ALERT")) << title;
            EXPECT_EQ(Popups().commonPopups[0].cancelCaption, "");
            // It names the look as the couple list sells it, not by the date it opens.
            EXPECT_EQ(LastAlert(), SaveText::Format(Localized(c.alertKey), {Localized("INDEX_1"), Localized("ITEM_boy_2_CoupleLook_1")}));
            // The check above is built from the same keys and formatting as the game's text, so
            // the finished sentence is compared too. The case "not owned" must read "Buy Couple
            // Look with Him first to start special date 2."
            EXPECT_EQ(LastAlert(), std::string(c.owned ? "Put on" : "Buy") + " Couple Look with Him first to start special date 2.");
            EXPECT_EQ(Stored("CurScriptGotyaTicket_SpecialDate_2_boy_2"), "0");
            EXPECT_FALSE(ChangeAsked());
            CloseAllPopups();
        } else {
            EXPECT_TRUE(Popups().commonPopups.empty()) << LastAlert();
            EXPECT_EQ(Stored("CurScriptGotyaTicket_SpecialDate_2_boy_2"), "1");
            EXPECT_EQ(Story().storyResourceData().scriptType, eScriptType::SpecialDate_2);
            EXPECT_EQ(Story().storyResourceData().storyInfo.StoryKey, "boy_2");
            EXPECT_EQ(Story().storyResourceData().storyInfoType, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo);
            EXPECT_EQ(Story().curStoryBoy(), eCharacterType::boy_2);
            // Asked last, because it runs a frame and the change may begin.
            EXPECT_TRUE(ChangeAsked());
        }
    }
}

// The couple list on the same screen puts the look on and off: the start follows at once.
TEST_F(SelectDateTest, TheStartOfASpecialDateLooksOpenExactlyWhileItsLookIsWorn) {
    // boy_1 owns look 0 from the start but doesn't wear it, so the date begins locked and just the
    // wearing changes.
    Looks().SetBoyHaveItem(eCharacterType::boy_1, CommonDefine::eBoyLookType::CoupleLook, 0);
    ASSERT_TRUE(EnterDate(eCharacterType::boy_1));
    // The first colour is the open state, the second the locked one.
    auto open = [&] { return Tip().goDateBtnFace->color == Tip().goDateBtnColor[0]; };
    Kinds().OnSelectDateBtn(eDateType::SpecialDate_1);
    EXPECT_FALSE(open());
    // Found by its item index and not by its place in the list: index 0 is the look that special
    // date 1 needs.
    DateCoupleLookUnit* look = nullptr;
    for (const auto& unit : Row()->coupleLookCtrl->coupleLookUnitList)
        if (unit && unit->m_ItemIndex == 0) look = unit.get();
    ASSERT_NE(look, nullptr);
    look->OnSelectUnit();  // put on
    // The button's colour is read after one frame, with no new choice of a kind in between.
    Run(1);
    EXPECT_TRUE(open());
    look->OnSelectUnit();  // taken off
    Run(1);
    EXPECT_FALSE(open());
    // A normal date needs no look.
    Kinds().OnSelectDateBtn(eDateType::NormalDate_1);
    EXPECT_TRUE(open());
}

// The reward flag stands for a ticket paid earlier. The date starts all the same, but the ticket's
// key is never written, which Stored reports as "absent".
TEST_F(SelectDateTest, ATicketAlreadyPaidIsNotRecordedAgain) {
    Looks().SetBoyHaveItem(eCharacterType::boy_1, CommonDefine::eBoyLookType::CoupleLook, 0);
    WearCouple(eCharacterType::boy_1, eGirlCoupleLookType::boy_1_0);
    Save("Reward_SpecialDate_1_boy_1_GotyaTicket", "true");
    ASSERT_TRUE(EnterDate(eCharacterType::boy_1));
    Kinds().OnSelectDateBtn(eDateType::SpecialDate_1);
    Tip().OnGoDateBtn();
    EXPECT_TRUE(ChangeAsked());
    EXPECT_EQ(Stored("CurScriptGotyaTicket_SpecialDate_1_boy_1"), "absent");
}

// A normal date plays its own file, NormalDate_2_boy_3 here, unless a branch is saved for it. A
// saved path that leads out of the data folder is passed over, and the date's own file plays.
TEST_F(SelectDateTest, ANormalDatePlaysItsFileOrItsSavedBranch) {
    struct Case {
        const char* branch;  // saved for the story, or nullptr
        const char* played;
    };
    const Case cases[] = {
        {nullptr, "Datas/EN/DateData/DateStory/NormalDate_2_boy_3"},
        {"Datas/EN/ConnectingStoryData/DateBranch_1", "Datas/EN/ConnectingStoryData/DateBranch_1"},
        {"../../outside", "Datas/EN/DateData/DateStory/NormalDate_2_boy_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // The key is written in each pass, also without a branch, so that none is left from the
        // pass before.
        Save("connectStory_NormalDate_2_boy_3", c.branch ? c.branch : "");
        ASSERT_TRUE(EnterDate(eCharacterType::boy_3));
        Kinds().OnSelectDateBtn(eDateType::NormalDate_2);
        Tip().OnGoDateBtn();
        EXPECT_EQ(Story().storyResourceData().loadFilePath, c.played);
        EXPECT_EQ(Story().storyResourceData().storyInfo.StoryType, "NormalDate_2");
        // Unlike a special date, a normal one records no ticket, so its key doesn't come into
        // being.
        EXPECT_EQ(Stored("CurScriptGotyaTicket_NormalDate_2_boy_3"), "absent");
        EXPECT_TRUE(ChangeAsked());
        // Lets the change finish, so the next pass doesn't start in the middle of it.
        ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    }
}

// The table's single row has the right date type but belongs to boy_1. A row has to match in both
// type and boy, so boy_4 finds none.
TEST_F(SelectDateTest, ADateWithoutItsRowIsLoggedAndNotPlayed) {
    WriteData("DateEpisodeStoryInfo",
              "<DateEpisodeStoryInfo><StoryList><StoryInfo StoryType=\"NormalDate_1\" StoryNum=\"1\" StoryKey=\"boy_1\" "
              "IsShowMidAD=\"false\" /></StoryList></DateEpisodeStoryInfo>");
    ASSERT_TRUE(EnterDate(eCharacterType::boy_4));
    // A copy, not a reference: a launch that wrote a new path would otherwise change both sides of
    // the comparison.
    const std::string before = Story().storyResourceData().loadFilePath;
    Kinds().OnSelectDateBtn(eDateType::NormalDate_1);
    Tip().OnGoDateBtn();
    EXPECT_TRUE(log().Contains("no row in DateEpisodeStoryInfo for NormalDate_1 boy_4"));
    EXPECT_EQ(Story().storyResourceData().loadFilePath, before);
    EXPECT_FALSE(ChangeAsked());
}

// Comes by the cabinet: buying boy_6's couple look brings up a popup that leads to the date scene
// with him already chosen.
TEST_F(SelectDateTest, TheSpecialDatePopupLeadsHereWithItsBoy) {
    ASSERT_TRUE(OpenCabinet());
    ShowTab(ClothRoomTapController::eTapType::coupleLook);
    auto* cell = BoyCell<CoupleLookShopUnit>("CoupleLookList", eCharacterType::boy_6, 0);
    ASSERT_NE(cell, nullptr);
    cell->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    // The popup about the date is looked for after this one is closed, so the order of the two
    // matters.
    Front<ChangeLookPop>()->OnClosePopup();
    Run(2);
    auto* date = Front<DateOpenAlertPop>();
    ASSERT_NE(date, nullptr);
    // The look bought has index 0, and the message counts dates from 1, so it names Leo and "1".
    EXPECT_EQ(date->alertLabel->text(), SaveText::Format(Localized("SPECIAL_DATE_OPEN_ALERT"), {"Leo", "1"}));
    EXPECT_EQ(date->boySprite->spriteName(), "ch_p6_boy_6");
    date->OnGoDatePage();
    ASSERT_TRUE(booted->RunUntilScene("Scene_SelectDate"));
    Run(3);
    EXPECT_EQ(Row()->m_CurSelectBoyType, eCharacterType::boy_6);
    EXPECT_EQ(Tip().m_CurBoyType, eCharacterType::boy_6);
    EXPECT_EQ(Tip().tipBGSprite->spriteName(), "tipbox_p19_6");
    // The wait room stays in the back history.
    booted->game().PressBack();
    EXPECT_TRUE(booted->RunUntilScene("Scene_WaitRoom"));
}

// ---- the preview

TEST_F(SelectDateTest, ACompletedVideoOpensThePreviewOnceAndEachOpeningRebuildsIt) {
    // Despite its key, the first save holds the family name and the second the given one: Lin and
    // Mei give "Mei" as the short name and "Mei Lin" as the full one.
    Save("GirlFirstlName", "Lin");
    Save("GirlLastlName", "Mei");
    ASSERT_TRUE(EnterDate(eCharacterType::boy_1));
    Kinds().OnSelectDateBtn(eDateType::NormalDate_1);
    // The button says that a video plays for the preview.
    const Label* caption = Tip().dateBtnGroup->Find("PreviewBtn/Label")->GetComponent<Label>();
    EXPECT_NE(caption->text().find("(video)"), std::string::npos) << caption->text();
    // A closed video uses up the loaded one, and no other loads: offers that never show, then a
    // completed one: one preview.
    Video().watchToReward = false;
    Video().fill = false;
    Tip().OnShowPreviewBtn();
    WatchVideo();
    Video().watchToReward = true;
    // Taken after the closed video, so the checks below count just the videos shown from here on.
    const int shows = Video().shows;
    Tip().OnShowPreviewBtn();
    WatchVideo();
    Tip().OnShowPreviewBtn();
    WatchVideo();
    EXPECT_FALSE(Preview().gameObject()->activeSelf());
    EXPECT_EQ(Video().shows, shows);
    // The next load fills only after the wait of this offer ran out.
    Video().fill = true;
    Tip().OnShowPreviewBtn();
    WatchVideo();
    EXPECT_FALSE(Preview().gameObject()->activeSelf());
    Tip().OnShowPreviewBtn();
    WatchVideo();
    // Of the four offers since the count was taken, just the last showed a video.
    EXPECT_EQ(Video().shows, shows + 1);
    ASSERT_TRUE(Preview().gameObject()->activeSelf());
    // Both callbacks must be gone once the video has paid out. One left behind by an earlier offer
    // could open the preview a second time.
    EXPECT_FALSE(Tip().ActionMovAdComplete);
    EXPECT_FALSE(Tip().ActionMovAdCancel);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->nameLabel->text(), "Kai");
    EXPECT_EQ(lines[0]->scriptLabel->text(), "Mei, over here!");
    EXPECT_EQ(lines[1]->nameLabel->text(), "Mei");
    EXPECT_EQ(lines[2]->scriptLabel->text(), "Mei Lin... I like saying your whole name.");
    // A line hands its drags on to the list's scroll view, so the list can be moved by dragging on
    // a line.
    EXPECT_EQ(lines[0]->dragScrollView.get(), Preview().scriptScrollView.get());
    EXPECT_EQ(Preview().storyTitle->text(), "An Afternoon with Kai");
    EXPECT_EQ(Preview().illustSprite->spriteName(), "illust_b1_1");
    EXPECT_FALSE(booted->root()->topBarManager->m_TopBarObj->activeSelf());
    EXPECT_EQ(Preview().m_CurBoyType, eCharacterType::boy_1);
    EXPECT_EQ(Preview().m_CurDateType, eDateType::NormalDate_1);

    // Closed, the top bar comes back; opened again, the list is built anew from the file.
    Preview().OnCloseLayer();
    Run(1);
    EXPECT_FALSE(Preview().gameObject()->activeSelf());
    EXPECT_TRUE(booted->root()->topBarManager->m_TopBarObj->activeSelf());
    // The closed preview still holds its old lines, so the Ref can be taken from the pointer here.
    // After the next opening that pointer is dead, and the Ref tells so.
    Ref<DateScriptUnit> old = lines[0];
    Tip().OnShowPreviewBtn();
    WatchVideo();
    Run(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Lines().size(), 4u);
    // Lines() skips what is switched off, so the children are counted too: old lines must be gone
    // and not just hidden.
    EXPECT_EQ(Preview().ScriptRoot->children().size(), 4u);
    // The back key steps back out of the preview as its close button does.
    // (the messages of the offers that never showed first)
    CloseAllPopups();
    booted->game().PressBack();
    Run(1);
    EXPECT_FALSE(Preview().gameObject()->activeSelf());
    EXPECT_TRUE(booted->root()->topBarManager->m_TopBarObj->activeSelf());
    EXPECT_EQ(booted->game().engine().ActiveScene()->name(), "Scene_SelectDate");
}

// The widest given names the entry takes keep to their line's cell, in one line.
TEST_F(SelectDateTest, TheWidestNamesStayOnTheirLinesCell) {
    Save("GirlFirstlName", "Lin");
    Save("GirlLastlName", "Mei");
    ASSERT_TRUE(EnterDate(eCharacterType::boy_1));
    Kinds().OnSelectDateBtn(eDateType::NormalDate_1);
    Tip().OnShowPreviewBtn();
    WatchVideo();
    ASSERT_TRUE(Preview().gameObject()->activeSelf());
    // The second line is the one spoken by the heroine, so its name label is the one that has to
    // hold a name typed by the player.
    DateScriptUnit& line = *Lines().at(1);
    const Rect cell = line.gameObject()->Find("Bg")->GetComponent<Sprite>()->WorldRect();
    // A wide Latin letter, a Chinese character and a full-width letter are tried, since their
    // widths differ.
    for (const char* given : {"WWWWWWWWWWWW", "林林林林林林林林林林林林", "ＷＷＷＷＷＷＷＷＷＷＷＷ"}) {
        SCOPED_TRACE(given);
        // The line is filled again directly: UserName stands for the given name, so the new save
        // shows without another video.
        Save("GirlLastlName", given);
        DatePreviewInfo info;
        info.Name = "UserName";
        info.Script = "a line";
        line.InitScriptUnit(info, Preview().scriptScrollView.get());
        Run(1);
        // The whole name must still be there, so a long one can't be made to fit by cutting it.
        ASSERT_EQ(line.nameLabel->text(), given);
        const Rect shown = line.nameLabel->WorldRect();
        EXPECT_GE(shown.x, cell.x);
        EXPECT_LE(shown.x + shown.w, cell.x + cell.w);
        EXPECT_LE(shown.h, 30.f) << "one line";
    }
}

// First a video closed early, which must change nothing, then a completed one for a date whose
// preview has no lines. The preview still opens then, with title and picture.
TEST_F(SelectDateTest, AClosedVideoLeavesTheTipBoxAsItWasAndAnEmptyFileGivesAnEmptyList) {
    ASSERT_TRUE(EnterDate(eCharacterType::boy_6));
    Kinds().OnSelectDateBtn(eDateType::NormalDate_2);
    Video().watchToReward = false;
    Tip().OnShowPreviewBtn();
    WatchVideo();
    EXPECT_FALSE(Preview().gameObject()->activeSelf());
    // The completion callback goes after a cancel as well, so the next offer starts with its own.
    EXPECT_FALSE(Tip().ActionMovAdComplete);
    EXPECT_TRUE(ButtonsShown());
    // The chosen kind must survive the cancel, as the second offer below relies on it and doesn't
    // choose again.
    EXPECT_EQ(Tip().m_CurDateType, eDateType::NormalDate_2);
    Video().watchToReward = true;
    Tip().OnShowPreviewBtn();
    WatchVideo();
    ASSERT_TRUE(Preview().gameObject()->activeSelf());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Preview().storyTitle->text(), "A Walk with Leo");
    EXPECT_EQ(Preview().illustSprite->spriteName(), "illust_b6_nd2");
}

TEST_F(SelectDateTest, TheHeroinesNamesFollowTheLanguageAndAreShownAsTyped) {
    struct Case {
        const char* lang;
        const char* family;
        const char* given;
        const char* user;
        const char* full;
    };
    // English puts the given name first with a space between, Chinese the family name first with
    // none. In the last case each opening bracket becomes "[[]", so A[b] turns into A[[]b] and the
    // label shows it as typed and doesn't read it as markup.
    const Case cases[] = {
        {"English", "Lin", "Mei", "Mei", "Mei Lin"},
        {"ChineseTraditional", "林", "美", "美", "林美"},
        {"English", "[ff0000]", "A[b]", "A[[]b]", "A[[]b] [[]ff0000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        booted->root()->m_Lang = c.lang;
        Save("GirlFirstlName", c.family);
        Save("GirlLastlName", c.given);
        // ReplaceNames is static and reads language and saves at the call, so these cases need no
        // scene.
        EXPECT_EQ(DateScriptUnit::ReplaceNames("UserName / FullName"), std::string(c.user) + " / " + c.full);
    }
    // In Chinese the preview reads the language's own file.
    booted->root()->m_Lang = "ChineseTraditional";
    Save("GirlFirstlName", "林");
    Save("GirlLastlName", "美");
    ASSERT_TRUE(EnterDate(eCharacterType::boy_1));
    // The date kind's caption is a picture of words: the Chinese one, loaded from its folder.
    const Sprite& caption = *Tip().dateTypeSprite;
    EXPECT_NE(caption.atlas().find("TW"), std::string::npos) << caption.atlas();
    // A matching name doesn't show that the picture is there, so the registry is asked whether the
    // atlas really holds it.
    EXPECT_TRUE(AtlasRegistry::Current()->Has(caption.atlas(), caption.spriteName())) << caption.spriteName();
    // Opens the preview by hand, without a video, as just its contents in the other language
    // matter here.
    Preview().gameObject()->SetActive(true);
    Preview().InitObject(eCharacterType::boy_1, eDateType::NormalDate_1, Tip().illustSprite.get(), "title");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->nameLabel->text(), "凱");
    EXPECT_EQ(lines[0]->scriptLabel->text(), "美，這裡！");
    // Full name in the Chinese order: family name 林, then given name 美, with no space.
    EXPECT_EQ(lines[2]->scriptLabel->text(), "林美……我喜歡叫妳的全名。");
    booted->root()->m_Lang = "English";
}

}  // namespace
}  // namespace hl::test
