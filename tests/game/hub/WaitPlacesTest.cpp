// The wait room's places: the first place and its sound, the tab of the place shown, the
// remembered place and the back key that forgets it, the cabinet event heard only outside,
// the tap areas switched together; the small figures on the frame clock; the scenery by
// season; the attraction toast restarting.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/hub/ChangingObjByEpisode.h"
#include "game/hub/WaitRoomCharacterController.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/CharacterData.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using eEpisodeConcept = CommonDefine::eEpisodeConcept;
using CommonDefine::eCharacterType;

// Roots of the two places. The figure, scenery and toast lookups append a child name to kOutSide,
// so a renamed place breaks them together.
constexpr const char* kOutSide = "Scene_WaitRoom/WaitRoom/Places/OutSide";
constexpr const char* kMyRoom = "Scene_WaitRoom/WaitRoom/Places/MyRoom";

// The helpers dereference what Find and Room return, so a test calls them only once Enter has
// passed.
class WaitPlaces : public WaitRoomFixture {
protected:
    bool Shown(const char* place) { return Find(place)->activeInHierarchy(); }
    bool TabLit(const char* tab) {
        // A tab is lit through its "On" child, which is read here apart from the place it belongs
        // to, so the tests can catch a tab and a place that disagree.
        return Find(std::string("Scene_WaitRoom/WaitRoom/Tabs/") + tab + "/On")->activeSelf();
    }
    bool TapTab(const char* tab) { return booted->game().Tap(std::string("Scene_WaitRoom/WaitRoom/Tabs/") + tab); }
    bool CabinetOpen() { return Room()->outSideContents->clothCabinetMngr->IsOpen(); }
    // Leaves for another scene and comes back, as after a story.
    [[nodiscard]] bool ComeBack() {
        // ASSERT macros return from a void function, so they cannot stand directly in a function
        // returning bool; the void lambda takes them and PassedSteps turns the outcome into the
        // result.
        return PassedSteps([&] {
            ASSERT_TRUE(Scenes().OnChangeScene(eScene::Scene_Gotya, true));
            ASSERT_TRUE(booted->RunUntilScene("Scene_Gotya"));
            ASSERT_TRUE(Enter());
        });
    }
};

// Entry itself counts as one move to a place: it plays the sound once and lights the tab without a
// tap. Tapping that same tab must then leave both the place and the sound count alone.
TEST_F(WaitPlaces, FirstEntryOpensTheOutsideWithItsSoundAndTheSameTabDoesNothing) {
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(Shown(kOutSide));
    EXPECT_FALSE(Shown(kMyRoom));
    EXPECT_EQ(Places().curPlaceType, eWaitPlaceType::OutSide);
    EXPECT_EQ(Played("effect_moveroom"), 1);
    EXPECT_TRUE(TabLit("OutSideTab"));
    EXPECT_FALSE(TabLit("MyRoomTab"));
    auto* outsideTab = Find("Scene_WaitRoom/WaitRoom/Tabs/OutSideTab")->GetComponent<TapToggleController>();
    // Index 0 of the tab's colours is the one for the lit state, so the title must carry it while
    // the outside is shown.
    EXPECT_EQ(outsideTab->titleLabel->color, outsideTab->m_Color[0]);
    EXPECT_EQ(Find("Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn/Label")->GetComponent<Label>()->text(),
              "Next Episode");

    ASSERT_TRUE(TapTab("OutSideTab"));
    // Played counts from the start of the test, so a count still at 1 means the second tap played
    // nothing.
    EXPECT_EQ(Played("effect_moveroom"), 1);
    EXPECT_TRUE(Shown(kOutSide));
}

// The last place lives in UIData, which outlasts the scene. Coming back must read it, and the back
// key must reset it, which a second return then proves.
TEST_F(WaitPlaces, TheRoomIsRememberedUntilTheBackKeyForgetsIt) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(TapTab("MyRoomTab"));
    EXPECT_TRUE(Shown(kMyRoom));
    EXPECT_FALSE(Shown(kOutSide));
    EXPECT_TRUE(TabLit("MyRoomTab"));
    EXPECT_FALSE(TabLit("OutSideTab"));
    // One sound for the entry and one for this tap.
    EXPECT_EQ(Played("effect_moveroom"), 2);
    EXPECT_EQ(Selections().lastWaitRoomType(), eWaitPlaceType::MyRoom);

    ASSERT_TRUE(ComeBack());
    EXPECT_TRUE(Shown(kMyRoom));
    EXPECT_EQ(Places().curPlaceType, eWaitPlaceType::MyRoom);
    EXPECT_EQ(Played("effect_moveroom"), 3);  // every entry's first place

    // The room is the last layer: the back key steps back through it and forgets it.
    booted->game().PressBack();
    // A few frames let the key press be handled before the scene and the remembered place are
    // read.
    Run(3);
    EXPECT_EQ(booted->ActiveScene(), "Scene_WaitRoom");
    // Forgetting means going back to OutSide, the same place a first entry opens.
    EXPECT_EQ(Selections().lastWaitRoomType(), eWaitPlaceType::OutSide);
    ASSERT_TRUE(ComeBack());
    EXPECT_TRUE(Shown(kOutSide));
}

// The cabinet opens in two ways: a flag in UIData read on entry, and an event raised while the hub
// runs. The event must be dropped, not kept for later, while the other place is shown.
TEST_F(WaitPlaces, TheCabinetOpensOnlyWhileTheOutsideIsShown) {
    Selections().isOpenCloth = true;  // a competition page asked for the cabinet
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(CabinetOpen());
    // Opening uses up the request; a flag left set would ask for the cabinet again on a later
    // entry.
    EXPECT_FALSE(Selections().isOpenCloth);
    Room()->outSideContents->clothCabinetMngr->OnExitBtn();
    // Closing gets 30 frames to finish. The check after it is an ASSERT because the rest of the
    // test means nothing with the cabinet still open.
    Run(30);
    ASSERT_FALSE(CabinetOpen());

    ASSERT_TRUE(TapTab("MyRoomTab"));
    EventManager::ACTION_OPEN_CLOTH.Raise();
    EXPECT_FALSE(CabinetOpen());
    ASSERT_TRUE(TapTab("OutSideTab"));
    EXPECT_FALSE(CabinetOpen());  // the place's first start is long past
    // The same event that was ignored in the room now works, so the outside has begun to listen
    // again after its switch-on.
    EventManager::ACTION_OPEN_CLOTH.Raise();
    EXPECT_TRUE(CabinetOpen());
}

TEST_F(WaitPlaces, TheTapAreasAreSwitchedTogether) {
    ASSERT_TRUE(Enter());
    // Guards against a list that lost its entries, where switching the tap areas would reach too
    // few of them.
    ASSERT_GE(Places().colliderItem.size(), 12u);
    EventManager::EVENT_WAITROOM_COLLIDER_ENABLE.Raise(false);
    // Tap reports true here even with the areas off, so its result does not show that the button
    // reacted; the missing popup does.
    ASSERT_TRUE(booted->game().Tap("Scene_WaitRoom/WaitRoom/HubButtons/RewardBtn"));
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    EventManager::EVENT_WAITROOM_COLLIDER_ENABLE.Raise(true);
    ASSERT_TRUE(booted->game().Tap("Scene_WaitRoom/WaitRoom/HubButtons/RewardBtn"));
    EXPECT_EQ(FrontPopup(), "SpecialRewardPop");
}

// The figures shown now, by character name, in the outside's order.
std::vector<std::string> ShownFigures(WaitRoomCharacterController& c) {
    // The order is that of characterUnit, not of appearance: when npc_1 stands there first and
    // boy_1 joins later, the result is still boy_1, npc_1.
    std::vector<std::string> out;
    for (const auto& f : c.characterUnit)
        if (f.unit->activeSelf()) out.emplace_back(EnumName(f.curCharacterType));
    return out;
}

class WaitFigures : public WaitPlaces {
protected:
    WaitRoomCharacterController& Figures() {
        // Looked up on each call because every Enter loads the scene anew, and a pointer kept from
        // an earlier entry would belong to the old one.
        return *Find(std::string(kOutSide) + "/Figures")->GetComponent<WaitRoomCharacterController>();
    }
    // Runs one figure's wait (the step resumes on the first frame at or after it).
    void NextFigure() { booted->game().Advance(Figures().showWaitTime); }
    // The player has unlocked these boys with tickets.
    void Unlock(std::initializer_list<eCharacterType> boys) {
        for (eCharacterType boy : boys) Save(CharacterKeys::kIsInvite.With({EnumName(boy)}).name, "true");
    }
    void UnlockAll() {
        Unlock({eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3, eCharacterType::boy_4,
                eCharacterType::boy_5, eCharacterType::boy_6});
    }
};

// The day count says how many table rows are gone through, and a boy's row shows him only if he is
// unlocked or is the current invited boy.
TEST_F(WaitFigures, OnlyTheBoysThePlayerHasMetStandInTheHub) {
    // Day 1 is Kai's, day 2 Ren's, day 3 Yuto's; the seventh a side character's.
    struct Case {
        const char* name;
        std::function<void()> meet;
        std::vector<std::string> shown;
    };
    // With the count at 2, rows 0 to 2 (boy_1, boy_2, boy_3) are gone through, so each case
    // differs only in who has been met.
    const Case cases[] = {
        {"none unlocked", [] {}, {}},
        {"Ren unlocked", [&] { Unlock({eCharacterType::boy_2}); }, {"boy_2"}},
        {"Yuto invited", [&] { Save(CharacterKeys::kCurInviteBoy.name, "boy_3"); }, {"boy_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save("SpecialAttendDayCheck", "2");
        c.meet();
        ASSERT_TRUE(Enter(1));
        booted->game().Advance(3);
        EXPECT_EQ(ShownFigures(Figures()), c.shown);
        // Saved values outlast an entry, so both ways of meeting a boy are undone here; otherwise
        // boy_2 would also stand in the third case.
        Save(CharacterKeys::kIsInvite.With({"boy_2"}).name, "false");
        Save(CharacterKeys::kCurInviteBoy.name, "girl");
    }
    // A side character needs no invitation.
    Save("SpecialAttendDayCheck", "6");
    // Count 6 reaches the seventh row, npc_1. The six boys before him are locked again by now and
    // are passed over.
    ASSERT_TRUE(Enter(1));
    booted->game().Advance(3);
    EXPECT_EQ(ShownFigures(Figures()), (std::vector<std::string>{"npc_1"}));
    // A boy unlocked while the hub shows stands there at the place's next switch-on.
    Unlock({eCharacterType::boy_1});
    ASSERT_TRUE(TapTab("MyRoomTab"));
    ASSERT_TRUE(TapTab("OutSideTab"));
    booted->game().Advance(1);
    EXPECT_EQ(ShownFigures(Figures()), (std::vector<std::string>{"boy_1", "npc_1"}));
}

// A count of n shows n + 1 figures, capped at the seven rows: -1 gives none, 0 gives one, 3 gives
// four and 20 gives seven. The first stands there at once and the others follow one wait apart.
TEST_F(WaitFigures, OneFigurePerCollectedDayOnTheFrameClock) {
    struct Case {
        const char* count;
        std::vector<std::string> atOnce, atEnd;
    };
    const std::vector<std::string> all = {"boy_1", "boy_2", "boy_3", "boy_4", "boy_5", "boy_6", "npc_1"};
    const Case cases[] = {
        {"-1", {}, {}},
        {"0", {"boy_1"}, {"boy_1"}},
        {"3", {"boy_1"}, {"boy_1", "boy_2", "boy_3", "boy_4"}},
        // The count grows every day; the table has seven rows.
        {"20", {"boy_1"}, all},
    };
    UnlockAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Save("SpecialAttendDayCheck", c.count);
        // A single frame, so that just the first figure has had time to appear when atOnce is
        // compared.
        ASSERT_TRUE(Enter(1));
        log().Clear();
        EXPECT_EQ(ShownFigures(Figures()), c.atOnce);
        // Starts at 1 because the first figure is already there; with an empty atEnd the loop does
        // not run.
        for (size_t i = 1; i < c.atEnd.size(); ++i) {
            NextFigure();
            EXPECT_EQ(ShownFigures(Figures()).size(), i + 1);
        }
        // More time than the waits need, to show that nothing is added after the last row.
        booted->game().Advance(3);
        EXPECT_EQ(ShownFigures(Figures()), c.atEnd);
        EXPECT_EQ(Figures().showCharacterCount, static_cast<int>(c.atEnd.size()));
        // The log was cleared after the first figure had written its line, so that one is taken
        // off: count 3 leaves 4 - 1 = 3 lines, and -1 leaves 0 - 0 = 0.
        EXPECT_EQ(log().Count("charType : "), static_cast<int>(c.atEnd.size()) - (c.atOnce.empty() ? 0 : 1));
        // Matters most for count 20, where running past the table's end must pass without an error
        // line.
        for (const auto& [level, line] : log().lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
}

// Count 4 means five rows. Two are shown before the switch-off, and the time spent in the other
// place must not bring out the remaining three.
TEST_F(WaitFigures, ASwitchOffEndsTheShowingAndTheNextSwitchOnGoesOn) {
    UnlockAll();
    Save("SpecialAttendDayCheck", "4");
    ASSERT_TRUE(Enter(1));
    NextFigure();
    EXPECT_EQ(ShownFigures(Figures()), (std::vector<std::string>{"boy_1", "boy_2"}));
    ASSERT_TRUE(TapTab("MyRoomTab"));
    // Long enough for all five figures if the showing went on while switched off; the check after
    // the return would then find five instead of three.
    booted->game().Advance(3);
    ASSERT_TRUE(TapTab("OutSideTab"));
    // The next row shows at once, where the showing stopped; the earlier ones stay.
    EXPECT_EQ(ShownFigures(Figures()), (std::vector<std::string>{"boy_1", "boy_2", "boy_3"}));
    booted->game().Advance(3);
    EXPECT_EQ(ShownFigures(Figures()).size(), 5u);
}

// Tells two odd rows apart: npc_4 has no figure here, so its row counts but shows nothing, while
// "nobody" is no character and ends the showing before boy_6, although he is unlocked.
TEST_F(WaitFigures, ABadRowStopsTheShowingAndAFigurelessRowShowsNothing) {
    WriteData("SpecialAttendanceData",
              "<SpecialAttendanceData>"
              "<AttendanceUnit SDCharacterType=\"boy_2\" PrizeType=\"Gold\" PrizeValue=\"1\"/>"
              "<AttendanceUnit SDCharacterType=\"npc_4\" PrizeType=\"Gold\" PrizeValue=\"1\"/>"
              "<AttendanceUnit SDCharacterType=\"boy_4\" PrizeType=\"Gold\" PrizeValue=\"1\"/>"
              "<AttendanceUnit SDCharacterType=\"nobody\" PrizeType=\"Gold\" PrizeValue=\"1\"/>"
              "<AttendanceUnit SDCharacterType=\"boy_6\" PrizeType=\"Gold\" PrizeValue=\"1\"/>"
              "</SpecialAttendanceData>");
    UnlockAll();
    Save("SpecialAttendDayCheck", "4");
    ASSERT_TRUE(Enter(1));
    booted->game().Advance(4);
    EXPECT_EQ(ShownFigures(Figures()), (std::vector<std::string>{"boy_2", "boy_4"}));
    // Rows gone through, not figures standing: rows 0, 1 and 2 count, and the bad row 3 does not.
    EXPECT_EQ(Figures().showCharacterCount, 3);
    EXPECT_TRUE(log().Contains("SpecialAttendanceData row 3: SDCharacterType \"nobody\" is no character"));
}

class WaitScenery : public WaitPlaces {
protected:
    ChangingObjByEpisode& Scenery() {
        return *Find(std::string(kOutSide) + "/Scenery")->GetComponent<ChangingObjByEpisode>();
    }
    // One flag per season, in the order of the season's enum value, so the tests can index the
    // result with it.
    std::vector<bool> ParticlesShown() {
        std::vector<bool> out;
        for (auto& p : Scenery().particleArr) out.push_back(p->activeSelf());
        return out;
    }
};

// The episode counter selects a row and the row's season selects one particle object. Counter 9
// lies past the last row and must still give Winter.
TEST_F(WaitScenery, TheSeasonOfTheCurrentEpisode) {
    const struct {
        const char* counter;
        eEpisodeConcept season;
    } cases[] = {{"0", eEpisodeConcept::Spring}, {"1", eEpisodeConcept::Spring}, {"2", eEpisodeConcept::Summer},
                 {"5", eEpisodeConcept::Fall},   {"7", eEpisodeConcept::Winter}, {"9", eEpisodeConcept::Winter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        Save("EpisodeCurStoryNum", c.counter);
        ASSERT_TRUE(Enter());
        ASSERT_EQ(Scenery().CurrentSeason(), c.season);
        // Starts with all four off and sets one, so a second season left on fails the comparison
        // too.
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(EnumValue(c.season))] = true;
        EXPECT_EQ(ParticlesShown(), expected);
        auto* particle = Scenery().particleArr[static_cast<size_t>(EnumValue(c.season))]->GetComponent<ParticleSystem>();
        EXPECT_TRUE(particle->IsPlaying());
    }
    // After the last episode the button leads to the ending.
    EXPECT_EQ(Room()->outSideContents->episodeBtnTitle->text(), "To the Ending");
}

// The first entry sets Spring from row 0. Row 1 names an unknown season, and the scenery must keep
// what it had rather than go dark.
TEST_F(WaitScenery, ARowWithNoSeasonLeavesTheScenery) {
    WriteData("EpisodeStoryInfo",
              "<EpisodeStoryInfo><StoryList>"
              "<StoryInfo StoryType=\"Episode\" StoryNum=\"1\" StoryKey=\"Episode_1\" StoryConcept=\"Spring\"/>"
              "<StoryInfo StoryType=\"Episode\" StoryNum=\"3\" StoryKey=\"Episode_3\" StoryConcept=\"Monsoon\"/>"
              "</StoryList></EpisodeStoryInfo>");
    Save("EpisodeCurStoryNum", "0");
    ASSERT_TRUE(Enter());
    EXPECT_EQ(ParticlesShown(), (std::vector<bool>{true, false, false, false}));
    Save("EpisodeCurStoryNum", "1");
    // The counter changed while the hub was open; leaving the outside and returning makes the
    // scenery read it again.
    ASSERT_TRUE(TapTab("MyRoomTab"));
    log().Clear();
    ASSERT_TRUE(TapTab("OutSideTab"));
    EXPECT_EQ(ParticlesShown(), (std::vector<bool>{true, false, false, false}));
    // The row in the message is the zero-based position, 1, not the row's StoryNum, which is 3.
    EXPECT_TRUE(log().Contains("EpisodeStoryInfo row 1: StoryConcept \"Monsoon\" is no season"));
    EXPECT_TRUE(log().Contains("episodeNum : 1"));
}

// One toast object serves both changes, so the second InitObj must replace the texts and also
// start the tween from the beginning.
TEST_F(WaitPlaces, TheAttractionToastRestartsWithTheSecondChange) {
    ASSERT_TRUE(Enter());
    auto* toast = Find(std::string(kOutSide) + "/AttractionToast")->GetComponent<WaitRoomAttractiveAlertPop>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->objRoot->activeSelf());
    toast->InitObj("+5", 0.3f, "30%");
    EXPECT_TRUE(toast->objRoot->activeSelf());
    EXPECT_EQ(toast->alertValueLabel->text(), "Attraction +5");
    EXPECT_FLOAT_EQ(toast->progressBar->value(), 0.3f);
    booted->game().Advance(1.5);
    const float midway = toast->showTween->tweenFactor();
    // Past the middle, so the drop to nearly zero after the second call can only come from a
    // restart.
    EXPECT_GT(midway, 0.5f);
    toast->InitObj("+8", 0.5f, "50%");
    EXPECT_LT(toast->showTween->tweenFactor(), 0.05f);
    EXPECT_EQ(toast->alertValueLabel->text(), "Attraction +8");
    EXPECT_EQ(toast->attractionPercent->text(), "50%");
    // Past the first toast's end it still shows: the tween started again.
    booted->game().Advance(1.2);
    EXPECT_TRUE(toast->objRoot->activeSelf());
    // Now 1.2 + 1.5 = 2.7 has passed since the second call, as much as had passed since the first
    // one at the check above, and this time the toast is gone.
    booted->game().Advance(1.5);
    EXPECT_FALSE(toast->objRoot->activeSelf());
}

}  // namespace
}  // namespace hl::test
