// The wait room's entry and its popups: the start popups in slot order, each by its own test;
// the slots nobody registered; the mid ad and the ending toast once each; the hub's buttons;
// the hint shop's rows; the add-ons of later parts.
#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "game/ads/AdsSetup.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/story/BuyHintUnit.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using eCharacterType = CommonDefine::eCharacterType;

// What the start popups' tests saw: the slot asked and the popup in front at that moment.
std::vector<std::pair<std::string, std::string>> g_Asked;

// A start popup whose own test answers `pass`; it records each test.
class ScriptedStartPop : public ComponentT<ScriptedStartPop, RPopupController> {
public:
    bool pass = true;
    // -1 means no tab has been asked for, so a 2 found here must have come through OnSelectTapBtn.
    int tab = -1;
    ScriptedStartPop() {
        // OnClosePopup is the inherited method and OnSelectTapBtn is this class's own; both are
        // registered so that they can be called by their string names.
        RegisterMethod("OnClosePopup", &ScriptedStartPop::OnClosePopup);
        RegisterMethod("OnSelectTapBtn", &ScriptedStartPop::OnSelectTapBtn);
    }
    // The front popup is read at the moment of the question, so each pair tells whether an earlier
    // popup had already opened. An empty second name means that nothing was in front.
    bool CheckMenuallyConditionCheck() override {
        RPopupManager* popups = GameBase::FindInstance()->popupManager.get();
        RPopupController* front = popups->CurPopup();
        g_Asked.emplace_back(gameObject()->name, front ? front->gameObject()->name : "");
        return pass;
    }
    void OnSelectTapBtn(int t) { tab = t; }
};

// Slots are registered before Enter, and the checks then look at the room that entry built. Popups
// are closed either through CloseFront, which calls the method directly, or by a tap on their own
// close button.
class WaitRoomEntry : public WaitRoomFixture {
protected:
    void SetUp() override {
        // The record is a global that outlives a single test, so what an earlier test left would
        // otherwise show up in this one's comparison.
        g_Asked.clear();
        // A fatal assertion inside the base SetUp only returns from that function; the wrapper
        // makes this one stop as well.
        ASSERT_NO_FATAL_FAILURE(WaitRoomFixture::SetUp());
    }
    // Registers a popup for a slot: its start flag and its own test's answer.
    void RegisterSlot(Slot slot, bool startPopup, bool pass) {
        const std::string name(EnumName(slot));
        // The builder is kept by the template registry and runs after this function has returned,
        // so it captures the name and both answers by copy.
        booted->engine().templates().Register(WaitRoomSceneManager::SlotTemplatePath(slot), [=] {
            auto root = GameObject::Create(name);
            ScriptedStartPop* pop = nullptr;
            // The shell call fills in `pop`, which is null until then, so the flags can only be
            // set after it.
            art::PopupShellOn(root.get(), pop, "card", 300);
            pop->isStartPopup = startPopup;
            pop->pass = pass;
            return root;
        });
    }
    // ASSERT macros need a function that returns void, so the steps sit in a lambda and
    // PassedSteps turns their outcome into a bool. The two frames give the closed popup time to go
    // and the next queued one time to come to the front.
    [[nodiscard]] bool CloseFront() {
        return PassedSteps([&] {
            ASSERT_NE(Popups().CurPopup(), nullptr);
            Popups().CurPopup()->OnClosePopup();
            Run(2);
        });
    }
    // The path is relative to the wait room's scene. Popups hang under GameBase/PopupRoot instead,
    // so their buttons are tapped with the full path.
    bool Tap(const std::string& path) { return booted->game().Tap("Scene_WaitRoom/" + path); }
    GameObject* PopupRootChild(const std::string& name) {
        // An object already marked for destruction can still be among the children, so it is
        // skipped; otherwise a toast or popup on its way out would count as present. The result is
        // null when no child matches.
        for (const auto& child : booted->root()->popupRoot->children())
            if (child->name == name && !child->IsPendingDestroy()) return child.get();
        return nullptr;
    }
};

// Six slots cover the cases: four are flagged and pass, SepecialAttendPrizePop is flagged but
// refuses, and PackagePop would pass but has no start flag. So five are asked and four are shown.
TEST_F(WaitRoomEntry, StartPopupsOpenInSlotOrderEachByItsOwnTest) {
    RegisterSlot(Slot::SpecialAttendPop, true, true);
    RegisterSlot(Slot::SepecialAttendPrizePop, true, false);
    RegisterSlot(Slot::DailyAttendancePop, true, true);
    RegisterSlot(Slot::PackagePop, false, true);
    RegisterSlot(Slot::EverydayPKPop, true, true);
    RegisterSlot(Slot::InviteTicketUsePop, true, true);
    ASSERT_TRUE(Enter());
    // Every flagged slot is tested in slot order; the first queued opened before the next test.
    const std::vector<std::pair<std::string, std::string>> asked = {
        {"SpecialAttendPop", ""},
        {"SepecialAttendPrizePop", "SpecialAttendPop"},
        {"DailyAttendancePop", "SpecialAttendPop"},
        {"EverydayPKPop", "SpecialAttendPop"},
        {"InviteTicketUsePop", "SpecialAttendPop"},
    };
    EXPECT_EQ(g_Asked, asked);
    // The flag is expected on the templates of all slots, including those that were never asked or
    // that refused.
    for (int i = 0; i < WaitRoomSceneManager::kSlotCount; ++i) EXPECT_TRUE(Room()->SlotTemplate(static_cast<Slot>(i))->isAutoOpen);
    std::vector<std::string> shown;
    // Four popups are expected; the limit of 8 ends the loop with a failed comparison, not a hang,
    // if one of them keeps coming back.
    for (int guard = 0; guard < 8 && Popups().CurPopup(); ++guard) {
        shown.push_back(FrontPopup());
        ASSERT_TRUE(CloseFront());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"SpecialAttendPop", "DailyAttendancePop", "EverydayPKPop", "InviteTicketUsePop"}));
}

TEST_F(WaitRoomEntry, SlotsNobodyRegisteredAreEmptyClosablePopupsNeverOfferedAtStart) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    for (int i = 0; i < WaitRoomSceneManager::kSlotCount; ++i) {
        const auto slot = static_cast<Slot>(i);
        RPopupController* templ = Room()->SlotTemplate(slot);
        ASSERT_NE(templ, nullptr) << EnumName(slot);
        if (booted->engine().templates().Has(WaitRoomSceneManager::SlotTemplatePath(slot))) continue;  // the attendance's
        EXPECT_FALSE(templ->isStartPopup) << EnumName(slot);
        EXPECT_FALSE(templ->gameObject()->activeSelf()) << EnumName(slot);
    }
    // The story's affection check and ending warning stand in slots 1 and 7.
    EXPECT_EQ(Room()->SlotTemplate(Slot::AttractionPop)->gameObject()->name, "AttractionPop");
    EXPECT_EQ(Room()->SlotTemplate(Slot::StoryEndingDissuadePop)->gameObject()->name, "StoryEndingDissuadePop");
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/RewardBtn"));
    EXPECT_EQ(FrontPopup(), "SpecialRewardPop");
    // A real tap on the popup's own button follows, so it first gets thirty frames to open.
    // CloseFront needs no such wait because it bypasses the button.
    Run(30);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/SpecialRewardPop/Window/CloseBtn"));
    Run(2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
}

// Three entries give the counts 0, 1 and 1: nothing without the flag, one ad with it, and no
// second ad because the entry that showed it also cleared the flag.
TEST_F(WaitRoomEntry, TheMidAdShowsOnceAfterTheStoryThatAskedForIt) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(ads->shown, 0);
    Selections().isShowMidAD = true;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(ads->shown, 1);
    EXPECT_FALSE(Selections().isShowMidAD);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(ads->shown, 1);
}

TEST_F(WaitRoomEntry, TheMidAdIsTheHouseAdLibrarysMidAd) {
    RegisterAdsServices(booted->engine());  // the ads' own service instead of the counter
    Selections().isShowMidAD = true;
    ASSERT_TRUE(Enter());
    KavoADLib& lib = booted->lib();
    // The ad need not be active by the time Enter returns, so its state is polled up to a limit.
    ASSERT_TRUE(booted->game().RunUntil([&] { return lib.IsAdMidActive(); }, 5));
    // Rules out that the entry started the library's front ad as well.
    EXPECT_FALSE(lib.IsAdFrontActive());
}

TEST_F(WaitRoomEntry, TheEndingToastShowsOnceAfterARealEnding) {
    // A forced replay of an ending earns no toast.
    Story().isShowEndingToast(true);
    Story().isShowEndingStoryForce(true);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(PopupRootChild("EndingAlertToast"), nullptr);

    // The ending flag is not set again here. The toast can appear only because the forced entry
    // before left that flag standing.
    Story().isShowEndingStoryForce(false);
    ASSERT_TRUE(Enter());
    GameObject* toast = PopupRootChild("EndingAlertToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsLive());
    EXPECT_FALSE(Story().isShowEndingToast());
    EXPECT_EQ(Popups().CurPopup(), nullptr);  // a toast, not a popup of the list
    // The toast must still stand after 2.0 and be gone after 1.5 more, which puts its end between
    // 2.0 and 3.5 without fixing the exact moment.
    booted->game().Advance(2.0);
    EXPECT_NE(PopupRootChild("EndingAlertToast"), nullptr);
    booted->game().Advance(1.5);
    EXPECT_EQ(PopupRootChild("EndingAlertToast"), nullptr);

    // The toast cleared its flag when it showed, so another entry brings none.
    ASSERT_TRUE(Enter());
    EXPECT_EQ(PopupRootChild("EndingAlertToast"), nullptr);
}

TEST_F(WaitRoomEntry, TheInviteButtonOpensTheTicketPopupOnlyWithATicket) {
    ASSERT_TRUE(Enter());
    for (const auto& [tickets, popup] : {std::pair{"0", "InvitePop"}, std::pair{"1", "InviteTicketUsePop"}}) {
        // The ticket count changes between two taps of the same visit, so the button has to read
        // it when tapped and not when the room is entered.
        booted->root()->goodsManager->boyTicketValue(tickets);
        ASSERT_TRUE(Tap("WaitRoom/HubButtons/InviteBtn"));
        EXPECT_EQ(FrontPopup(), popup) << tickets;
        ASSERT_TRUE(CloseFront());
    }
}

TEST_F(WaitRoomEntry, ThePackageButtonOpensThePopupItsOwnTestKeptBack) {
    RegisterSlot(Slot::PackagePop, true, false);  // the don't-show-today box was ticked
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    RPopupController* templ = Room()->SlotTemplate(Slot::PackagePop);
    // The refusal at the start leaves the flag set; the button's tap clears it. The popup then
    // opens although its own test would still answer false.
    EXPECT_TRUE(templ->isAutoOpen);
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/PackageBtn"));
    EXPECT_FALSE(templ->isAutoOpen);
    EXPECT_EQ(FrontPopup(), "PackagePop");
    ASSERT_TRUE(CloseFront());

    // The package popup on a tab, straight under the popup root and outside the popup list.
    Room()->OpenPackagePop(2);
    // FrontPopup would not find this copy, since it is not in the popup list, so it is looked up
    // among the popup root's children.
    GameObject* copy = PopupRootChild("PackagePop");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ScriptedStartPop>()->tab, 2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
}

TEST_F(WaitRoomEntry, DateAndHisRoomStartWithNoBoyChosen) {
    ASSERT_TRUE(Enter());
    // A boy is set first, so that Undefine afterwards proves the tap cleared the choice. The date
    // button below is checked the same way with boy_1.
    Looks().hisRoomCharacter(eCharacterType::boy_2);
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/HisRoomBtn"));
    EXPECT_EQ(Looks().hisRoomCharacter(), eCharacterType::Undefine);
    EXPECT_EQ(FrontPopup(), "HisRoomPop");
    ASSERT_TRUE(CloseFront());
    for (const auto& [button, popup] : {std::pair{"AttractionBtn", "AttractionPop"}, std::pair{"OneWeekBtn", "OneWeekEventPop"},
                                        std::pair{"HintBtn", "BuyHintPop"}}) {
        ASSERT_TRUE(Tap(std::string("WaitRoom/HubButtons/") + button));
        EXPECT_EQ(FrontPopup(), popup) << button;
        ASSERT_TRUE(CloseFront());
    }

    Looks().selectDateBoy(eCharacterType::boy_1);
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/DateBtn"));
    EXPECT_EQ(Looks().selectDateBoy(), eCharacterType::Undefine);
    // This comes last because it leaves the wait room, and the steps above need its buttons.
    ASSERT_TRUE(booted->RunUntilScene("Scene_SelectDate"));
}

TEST_F(WaitRoomEntry, TheAffectionChecksHintButtonOpensTheHintShop) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/AttractionBtn"));
    Run(30);
    ASSERT_EQ(FrontPopup(), "AttractionPop");
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/AttractionPop/Window/HintBtn"));
    Run(2);
    EXPECT_EQ(FrontPopup(), "BuyHintPop");
    // One entry means that the affection check left the list when the shop opened and does not
    // wait beneath it.
    EXPECT_EQ(Popups().m_ShowPopupList.size(), 1u);
    // Its close button closes it.
    Run(30);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/BuyHintPop/Window/CloseBtn"));
    Run(2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    // The popup is opened a second time because its hint button ended the first showing; now its
    // own close button is tried.
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/AttractionBtn"));
    Run(30);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/AttractionPop/Window/CloseBtn"));
    Run(2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
}

// A row of the story's hint shop: it records the boy it was filled with.
class RecordingHintRow : public ComponentT<RecordingHintRow> {
public:
    // The boys run from 0 to 5, so -1 marks a row that was never filled, and even the first row
    // cannot pass by accident.
    int boy = -1;
    RecordingHintRow() { RegisterMethod("SetUnitObj", &RecordingHintRow::SetUnitObj); }
    void SetUnitObj(int b) { boy = b; }
};

TEST_F(WaitRoomEntry, TheHintShopHasSixRowsInBoyOrder) {
    ASSERT_TRUE(Enter());
    Room()->OnOpenBuyHintPop();
    auto* shop = dynamic_cast<WaitRoomBuyHintSelectionPop*>(Popups().CurPopup());
    ASSERT_NE(shop, nullptr);
    GameObject* rows = shop->unitRoot.get();
    ASSERT_EQ(rows->childCount(), 6u);
    // Higher rows have the larger y, so the start value lies above any real row and the first
    // comparison holds.
    float lastY = 1e9f;
    for (int b = 0; b < 6; ++b) {
        GameObject* row = rows->GetChild(static_cast<size_t>(b));
        const auto boy = static_cast<eCharacterType>(b);
        EXPECT_EQ(row->name, "HintUnit_" + std::string(EnumName(boy)));
        // The story's row, filled with its boy.
        auto* unit = row->GetComponent<BuyHintUnit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->m_BoyType, boy);
        // rfind with position 0 can match only at the very start, so this checks that the label
        // begins with the boy's name and allows more text after it.
        EXPECT_EQ(unit->nameTagLabel->text().rfind(Looks().GetBoyName(boy), 0), 0u) << unit->nameTagLabel->text();
        EXPECT_LT(row->localPosition.y, lastY);  // laid out top to bottom
        lastY = row->localPosition.y;
    }
    ASSERT_TRUE(CloseFront());

    // With another row registered, the rows are its copies, each filled with its boy.
    booted->engine().templates().Register(WaitRoomBuyHintSelectionPop::kRowTemplatePath, [] {
        auto row = GameObject::Create("BuyHintUnit");
        row->AddComponent<RecordingHintRow>();
        return row;
    });
    booted->engine().templates().Register(
        WaitRoomSceneManager::SlotTemplatePath(Slot::BuyHintPop), BuildBuyHintSelectionPop);
    ASSERT_TRUE(Enter());
    Room()->OnOpenBuyHintPop();
    // The earlier pointer belonged to the popup that was closed before the room was entered again,
    // so the shop is fetched anew.
    shop = dynamic_cast<WaitRoomBuyHintSelectionPop*>(Popups().CurPopup());
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->unitRoot->childCount(), 6u);
    for (int b = 0; b < 6; ++b) {
        auto* row = shop->unitRoot->GetChild(static_cast<size_t>(b))->GetComponent<RecordingHintRow>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->boy, b);
    }
}

TEST_F(WaitRoomEntry, AddOnsGetTheHubsPartsBeforeAnythingSwitchesOn) {
    int calls = 0;
    // The callback holds a reference to the local counter, so it may run only while this test body
    // does. An ASSERT that fails inside it leaves the callback alone, not the test.
    WaitRoomAddOns::Of(booted->engine()).Add([&](WaitRoomSceneParts& parts) {
        ++calls;
        ASSERT_NE(parts.controller, nullptr);
        EXPECT_EQ(parts.controller->outSideContents.get(), parts.outSide);
        EXPECT_EQ(parts.controller->waitRoomManager.get(), parts.placeManager);
        // The parts are already built and linked but not yet live, so an add-on can still change
        // them before they start.
        EXPECT_FALSE(parts.controller->IsLive());
        ASSERT_NE(parts.myRoom, nullptr);
        for (const char* name : {"EpisodeBtn", "DateBtn", "HisRoomBtn", "InviteBtn", "RewardBtn", "AttractionBtn", "HintBtn",
                                 "PackageBtn", "OneWeekBtn", "DailyMissionBtn", "MyRoomTab", "OutSideTab"})
            EXPECT_NE(parts.Button(name), nullptr) << name;
        EXPECT_EQ(parts.Button("Nothing"), nullptr);
        // The mark is hung on the button here and found by its scene path after the entry, which
        // shows that these parts are the ones the scene really uses.
        art::Node(parts.Button("RewardBtn"), "NewMark", {50, 30});
    });
    ASSERT_TRUE(Enter());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(Find("Scene_WaitRoom/WaitRoom/HubButtons/RewardBtn/NewMark"), nullptr);
    // The add-on was registered once, yet a second entry calls it again for the newly built room.
    ASSERT_TRUE(Enter());
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace hl::test
