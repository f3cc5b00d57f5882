// The end of a story read through: the end panels in their order with their grants and
// buttons, and the bookkeeping of each story type (advance, missions, the cycle reset).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/framework/screens/RBackManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/hub/HubAds.h"
#include "tests/game/story/StoryFixture.h"
#include "tests/support/HubLaunch.h"

namespace hl::test {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eGoodsType = CommonDefine::eGoodsType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;

// Fixture for reading a story to its end and checking what it leaves behind. Tests put pending
// gains or row fields in place and launch a story. They then step through the end panels with
// Shown and Ok, and compare stored keys, balances, affection and mission counts once the wait room
// is back. Shown looks the scene up afresh on each call, so no panel pointer has to survive a
// scene change.
class StoryEnd : public StoryFixture {
protected:
    // If the base setup fails fatally, the assertion returns here, before a script is written into
    // a half-built environment.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoryFixture::SetUp());
        // A single page is enough for these tests, because one Next after the cover already runs
        // the story past its end. The seen flag is named after this file, hence the key
        // alreadyShow_One in the tests below.
        WriteScript("Episode/One", {"Script_1=\"only\""});
    }
    // Launches a one-page story of the type and reads it to its last page.
    [[nodiscard]] bool ReadOnePager(eScriptType type, StoryInfo row) {
        // A fatal gtest assertion can return only from a void function, so the steps sit in a void
        // lambda and the helper hands their outcome back as a bool. Callers wrap it in ASSERT_TRUE
        // to stop at the first failed step.
        return PassedSteps([&] {
            // The same file serves whatever type is passed; the type and the row alone decide
            // which bookkeeping runs and under which key pending gains are looked up.
            const std::string path = "Datas/EN/Episode/One";
            ASSERT_TRUE(Launch(type, path, row));
            CloseCover();
            Next();
        });
    }
    // The panel on screen, or nullptr when none is up.
    StoryEndObjectController* Shown() {
        // The scene manager is gone once the story scene has been left, so a null here is a normal
        // answer. ShownName then gives "none", the same as for a running scene without a panel.
        StorySceneManager* scene = StorySceneManager::FindInstance();
        GameObject* root = scene ? scene->storyEndObjMng->endObjRoot.get() : nullptr;
        if (!root) return nullptr;
        // A closed panel can stay among the children until its destruction is carried out.
        // Skipping the pending ones keeps a panel that was just dismissed from being taken for the
        // next one.
        for (const auto& child : root->children())
            if (!child->IsPendingDestroy() && child->activeInHierarchy())
                if (auto* panel = child->GetComponent<StoryEndObjectController>()) return panel;
        return nullptr;
    }
    std::string ShownName() {
        StoryEndObjectController* panel = Shown();
        return panel ? panel->gameObject()->name : "none";
    }
    // OK on the panel shown; the like-point panel waits out its gate first.
    [[nodiscard]] bool Ok() {
        return PassedSteps([&] {
            StoryEndObjectController* panel = Shown();
            ASSERT_NE(panel, nullptr);
            // The like-point panel closes through its own handler, which ignores taps made too
            // early; the 90 steps carry it past that gate. The other panels take OnOkBtn straight
            // away.
            if (auto* like = dynamic_cast<LikePointUpObject*>(panel)) {
                Run(90);
                like->OnClosePointUpObj();
            } else {
                panel->OnOkBtn();
            }
            // Gives the closing a moment to take effect, so that the caller's next Shown sees the
            // following panel or none.
            Run(2);
        });
    }
    // Reads the launched story to its last page, taking the first line of every choice; the
    // cover it showed is kept in `cover`.
    [[nodiscard]] bool ReadToEnd() {
        return PassedSteps([&] {
            ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
            Run(2);
            // Read before CloseCover, while the cover is still among the stage objects; "none"
            // marks a story that opened without one.
            cover = Stage().objects.count("Cover") ? Stage().objects.at("Cover") : "none";
            CloseCover();
            // The bound turns a story that never ends into a failure instead of a hang. Each pass
            // either picks a choice or turns a page, so 40 passes must cover the longest story
            // read here.
            for (int guard = 0; guard < 40; ++guard) {
                StorySceneManager* scene = StorySceneManager::FindInstance();
                // Either sign ends the reading: the scene is already gone, as when a story has no
                // panels to show, or it is still there with its pages used up and its end panels
                // taking over.
                if (!scene || scene->isAllStoryObjEnd) return;
                // An open choice is answered with its first line rather than paged over, which
                // keeps the path through the script, and so the points collected, the same on each
                // run.
                if (scene->selectionMng->IsOpen()) {
                    ASSERT_TRUE(Pick(0));
                } else {
                    Next();
                }
            }
            FAIL() << "the story did not end";
        });
    }
    // Taps through the end panels; each as its name and what it shows (the like-point units'
    // pictures and numbers, the gold, the tickets and whether the gacha button is offered).
    [[nodiscard]] bool TapThroughPanels(std::vector<std::string>& seen) {
        // Six passes leave room for one more than the five panels that a single story shows in
        // TheBackKeyIsBlockedOnEveryPanel. Running out of passes is not reported here; the caller
        // sees it in the list of entries.
        for (int guard = 0; guard < 6; ++guard) {
            StoryEndObjectController* panel = Shown();
            if (!panel) break;
            // The entry is put together before Ok, because the panel and its labels cannot be
            // relied on after closing. A like-point panel with one unit for boy_1 and 20 points
            // gives "LikePoint profile_p15_boy_1=20".
            std::string entry = panel->gameObject()->name;
            if (auto* like = dynamic_cast<LikePointUpObject*>(panel)) {
                for (const auto& child : like->unitRoot->children()) {
                    auto* unit = child->GetComponent<LikePointUpUnit>();
                    entry += " " + unit->boySprite->spriteName() + "=" + unit->pointLabel->text();
                }
            } else if (auto* ticket = dynamic_cast<StoryEndGotyaTicketPop*>(panel)) {
                // The label brings its own plus sign, so one ticket reads "GotyaTicket +1", with "
                // gacha" added when the button is active.
                entry += " " + ticket->ticketCountLabel->text() + (ticket->changeSceneBtn->activeSelf() ? " gacha" : "");
            } else if (auto* gold = dynamic_cast<StoryEndGetGoldPop*>(panel)) {
                entry += " " + gold->goldCountLabel->text();
            }
            seen.push_back(entry);
            if (!Ok()) return false;
        }
        return true;
    }
    // Filled by ReadToEnd and overwritten by the next reading, so compare it before launching
    // another story.
    std::string cover;
    int Missions(eSpecialRewardType type) { return DataManager::Get().characterData->GetMissionCount(type); }
    float Affection(eCharacterType boy) { return DataManager::Get().characterData->GetCharacterAttractive(boy); }
    bool BackBlocked() { return booted->root()->backManager->isDontUseESC; }
};

// Puts three kinds of pending gain under the same type and key, then follows them from panel to
// balance. The balances are compared as differences, so the amounts a new player starts with do
// not matter.
TEST_F(StoryEnd, PanelsOpenInOrderAndTheLastOkGrantsAndEnds) {
    Story().SetStoryBoy(eCharacterType::boy_2);
    Story().SaveStoryLikePoint(eCharacterType::boy_2, 3, eScriptType::Episode, "Test_1", false);
    Story().SaveScriptGold(eScriptType::Episode, "Test_1", 30);
    Story().SaveScriptGotyaTicket(eScriptType::Episode, "Test_1", 1);
    const int gold = std::stoi(Goods().canBuyValue());
    const int tickets = std::stoi(Goods().canGotyaValue());
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, Row("Episode", "1", "Test_1")));

    EXPECT_EQ(ShownName(), "LikePoint");
    EXPECT_TRUE(BackBlocked());
    auto* like = dynamic_cast<LikePointUpObject*>(Shown());
    ASSERT_NE(like, nullptr);
    ASSERT_EQ(like->unitRoot->childCount(), 1u);
    auto* unit = like->unitRoot->GetChild(0)->GetComponent<LikePointUpUnit>();
    EXPECT_EQ(unit->pointLabel->text(), "3");
    EXPECT_EQ(unit->boySprite->spriteName(), "profile_p15_boy_2");
    // A tap inside the gate is ignored.
    like->OnClosePointUpObj();
    // The tap came straight after the panel opened. Two steps later the same panel must still be
    // up, which shows that the tap was dropped and not merely delayed.
    Run(2);
    EXPECT_EQ(ShownName(), "LikePoint");
    ASSERT_TRUE(Ok());

    EXPECT_EQ(ShownName(), "Gold");
    EXPECT_EQ(dynamic_cast<StoryEndGetGoldPop*>(Shown())->goldCountLabel->text(), "30");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(ShownName(), "GotyaTicket");
    auto* ticket = dynamic_cast<StoryEndGotyaTicketPop*>(Shown());
    EXPECT_EQ(ticket->ticketCountLabel->text(), "+1");
    EXPECT_TRUE(ticket->changeSceneBtn->activeSelf());
    // Nothing is granted until the last panel closes.
    EXPECT_EQ(std::stoi(Goods().canBuyValue()), gold);
    // The reward flag has to stay unset along with the balance: if it were set while the panels
    // are still open, leaving at this point would mark the ticket as received without paying it.
    EXPECT_FALSE(Story().IsAlreadyGetRewardItem(eScriptType::Episode, "Test_1", eGoodsType::GotyaTicket));
    ASSERT_TRUE(Ok());

    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_FALSE(BackBlocked());
    EXPECT_EQ(std::stoi(Goods().canBuyValue()), gold + 30);
    EXPECT_EQ(std::stoi(Goods().canGotyaValue()), tickets + 1);
    EXPECT_EQ(Affection(eCharacterType::boy_2), 3.0f);
    EXPECT_TRUE(Story().IsAlreadyGetRewardItem(eScriptType::Episode, "Test_1", eGoodsType::GotyaTicket));
    EXPECT_TRUE(Story().IsAlreadyGetRewardItem(eScriptType::Episode, "Test_1", eGoodsType::LikePoint));
    // The pending amounts are cleared once paid; left at 30 and 1, they would be there to be paid
    // again at the end of the next reading.
    EXPECT_EQ(Stored("CurScriptGold_Episode_Test_1"), "0");
    EXPECT_EQ(Stored("CurScriptGotyaTicket_Episode_Test_1"), "0");
    EXPECT_EQ(Stored("alreadyShow_One"), "true");
}

// With the reward flag set beforehand, the pending ticket gets no panel and the balance stays as
// it was. The pending count still drops to 0, so it cannot turn up in a later reading.
TEST_F(StoryEnd, TicketsAlreadyShownOnceEndAtOnceWithoutTheGrant) {
    Story().SetStoryRewardItem(eScriptType::Episode, "Test_1", eGoodsType::GotyaTicket, true);
    Story().SaveScriptGotyaTicket(eScriptType::Episode, "Test_1", 1);
    const std::string tickets = Goods().canGotyaValue();
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, Row("Episode", "1", "Test_1")));
    EXPECT_EQ(ShownName(), "none");
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Goods().canGotyaValue(), tickets);
    EXPECT_EQ(Stored("CurScriptGotyaTicket_Episode_Test_1"), "0");
}

TEST_F(StoryEnd, TheGachaButtonGrantsAndLeavesForTheGacha) {
    Story().SaveScriptGotyaTicket(eScriptType::SpinOffStory, "S_1", 2);
    const int tickets = std::stoi(Goods().canGotyaValue());
    ASSERT_TRUE(ReadOnePager(eScriptType::SpinOffStory, Row("SpinOffStory", "1", "S_1")));
    auto* ticket = dynamic_cast<StoryEndGotyaTicketPop*>(Shown());
    ASSERT_NE(ticket, nullptr);
    // Only the main stories offer the way to the gacha.
    EXPECT_FALSE(ticket->changeSceneBtn->activeSelf());
    // The handler is called directly although the button is hidden for this type, because the test
    // is about the way out: leaving for the gacha must pay the two tickets and lift the back-key
    // block just as the last OK does.
    ticket->OnGoToGotyaPage();
    ASSERT_TRUE(booted->RunUntilScene("Scene_Gotya", 5));
    EXPECT_FALSE(BackBlocked());
    EXPECT_EQ(std::stoi(Goods().canGotyaValue()), tickets + 2);
    EXPECT_TRUE(Story().IsAlreadyGetRewardItem(eScriptType::SpinOffStory, "S_1", eGoodsType::GotyaTicket));
}

// The row names boy_3 for both a spin-off and a date, so a date panel would follow an OK. The room
// button leaves from the first panel instead, and the story must still count as read and advance
// the episode.
TEST_F(StoryEnd, SpinOffThenDateAndTheRoomButtonSkipsTheDate) {
    StoryInfo row = Row("Episode", "1", "Test_1");
    row.SpinOffBoy = "boy_3";
    row.DateBoy = "boy_3";
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, row));
    auto* spin = dynamic_cast<StorySpinOffObject*>(Shown());
    ASSERT_NE(spin, nullptr);
    // The label counts from 1 while the data counts from 0: the text says Story 1 for the spin-off
    // checked at index 0.
    EXPECT_EQ(spin->labelArr[1]->text(), "You will find Yuto's Spin-off Story 1 in his room.");
    EXPECT_TRUE(BackBlocked());
    // The spin-off is already owned while its panel is up, before a button is pressed; the panel
    // announces it and does not grant it.
    EXPECT_TRUE(DataManager::Get().characterData->IsHaveSpinOffStory(eCharacterType::boy_3, 0));
    EXPECT_EQ(DataManager::Get().characterData->spinoffMent, LocalizeText("SPINOFF_OPEN_MENT_0"));
    spin->OnGoSpinOffPage();
    ASSERT_TRUE(booted->RunUntilScene("Scene_HisRoom", 5));
    EXPECT_FALSE(BackBlocked());
    EXPECT_EQ(DataManager::Get().characterData->hisRoomCharacter(), eCharacterType::boy_3);
    EXPECT_EQ(Stored("alreadyShow_One"), "true");
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "1");
}

TEST_F(StoryEnd, DatePanelOnlyForABoyShortOfHisCoupleLooks) {
    StoryInfo row = Row("Episode", "1", "Test_1");
    row.DateBoy = "boy_4";
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, row));
    auto* date = dynamic_cast<StoryDateObject*>(Shown());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(DataManager::Get().characterData->selectDateBoy(), eCharacterType::boy_4);
    // The number in the text key is one below the boy's own: boy_4 reads DATE_TEXT_BOY_3.
    EXPECT_EQ(date->labelArr[0]->text(), LocalizeText("DATE_TEXT_BOY_3"));
    // Its OK ends the story and lifts the block, too.
    ASSERT_TRUE(Ok());
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_FALSE(BackBlocked());

    // Gives the boy his couple looks 0 and 1. The same row is then read again, so the missing
    // panel can be put down to the looks he now owns.
    for (int i = 0; i < 2; ++i)
        DataManager::Get().characterData->SetBoyHaveItem(eCharacterType::boy_4, CommonDefine::eBoyLookType::CoupleLook, i);
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, row));
    EXPECT_EQ(ShownName(), "none");
    ASSERT_TRUE(BackInWaitRoom());
}

// One story is given a reason for each of the five panels, so the list below also fixes their full
// order. Back is pressed on each one, and both the scene and the panel must be unchanged before OK
// moves on.
TEST_F(StoryEnd, TheBackKeyIsBlockedOnEveryPanel) {
    Story().SetStoryBoy(eCharacterType::boy_1);
    Story().SaveStoryLikePoint(eCharacterType::boy_1, 1, eScriptType::Episode, "Test_1", false);
    Story().SaveScriptGold(eScriptType::Episode, "Test_1", 5);
    Story().SaveScriptGotyaTicket(eScriptType::Episode, "Test_1", 1);
    StoryInfo row = Row("Episode", "1", "Test_1");
    row.SpinOffBoy = "boy_1";
    row.DateBoy = "boy_1";
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, row));
    for (const char* name : {"LikePoint", "Gold", "GotyaTicket", "SpinOff", "Date"}) {
        ASSERT_EQ(ShownName(), name);
        EXPECT_TRUE(BackBlocked()) << name;
        booted->game().PressBack();
        Run(5);
        EXPECT_EQ(booted->ActiveScene(), "Scene_Story") << name;
        EXPECT_EQ(ShownName(), name);
        ASSERT_TRUE(Ok());
    }
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_FALSE(BackBlocked());
}

// Two picks of 1 and a bonus of 5 make 7 on the first reading. The second reading adds the two
// picks without the bonus, giving 9.
TEST_F(StoryEnd, TheBonusIsAddedOnTheFirstReadingOnly) {
    auto readWithTwoPicks = [&] {
        return PassedSteps([&] {
            Story().SetStoryBoy(eCharacterType::boy_2);
            ASSERT_TRUE(Launch(eScriptType::Episode, "Datas/EN/Episode/One", Row("Episode", "1", "Test_1")));
            // The bonus is held as text per script type on the running story's player, so it is
            // set after the launch and before Next ends the story.
            Player().scriptLikePointBonusValue[static_cast<size_t>(eScriptType::Episode)] = "5";
            // As a choice saves its pick, on every reading.
            Story().SaveStoryLikePoint(eCharacterType::boy_2, 1, eScriptType::Episode, "Test_1", true);
            Story().SaveStoryLikePoint(eCharacterType::boy_2, 1, eScriptType::Episode, "Test_1", true);
            CloseCover();
            Next();
            ASSERT_TRUE(Ok());
            ASSERT_TRUE(BackInWaitRoom());
        });
    };
    ASSERT_TRUE(readWithTwoPicks());
    EXPECT_EQ(Affection(eCharacterType::boy_2), 7.0f);
    ASSERT_TRUE(readWithTwoPicks());
    EXPECT_EQ(Affection(eCharacterType::boy_2), 9.0f);
}

// A gain saved while no boy is chosen must leave the list of gains empty and a line in the log,
// rather than an entry for Undefine that a panel would later have to show.
TEST_F(StoryEnd, AGainWithoutABoyIsSkipped) {
    Story().SetStoryBoy(eCharacterType::Undefine);
    Story().SaveStoryLikePoint(eCharacterType::Undefine, 4, eScriptType::Episode, "Test_1", false);
    EXPECT_TRUE(Story().GetStoryLikePointList(eScriptType::Episode, "Test_1").empty());
    EXPECT_TRUE(booted->game().log().Contains("a gain without a boy is skipped"));
}

TEST(LikePointUpObjectShown, ANormalDateShowsAtMostThirtyOrTwentyOnceGranted) {
    using S = CommonDefine::eScriptType;
    // A gain of 45 on a normal date is cut to 30, or to 20 once its points were granted before. A
    // gain of 12 is under both limits and stays 12, and the episode and special date rows keep
    // their 45.
    struct Case { S type; bool granted; int gain, shown; };
    for (const Case& c : {Case{S::NormalDate_1, false, 45, 30}, Case{S::NormalDate_2, true, 45, 20},
                          Case{S::NormalDate_1, true, 12, 12}, Case{S::Episode, true, 45, 45},
                          Case{S::SpecialDate_1, false, 45, 45}})
        EXPECT_EQ(LikePointUpObject::ShownPoint(c.type, c.granted, c.gain), c.shown) << EnumName(c.type);
}

// ---- bookkeeping by script type

TEST_F(StoryEnd, EpisodeAndCompetitionAdvanceTheEpisodeOnlyEpisodesCountAMission) {
    // Competitions share the episode counter, which goes to 1 and then 2, while the episode
    // mission count stays at 1 after the competition.
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, Row("Episode", "1", "Test_1")));
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "1");
    EXPECT_EQ(Missions(eSpecialRewardType::Episode), 1);
    ASSERT_TRUE(ReadOnePager(eScriptType::Competition, Row("Competition", "2", "Test_2")));
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "2");
    EXPECT_EQ(Missions(eSpecialRewardType::Episode), 1);
}

// The same date is read twice, and the mission count must stand at 1 after both.
TEST_F(StoryEnd, ADateCountsItsMissionOnTheFirstReadingOnly) {
    Story().SetStoryBoy(eCharacterType::boy_5);
    for (int reading = 0; reading < 2; ++reading) {
        ASSERT_TRUE(ReadOnePager(eScriptType::NormalDate_1, Row("NormalDate_1", "1", "Date_1")));
        ASSERT_TRUE(BackInWaitRoom());
    }
    EXPECT_EQ(Missions(eSpecialRewardType::NormalDate), 1);
    EXPECT_EQ(DataManager::Get().characterData->selectDateBoy(), eCharacterType::boy_5);
    // The special date gets a file of its own. The seen flag follows the file name, and the one
    // for One is already set by the two readings above.
    WriteScript("Date/Special", {"Script_1=\"only\""});
    ASSERT_TRUE(Launch(eScriptType::SpecialDate_2, "Datas/EN/Date/Special", Row("SpecialDate_2", "1", "SDate_1")));
    CloseCover();
    Next();
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Missions(eSpecialRewardType::SpecialDate), 1);
}

TEST_F(StoryEnd, SpinOffAndAlbumStoriesMoveNothingOn) {
    // The wait room shows the mid ad the row asked for (and clears the flag).
    struct CountingHubAds : HubAds {
        int shown = 0;
        void ShowADMid() override { ++shown; }
    };
    auto ads = std::make_shared<CountingHubAds>();
    // Replaces the hub's ad service with the counting one before a story is launched, so the wait
    // room calls the counter on its return.
    booted->engine().SetService<HubAds>(ads);
    int stories = 0;
    // The flag reads as every boolean of the game: any case, blanks around it ignored.
    for (auto [type, name, showMidAd] : {std::tuple{eScriptType::SpinOffStory, "SpinOffStory", "TRUE"},
                                         std::tuple{eScriptType::Album_Nineteen, "Album_Nineteen", " tRUE "}}) {
        StoryInfo row = Row(name, "1", "K_1");
        row.IsShowMidAD = showMidAd;
        row.AlbumInduceIndex = "2";
        ASSERT_TRUE(ReadOnePager(type, row));
        ASSERT_TRUE(BackInWaitRoom()) << name;
        // "absent" means that the key was never written, which is stricter than a counter of 0:
        // these stories must not touch the episode number.
        EXPECT_EQ(Stored("EpisodeCurStoryNum"), "absent") << name;
        EXPECT_EQ(ads->shown, ++stories) << name;
        EXPECT_EQ(DataManager::Get().UIdata->albumInduceIndex, 2) << name;
        EXPECT_EQ(DataManager::Get().UIdata->lastWaitRoomType(), UIData::eWaitPlaceType::MyRoom) << name;
    }
}

// The shipped date, spin-off and album stories, launched as the date, his-room and album
// screens launch them and each read twice: the panels of the first reading (a normal date
// shows and grants its pick of 20), the second showing none, and how each kind
// moves the game on (only dates count a mission, once).
TEST_F(StoryEnd, ShippedDateSpinOffAndAlbumStoriesEndByTheirKind) {
    using B = eCharacterType;
    // One row per kind of story. The panels are those of the first reading, while gain, tickets
    // and mission are totals that must hold after the first reading and still hold after the
    // second. An empty mission means that no count may move.
    struct Case {
        const char* name;
        std::function<bool()> launch;
        const char* cover;
        std::vector<std::string> panels;
        B boy;
        float gain;
        std::optional<eSpecialRewardType> mission;
        int tickets;
        bool midAd;
        const char* seenKey;
        const char* resumeKey;
    };
    const Case cases[] = {
        {"normal date", [] { return LaunchDateStory(eScriptType::NormalDate_1, B::boy_1); }, "bg,cover_normaldate_1_boy_1",
         {"LikePoint profile_p15_boy_1=20"}, B::boy_1, 20, eSpecialRewardType::NormalDate, 0, false,
         "alreadyShow_NormalDate_1_boy_1", "StoryIndex_NormalDate_1_1_boy_1"},
        {"special date", [] { return LaunchDateStory(eScriptType::SpecialDate_1, B::boy_2); }, "bg,cover_specialdate_1_boy_2",
         {"LikePoint profile_p15_boy_2=10", "GotyaTicket +1"}, B::boy_2, 10, eSpecialRewardType::SpecialDate, 1, true,
         "alreadyShow_SpecialDate_1_boy_2", "StoryIndex_SpecialDate_1_1_boy_2"},
        {"spin-off", [] { return LaunchSpinOffStory(B::boy_1, 0); }, "bg,cover_spinoff_boy_1_0",
         {"LikePoint profile_p15_boy_1=6"}, B::boy_1, 6, std::nullopt, 0, false, "alreadyShow_SpinOffStory_boy_1_0",
         "StoryIndex_SpinOffStory_1_SpinOffStory_boy_1_0"},
        {"album", [] { return LaunchAlbumStory(eScriptType::Album_Nineteen, 1, B::boy_1); }, "bg,cover_album_nineteen_1_boy_1",
         {}, B::boy_1, 0, std::nullopt, 0, false, "alreadyShow_Album_Nineteen_1_boy_1", "StoryIndex_Album_Nineteen_1_boy_1"},
    };
    const eSpecialRewardType kinds[] = {eSpecialRewardType::Episode, eSpecialRewardType::NormalDate,
                                        eSpecialRewardType::SpecialDate, eSpecialRewardType::Ending};
    // The wait room shows the mid ad a story asked for (and clears the flag).
    struct CountingHubAds : HubAds {
        int shown = 0;
        void ShowADMid() override { ++shown; }
    };
    auto ads = std::make_shared<CountingHubAds>();
    booted->engine().SetService<HubAds>(ads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Affection, tickets and missions are noted once, before both readings. Checking the same
        // totals after each one proves that the second grants nothing: the normal date is at +20
        // both times, not +40.
        const float affection = Affection(c.boy);
        const int tickets = std::stoi(Goods().canGotyaValue());
        std::vector<int> missions;
        for (auto kind : kinds) missions.push_back(Missions(kind));
        for (int reading = 0; reading < 2; ++reading) {
            SCOPED_TRACE(reading);
            // The ad count is taken anew for each reading, unlike the totals above, because a
            // story that asks for the mid ad shows it on a repeat as well.
            const int midAds = ads->shown;
            ASSERT_TRUE(c.launch());
            ASSERT_TRUE(ReadToEnd());
            EXPECT_EQ(cover, c.cover);
            std::vector<std::string> panels;
            ASSERT_TRUE(TapThroughPanels(panels));
            EXPECT_EQ(panels, reading == 0 ? c.panels : std::vector<std::string>{});
            ASSERT_TRUE(BackInWaitRoom());
            EXPECT_FALSE(BackBlocked());
            EXPECT_EQ(Affection(c.boy), affection + c.gain);
            EXPECT_EQ(std::stoi(Goods().canGotyaValue()), tickets + c.tickets);
            // All four counts are checked, not just the expected one, so a story credited to the
            // wrong kind fails too. An empty optional equals none of the kinds, which makes the
            // expected change 0 throughout.
            for (size_t k = 0; k < std::size(kinds); ++k)
                EXPECT_EQ(Missions(kinds[k]), missions[k] + (c.mission == kinds[k] ? 1 : 0)) << EnumName(kinds[k]);
            EXPECT_EQ(ads->shown, midAds + (c.midAd ? 1 : 0));
            EXPECT_EQ(Stored(c.seenKey), "true");
            // The saved page is back at 0 after the end, so the second reading starts from the
            // first page instead of resuming at the last.
            EXPECT_EQ(Stored(c.resumeKey), "0");
            EXPECT_EQ(Stored("EpisodeCurStoryNum"), "absent");
        }
    }
    EXPECT_TRUE(Story().IsAlreadyGetRewardItem(eScriptType::SpecialDate_1, "boy_2", eGoodsType::GotyaTicket));
    EXPECT_EQ(DataManager::Get().characterData->selectDateBoy(), eCharacterType::boy_2);
}

// Builds the state of a nearly finished cycle (affection 40, episode 5, an ending chosen, one date
// read) so that each value checked afterwards differs from its reset value and a skipped reset
// shows up.
TEST_F(StoryEnd, AHappyEndingResetsTheCycle) {
    auto& looks = *DataManager::Get().characterData;
    looks.SaveCharacterAttractive(eCharacterType::boy_1, 40);
    Story().SetCurEpisodeNum(5);
    Story().AddHappyEndingBoy(eCharacterType::boy_1);
    Story().SaveEndingStoryType(CommonDefine::eEndingType::boy_1);
    Story().endingBoy(eCharacterType::boy_1);
    // A date read this cycle: its like points were granted and its pick counted.
    Story().SetStoryRewardItem(eScriptType::NormalDate_1, "boy_1", eGoodsType::LikePoint, true);
    // The date keeps a second flag under its key with "_gold" added, filed under LikePoint as
    // well. Both have to be cleared, or the date would start the new cycle partly read.
    Story().SetStoryRewardItem(eScriptType::NormalDate_1, "boy_1_gold", eGoodsType::LikePoint, true);
    Story().SetStoryIndex(3, "NormalDate_1", "1", "boy_1");
    ASSERT_TRUE(ReadOnePager(eScriptType::HappyEnding, Row("HappyEnding", "1", "HappyEnding_1")));
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "0");
    EXPECT_TRUE(Story().isCompleteEnding());
    EXPECT_EQ(Stored("IsCompleteEpisode"), "true");
    EXPECT_EQ(Stored("EndingStoryType"), "Undefine");
    EXPECT_EQ(Stored("HappyEndingBoyArr"), "");
    EXPECT_EQ(Story().endingBoy(), eCharacterType::Undefine);
    EXPECT_EQ(Affection(eCharacterType::boy_1), 0.0f);
    EXPECT_EQ(Missions(eSpecialRewardType::Ending), 1);
    // The ending opens the spin-off at index 1 for the six boys, values 0 to 5, and not just for
    // the boy whose ending was read.
    for (int b = 0; b < 6; ++b) EXPECT_TRUE(looks.IsHaveSpinOffStory(static_cast<eCharacterType>(b), 1)) << b;
    // Every date of the list starts the new cycle unread.
    EXPECT_FALSE(Story().IsAlreadyGetRewardItem(eScriptType::NormalDate_1, "boy_1", eGoodsType::LikePoint));
    EXPECT_FALSE(Story().IsAlreadyGetRewardItem(eScriptType::NormalDate_1, "boy_1_gold", eGoodsType::LikePoint));
    EXPECT_EQ(Stored("StoryIndex_NormalDate_1_1_boy_1"), "0");
}

// Starts from much the same state as the full ending, but expects episode 5 and affection 40 to
// survive. The pending gold is there to show that a replay neither offers it in a panel nor pays
// it.
TEST_F(StoryEnd, AForcedReplayOnlyClearsTheEndingBoyAndTheNextStoryIsNormal) {
    auto& looks = *DataManager::Get().characterData;
    looks.SaveCharacterAttractive(eCharacterType::boy_1, 40);
    Story().SetCurEpisodeNum(5);
    Story().endingBoy(eCharacterType::boy_1);
    Story().SaveScriptGold(eScriptType::HappyEnding, "HappyEnding_1", 10);
    const std::string gold = Goods().canBuyValue();
    Story().SetStoryResourceData(eScriptType::HappyEnding, "Datas/EN/Episode/One",
                                 CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, Row("HappyEnding", "1", "HappyEnding_1"));
    // The launch is written out step by step because the replay flag goes in after the story data
    // is set and before the scene changes.
    Story().isShowEndingStoryForce(true);
    ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_Story, true));
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    Run(2);
    CloseCover();
    Next();
    EXPECT_EQ(ShownName(), "none");
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Story().endingBoy(), eCharacterType::Undefine);
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "5");
    EXPECT_EQ(Affection(eCharacterType::boy_1), 40.0f);
    EXPECT_EQ(Goods().canBuyValue(), gold);
    // The pending 10 is dropped, not kept for later: the balance is unchanged and the stored
    // amount is 0.
    EXPECT_EQ(Stored("CurScriptGold_HappyEnding_HappyEnding_1"), "0");

    // The next launch is no replay: its panels and advance come back.
    Story().SaveScriptGold(eScriptType::Episode, "Test_1", 10);
    ASSERT_TRUE(ReadOnePager(eScriptType::Episode, Row("Episode", "1", "Test_1")));
    EXPECT_FALSE(Story().isShowEndingStoryForce());
    EXPECT_EQ(ShownName(), "Gold");
    ASSERT_TRUE(Ok());
    ASSERT_TRUE(BackInWaitRoom());
    // The row is number 1, yet the counter goes from 5 to 6: the end of an episode adds one to the
    // stored number and does not copy the row's.
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "6");
}

// The first pass reads the prologue as a new player, who goes on to the wait room; the second
// reads it with the prologue already complete, which leads to the record scene.
TEST_F(StoryEnd, AProloguePagedPastItsEndChangesSceneOnce) {
    for (bool before : {false, true}) {
        Story().isCompletePrologue(before);
        ASSERT_TRUE(ReadOnePager(eScriptType::Prologue, Row("Prologue", "1", "Prologue")));
        const char* target = before ? "Scene_Record" : "Scene_WaitRoom";
        ASSERT_TRUE(booted->RunUntilScene(target, 5)) << target;
        // Runs on well after the arrival, so that a second scene change set off by the same ending
        // would have time to show in the active scene.
        Run(60);
        EXPECT_EQ(booted->ActiveScene(), target);
        EXPECT_TRUE(Story().isCompletePrologue());
        if (before) break;
    }
}

}  // namespace
}  // namespace hl::test
