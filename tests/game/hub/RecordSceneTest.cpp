// The record scene in the booted game on a copy of the sample content (no bundles, so pictures
// keep the names asked for): tabs, figures and profiles, illustrations, the viewer, the minicut
// grid and the replays.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/screens/RLayerManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/RecordIllusts.h"
#include "game/hub/RecordSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/story/StorySceneManager.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScriptType;

// Drives the record scene of the booted game by taps and direct calls, then reads the outcome from
// the object tree, the components and the saved state. Where a test needs saves or table files it
// writes them first, enters the scene, and then reaches its parts by path. The album and the
// minicut cells share one viewer, and the viewer and the episode page share one layer list, so the
// tests watch both when something opens or closes. The replay tests follow a launch from here into
// the story scene through the data the story manager keeps. The last test boots a game per
// language and compares the record's name in three scenes.
constexpr const char* kRecordScene = "Scene_Record/";

// The accessors look their part up at each call and keep nothing, so they follow the scene when a
// test enters it again. Those that return a reference dereference the lookup at once: use them
// after EnterRecord has succeeded.
class RecordSceneTest : public WaitRoomFixture {
protected:
    // The ASSERT macros return from the function they stand in, which must be void, so they sit in
    // a lambda and the caller gets a bool. Wrap the call in ASSERT_TRUE, so that a failed entry
    // ends the test before an accessor dereferences a null lookup.
    [[nodiscard]] bool EnterRecord() {
        return PassedSteps([&] {
            ASSERT_TRUE(Scenes().OnChangeScene(eScene::Scene_Record, true));
            ASSERT_TRUE(booted->RunUntilScene("Scene_Record"));
            Run(3);
            // The tests call through Record() without checking it, so a missing manager has to
            // fail here.
            ASSERT_NE(Record(), nullptr);
        });
    }
    RecordSceneManager* Record() { return RecordSceneManager::FindInstance(); }
    RecordSelectBoyManager& Tabs() { return *Find(std::string(kRecordScene) + "BoyTabs")->GetComponent<RecordSelectBoyManager>(); }
    RecordShowIllustObj& Viewer() { return *Find(std::string(kRecordScene) + "Viewer")->GetComponent<RecordShowIllustObj>(); }
    // The object name is made from the enum's name: SpecialDate_1 leads to
    // BoyPage/Album/Illust_SpecialDate_1. Call it just for types that have a unit in the album.
    RecordDateBoyAlbumUnit& Illust(eScriptType type) {
        return *Find(std::string(kRecordScene) + "BoyPage/Album/Illust_" + std::string(EnumName(type)))
                    ->GetComponent<RecordDateBoyAlbumUnit>();
    }
    RecordMinicutController& Minicuts() {
        return *Find(std::string(kRecordScene) + "EpisodePage/Minicuts")->GetComponent<RecordMinicutController>();
    }
    // Takes a path relative to the scene, while Picture and Shown take the full path with
    // Scene_Record/ in front. Mixing the two looks in the wrong place.
    std::string Text(const std::string& path) { return Find(kRecordScene + path)->GetComponent<Label>()->text(); }
    std::string Picture(const std::string& path) { return Find(path)->GetComponent<Sprite>()->spriteName(); }
    // False for a missing object as well as for one hidden by itself or by a parent. An
    // EXPECT_FALSE alone therefore doesn't prove that the path exists; it says more beside an
    // EXPECT_TRUE on the same path.
    bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Asks about the picture's root below the Viewer object, so both have to be active. The viewer
    // object's own switch is checked apart, after the back key.
    bool ViewerShown() { return Shown(std::string(kRecordScene) + "Viewer/IllustRoot"); }
    // Sets the flag on the root and redraws nothing itself, so the tests choose a tab or enter the
    // scene again afterwards.
    void SetTestMode(bool on) { booted->root()->isTestMode = on; }
    // One while the episode page or the viewer is open, zero back on the boy page. The cast keeps
    // comparisons with plain int literals free of sign mismatches.
    int Layers() { return static_cast<int>(booted->root()->layerManager->layerList.size()); }
    // After one frame the change may be still running or already over, so either counts. While one
    // is running the target isn't compared: a change to another scene would give true as well.
    bool ChangeAsked(eScene scene) {
        Run(1);
        return Scenes().IsChanging() || booted->game().engine().ActiveScene()->name() == EnumName(scene);
    }
    // Joins the names of the lit tabs, so one comparison shows both that the right tab is on and
    // that no other is: two lit tabs would read "boy_1boy_4".
    std::string TabOn() {
        std::string on;
        for (const auto& tab : Tabs().boyBtnList)
            if (tab->btnOnObj->activeSelf()) on += std::string(EnumName(tab->curBoyType));
        return on;
    }
};

// Enters the scene three times: with no choice made yet, with boy_4 remembered, and with the
// remembered boy cleared.
TEST_F(RecordSceneTest, TabsAreBuiltOnceForTheDefaultOrTheRememberedBoy) {
    ASSERT_TRUE(EnterRecord());
    ASSERT_EQ(Tabs().boyBtnList.size(), 6u);
    EXPECT_EQ(Tabs().m_CurSelectBoy, eCharacterType::boy_1);
    EXPECT_EQ(TabOn(), "boy_1");
    EXPECT_EQ(Text("BoyTabs/Units/Tab_boy_3/Name"), "Yuto");
    // The default is written back to the shared selection too, as if it had been chosen by hand.
    EXPECT_EQ(Selections().selectRecordTapBoy, eCharacterType::boy_1);
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "BoyPage"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "EpisodePage"));

    // Switched off and on again: still six tabs, the same boy.
    Tabs().gameObject()->SetActive(false);
    Tabs().gameObject()->SetActive(true);
    Run(1);
    // Counts the objects under Units and not boyBtnList, because a second build would leave twelve
    // children here even if the list had been started afresh.
    EXPECT_EQ(Find(std::string(kRecordScene) + "BoyTabs/Units")->children().size(), 6u);

    Tabs().OnSelectBoy(eCharacterType::boy_4);
    EXPECT_EQ(TabOn(), "boy_4");
    // Coming back shows the tab last chosen; the heroine's room clears it first.
    ASSERT_TRUE(EnterRecord());
    EXPECT_EQ(Tabs().m_CurSelectBoy, eCharacterType::boy_4);
    EXPECT_EQ(TabOn(), "boy_4");
    // Undefine means that no boy is remembered, so the tab manager falls back on its own default.
    // The check reads that field, and so holds if the default is changed.
    Selections().selectRecordTapBoy = eCharacterType::Undefine;
    ASSERT_TRUE(EnterRecord());
    EXPECT_EQ(Tabs().m_CurSelectBoy, Tabs().defaultShowBoyType);
}

// Leaves the episode page in two ways, by the tab of the boy already chosen and by the back key.
// Both must bring the boy page back.
TEST_F(RecordSceneTest, TheTabAlreadyShownOnlyClosesTheEpisodeLayer) {
    ASSERT_TRUE(EnterRecord());
    // boy_1 is the boy shown on entry, so the tap on his tab below is on the tab already lit. The
    // figure's address is kept to compare with the one standing there afterwards.
    GameObject* figure = Find(std::string(kRecordScene) + "BoyPage/Figures/WholeBody/CharacterRoot")->GetChild(0);
    Record()->OnEpisode();
    Run(1);
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "EpisodePage"));
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "EpisodeHint"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "BoyPage"));
    EXPECT_EQ(Layers(), 1);

    // A real tap and not OnSelectBoy, so the tab also has to be reachable while the episode layer
    // is open.
    ASSERT_TRUE(booted->game().Tap(std::string(kRecordScene) + "BoyTabs/Units/Tab_boy_1"));
    Run(1);
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "EpisodePage"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "EpisodeHint"));
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "BoyPage"));
    EXPECT_EQ(Layers(), 0);
    // Nothing redrawn: the same figure stands there.
    EXPECT_EQ(Find(std::string(kRecordScene) + "BoyPage/Figures/WholeBody/CharacterRoot")->GetChild(0), figure);
    // An object marked for destruction can still be listed under its parent, so the equal address
    // above isn't enough to show that the figure stays.
    EXPECT_FALSE(figure->IsPendingDestroy());

    // The back key from the episode layer shows the boy page too.
    Record()->OnEpisode();
    Run(1);
    booted->game().PressBack();
    Run(2);
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "BoyPage"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "EpisodePage"));
}

// Chooses three boys one after another in the same scene, so each pass after the first also checks
// that the previous boy's portrait, figure and texts were replaced.
TEST_F(RecordSceneTest, EachBoyHasHisPortraitFigureAndProfile) {
    ASSERT_TRUE(EnterRecord());
    const struct {
        eCharacterType boy;
        const char* name;
        const char* age;
    } boys[] = {{eCharacterType::boy_1, "Kai", "19"}, {eCharacterType::boy_2, "Ren", "20"},
                {eCharacterType::boy_6, "Leo", ""}};
    for (const auto& b : boys) {
        SCOPED_TRACE(b.name);
        Tabs().OnSelectBoy(b.boy);
        Run(2);
        const std::string boy(EnumName(b.boy));
        EXPECT_EQ(Picture(std::string(kRecordScene) + "BoyPage/Figures/Portrait/SD"), "SD_" + boy);
        GameObject* root = Find(std::string(kRecordScene) + "BoyPage/Figures/WholeBody/CharacterRoot");
        int live = 0;
        // Figures waiting for destruction are still among the children, so just the others are
        // counted. An old figure may linger, but exactly one may be live.
        for (const auto& child : root->children()) live += !child->IsPendingDestroy();
        EXPECT_EQ(live, 1);
        // New children are added at the end, so the last one is the figure made for this boy even
        // while an older one lingers.
        auto* figure = root->children().back()->GetComponent<BoyObjectUnit>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->thisCharacterType, b.boy);
        EXPECT_EQ(figure->m_CurPoseType(), CommonDefine::eBoyPoseType::Pose_WholeBody);
        EXPECT_EQ(Text("BoyPage/Profile/Name"), b.name);
        // boy_6 has no age in the list above, so his label isn't compared. For boy_1 it must read
        // "19 years old".
        if (*b.age) {
            EXPECT_EQ(Text("BoyPage/Profile/Age"), std::string(b.age) + " years old");
        }
        EXPECT_EQ(Text("BoyPage/Profile/Introduce"), LocalizeText("PROFILE_" + boy));
        // The line above would also pass if the text were missing and both sides gave back the
        // key, so the label must differ from the key itself.
        EXPECT_NE(Text("BoyPage/Profile/Introduce"), "PROFILE_" + boy);
    }
}

// Saves one illustration each for two boys before entry, so either boy's page must open his own
// and keep the other's locked. The two also differ in the viewer: the ending picture brings a
// button that the date picture lacks.
TEST_F(RecordSceneTest, IllustrationsOpenBySaveOrInTestModeAndOpenTheViewer) {
    Story().SaveOpenIllust(eScriptType::SpecialDate_1, "boy_3");
    Story().SaveOpenIllust(eScriptType::HappyEnding, "boy_1");
    ASSERT_TRUE(EnterRecord());
    Tabs().OnSelectBoy(eCharacterType::boy_3);
    const std::string album = std::string(kRecordScene) + "BoyPage/Album/";
    EXPECT_TRUE(Illust(eScriptType::SpecialDate_1).m_IsOpenStory);
    EXPECT_TRUE(Shown(album + "Illust_SpecialDate_1/Open"));
    EXPECT_EQ(Picture(album + "Illust_SpecialDate_1/Open"), "record_specialdate_1");
    // The small picture's name, record_specialdate_1, carries no boy, so the bundle is checked to
    // see that the unit really stands for boy_3.
    EXPECT_EQ(Illust(eScriptType::SpecialDate_1).m_CurBundleType, BundleTypes::BundleName::illust_boy_3);
    // Seen for another boy only: locked here.
    EXPECT_FALSE(Illust(eScriptType::HappyEnding).m_IsOpenStory);
    EXPECT_FALSE(Shown(album + "Illust_HappyEnding/Open"));
    EXPECT_EQ(Picture(album + "Illust_HappyEnding/Locked"), "record_illust_lock");

    // A locked unit ignores the tap; an open one shows its full picture without the ending button.
    ASSERT_TRUE(booted->game().Tap(album + "Illust_HappyEnding"));
    EXPECT_FALSE(ViewerShown());
    ASSERT_TRUE(booted->game().Tap(album + "Illust_SpecialDate_1"));
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Picture(std::string(kRecordScene) + "Viewer/IllustRoot/ShowGroup/Illust"), "illust_b3_sd1");
    EXPECT_TRUE(Viewer().m_isFullIllust);
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "Viewer/IllustRoot/Controls/Tip"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "Viewer/IllustRoot/Controls/Buttons/EndingBtn"));
    // The viewer has to be gone before the album below is tapped again.
    Viewer().OnCloseFullIllust();

    Tabs().OnSelectBoy(eCharacterType::boy_1);
    EXPECT_TRUE(Illust(eScriptType::HappyEnding).m_IsOpenStory);
    EXPECT_FALSE(Illust(eScriptType::SpecialDate_1).m_IsOpenStory);
    ASSERT_TRUE(booted->game().Tap(album + "Illust_HappyEnding"));
    EXPECT_EQ(Picture(std::string(kRecordScene) + "Viewer/IllustRoot/ShowGroup/Illust"), "illust_b1_happy");
    // The counterpart of the check on SpecialDate_1 above: the same button at the same path, shown
    // for the ending picture.
    EXPECT_TRUE(Shown(std::string(kRecordScene) + "Viewer/IllustRoot/Controls/Buttons/EndingBtn"));
    Viewer().OnCloseFullIllust();

    // Test mode opens every illustration of every boy.
    SetTestMode(true);
    // Nothing was saved for boy_5, so whatever is open on his page is open through test mode
    // alone. The flag is set first, because the units are filled when the boy is chosen.
    Tabs().OnSelectBoy(eCharacterType::boy_5);
    for (eScriptType type : {eScriptType::NormalDate_1, eScriptType::NormalDate_2, eScriptType::SpecialDate_1,
                             eScriptType::SpecialDate_2, eScriptType::HappyEnding}) {
        EXPECT_TRUE(Illust(type).m_IsOpenStory) << EnumName(type);
        EXPECT_TRUE(Shown(album + "Illust_" + std::string(EnumName(type)) + "/Open")) << EnumName(type);
    }
}

// Follows one full picture through hiding, showing and closing. The last part closes it in the
// hidden state, since a state left over would spoil the next picture.
TEST_F(RecordSceneTest, TheViewerHidesItsControlsForFullPicturesAndClosesOnTheBackKey) {
    Story().SaveOpenIllust(eScriptType::NormalDate_1, "boy_1");
    ASSERT_TRUE(EnterRecord());
    const std::string root = std::string(kRecordScene) + "Viewer/IllustRoot/";
    ASSERT_TRUE(booted->game().Tap(std::string(kRecordScene) + "BoyPage/Album/Illust_NormalDate_1"));
    EXPECT_EQ(Layers(), 1);
    // A tap on a full picture hides the controls, a second brings them back.
    ASSERT_TRUE(booted->game().Tap(root + "ShowGroup"));
    EXPECT_FALSE(Viewer().m_IsUIShow);
    // The flag turns with the tap, but the controls slide over several frames, so their place is
    // read after 40 of them.
    Run(40);
    // Hidden controls are told by their place: at rest y is 0, hidden it lies below -1000.
    EXPECT_LT(Find(root + "Controls")->localPosition.y, -1000);
    EXPECT_TRUE(ViewerShown());
    ASSERT_TRUE(booted->game().Tap(root + "ShowGroup"));
    EXPECT_TRUE(Viewer().m_IsUIShow);
    Run(40);
    EXPECT_FLOAT_EQ(Find(root + "Controls")->localPosition.y, 0);

    // Closed with the controls hidden: they are back for the next picture.
    ASSERT_TRUE(booted->game().Tap(root + "ShowGroup"));
    Run(40);
    // One press closes the whole viewer, controls hidden or not, and takes no more than that
    // layer: the active scene must still be the record.
    booted->game().PressBack();
    Run(2);
    EXPECT_FALSE(ViewerShown());
    EXPECT_FALSE(Viewer().gameObject()->activeSelf());
    EXPECT_EQ(Layers(), 0);
    EXPECT_EQ(booted->game().engine().ActiveScene()->name(), "Scene_Record");
    ASSERT_TRUE(booted->game().Tap(std::string(kRecordScene) + "BoyPage/Album/Illust_NormalDate_1"));
    EXPECT_TRUE(Viewer().m_IsUIShow);
    // Read with no frames run since the tap, so the controls must stand in place when the picture
    // opens and not slide in.
    EXPECT_FLOAT_EQ(Find(root + "Controls")->localPosition.y, 0);
}

// Seven rows go in and two drop out, which leaves cells 0 to 4 for boy_1, boy_2, boy_3, boy_5 and
// boy_6, in table order.
TEST_F(RecordSceneTest, MinicutCellsFollowTheTableAndTheSeenList) {
    // Each bad row has one fault: the girl's row has a good number, and boy_4's row names a real
    // boy. That way both checks on a row are tried separately.
    WriteData("RecordData/MiniCutRecordData",
              "<MiniCutRecordData>"
              "<MiniCutRecordInfo BoyType=\"boy_1\" MiniCutNum=\"3\" />"
              "<MiniCutRecordInfo BoyType=\"boy_2\" MiniCutNum=\"07\" />"
              "<MiniCutRecordInfo BoyType=\"girl\" MiniCutNum=\"4\" />"
              "<MiniCutRecordInfo BoyType=\"boy_3\" MiniCutNum=\"3\" />"
              "<MiniCutRecordInfo BoyType=\"boy_4\" MiniCutNum=\"x1\" />"
              "<MiniCutRecordInfo BoyType=\"boy_5\" MiniCutNum=\"29\" />"
              "<MiniCutRecordInfo BoyType=\"boy_6\" MiniCutNum=\"8\" />"
              "</MiniCutRecordData>");
    // The seen list is one string of numbers without boys. The 3 therefore opens the cells of both
    // boy_1 and boy_3, while boy_6's 8 isn't in it and stays locked.
    Save("RecordMinicutArr", "3,7,29");
    ASSERT_TRUE(EnterRecord());
    Record()->OnEpisode();
    Run(2);
    // The rows naming no boy or no number make no cell.
    ASSERT_EQ(Minicuts().m_Units.size(), 5u);
    EXPECT_TRUE(log().Contains("BoyType \"girl\""));
    EXPECT_TRUE(log().Contains("MiniCutNum \"x1\""));
    const std::string cells = std::string(kRecordScene) + "EpisodePage/Minicuts/Cells/";
    const struct {
        bool seen;
        const char* picture;
    } expected[] = {{true, "minicut_3"},
                    {false, "minicut_p14_lock_boy_2"},  // "07" is not the seen "7"
                    {true, "minicut_3"},                // a repeated number, seen with the first
                    {true, "minicut_29_en"},
                    {false, "minicut_p14_lock_boy_6"}};
    // Cells are numbered by their place among the cells made, not by table row: boy_5 stands in
    // the sixth row but has Minicut_3.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const std::string cell = cells + "Minicut_" + std::to_string(i);
        EXPECT_EQ(Minicuts().m_Units[i]->m_IsOpenedMiniCut, expected[i].seen);
        EXPECT_EQ(Shown(cell + "/Minicut"), expected[i].seen);
        // The two states have separate sprites. The lock picture is named after the boy, the open
        // one after the number, so the path depends on the state as well.
        EXPECT_EQ(Picture(cell + (expected[i].seen ? "/Minicut" : "/Lock")), expected[i].picture);
    }
    // An unseen cell ignores the tap; a seen one opens the viewer with its own picture.
    ASSERT_TRUE(booted->game().Tap(cells + "Minicut_1"));
    EXPECT_FALSE(ViewerShown());
    ASSERT_TRUE(booted->game().Tap(cells + "Minicut_3"));
    ASSERT_TRUE(ViewerShown());
    // The flag goes with how a tap on the picture acts: an album picture, where it is true, hides
    // its controls, and a minicut, where it is false, closes.
    EXPECT_FALSE(Viewer().m_isFullIllust);
    EXPECT_EQ(Picture(std::string(kRecordScene) + "Viewer/IllustRoot/ShowGroup/Illust"), "minicut_29_en");
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "Viewer/IllustRoot/Controls/Tip"));
    EXPECT_FALSE(Shown(std::string(kRecordScene) + "Viewer/IllustRoot/Controls/Buttons/EndingBtn"));
    // A tap on a minicut closes it.
    ASSERT_TRUE(booted->game().Tap(std::string(kRecordScene) + "Viewer/IllustRoot/ShowGroup"));
    EXPECT_FALSE(ViewerShown());

    // Built once: back to the boys and in again keeps the cells.
    Tabs().OnSelectBoy(eCharacterType::boy_2);
    Record()->OnEpisode();
    Run(1);
    // A second build on the way back in would leave ten children here.
    EXPECT_EQ(Find(cells)->children().size(), 5u);
}

// Uses the sample table, which gives six cells, and saves no seen list, so in the first half
// nothing is open.
TEST_F(RecordSceneTest, MinicutsAreAllSeenInTestModeAndWithNothingSeenAllLocked) {
    ASSERT_TRUE(EnterRecord());
    Record()->OnEpisode();
    Run(2);
    // Asserted first, as the loop below would pass on an empty list.
    ASSERT_EQ(Minicuts().m_Units.size(), 6u);
    for (const auto& unit : Minicuts().m_Units) EXPECT_FALSE(unit->m_IsOpenedMiniCut);

    SetTestMode(true);
    // The scene is entered again after the flag is set, so that the cells are made under test
    // mode.
    ASSERT_TRUE(EnterRecord());
    Record()->OnEpisode();
    Run(2);
    for (const auto& unit : Minicuts().m_Units) EXPECT_TRUE(unit->m_IsOpenedMiniCut);
    // Looks at one picture too, so that an open cell shows its minicut and doesn't just carry the
    // flag.
    EXPECT_EQ(Picture(std::string(kRecordScene) + "EpisodePage/Minicuts/Cells/Minicut_1/Minicut"), "minicut_7");
}

// First the refusal while no ending has been reached, then both kinds of replay with the ending
// marked as complete.
TEST_F(RecordSceneTest, EndingReplaysFillTheLaunchAndForceIt) {
    ASSERT_TRUE(EnterRecord());
    // Before any ending: the alert, no launch.
    Record()->OnShowNormalEnding();
    ASSERT_FALSE(Popups().commonPopups.empty());
    // A reference into the request list, so everything is read from it before the popup is closed.
    const CommonPopupRequest& alert = Popups().commonPopups.back();
    EXPECT_EQ(alert.message, LocalizeText("NORMAL_ENDING_ALERT"));
    EXPECT_EQ(alert.title, "COMMON_ALERT");
    EXPECT_EQ(alert.okCaption, "COMMON_OK");
    // No cancel caption and no close button: OK is the one way out of the alert.
    EXPECT_TRUE(alert.cancelCaption.empty());
    EXPECT_FALSE(alert.useClose);
    EXPECT_FALSE(Story().isShowEndingStoryForce());
    EXPECT_FALSE(ChangeAsked(eScene::Scene_Story));
    Popups().CurPopup()->OnClosePopup();
    Run(2);

    const struct {
        eCharacterType boy;
        const char* file;
        eScriptType type;
        const char* key;
    } replays[] = {
        {eCharacterType::boy_3, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_3", eScriptType::HappyEnding,
         "HappyEnding_boy_3"},
        {eCharacterType::Undefine, "Datas/EN/ConnectingStoryData/EndingData/NormalEnding", eScriptType::NormalEnding,
         "NormalEnding"},
    };
    Story().isCompleteEnding(true);
    for (const auto& r : replays) {
        SCOPED_TRACE(r.key);
        // Needed in each pass, because the pass before ended in the story scene.
        ASSERT_TRUE(EnterRecord());
        // Sets a boy that neither replay uses, so the check on curStoryBoy proves that the launch
        // wrote it: boy_3 for his ending, Undefine for the normal one, which belongs to no boy.
        Story().SetStoryBoy(eCharacterType::boy_6);
        if (r.boy == eCharacterType::Undefine) {
            Record()->OnShowNormalEnding();
        } else {
            Tabs().OnSelectBoy(r.boy);
            Record()->recordMng->OnShowHappyEndingBtn();
        }
        // Read before the story scene comes up, so these are the values the record itself filled
        // in.
        const StoryResourceData& launch = Story().storyResourceData();
        EXPECT_EQ(launch.loadFilePath, r.file);
        EXPECT_EQ(launch.scriptType, r.type);
        EXPECT_EQ(launch.storyInfoType, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo);
        EXPECT_EQ(launch.storyInfo.StoryKey, r.key);
        EXPECT_EQ(Story().curStoryBoy(), r.boy);
        EXPECT_TRUE(Story().isShowEndingStoryForce());
        ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
        // The story came up forced.
        EXPECT_TRUE(Story().isShowEndingStoryForce());
    }
}

// The table is cut to the rows of boy_1 and boy_2, so neither replay finds its own. The ending is
// marked complete, so it isn't the alert that stops the normal one.
TEST_F(RecordSceneTest, AReplayWithoutItsRowLaunchesNothing) {
    WriteData("StoryData/SelectEndingStoryInfo",
              "<SelectEndingStoryInfo><StoryList>"
              "<StoryInfo StoryType=\"HappyEnding\" StoryNum=\"1\" StoryKey=\"HappyEnding_boy_1\" />"
              "<StoryInfo StoryType=\"HappyEnding\" StoryNum=\"2\" StoryKey=\"HappyEnding_boy_2\" />"
              "</StoryList></SelectEndingStoryInfo>");
    Story().isCompleteEnding(true);
    ASSERT_TRUE(EnterRecord());
    Tabs().OnSelectBoy(eCharacterType::boy_5);
    Record()->recordMng->OnShowHappyEndingBtn();
    Record()->OnShowNormalEnding();
    // Rows are counted from 0 in the order of the boys, so boy_5 asks for row 4, and the normal
    // ending comes after the six boys at row 6. The table ends at row 1.
    EXPECT_TRUE(log().Contains("no SelectEndingStoryInfo row 4"));
    EXPECT_TRUE(log().Contains("no SelectEndingStoryInfo row 6"));
    EXPECT_FALSE(Story().isShowEndingStoryForce());
    // Nothing was launched earlier in this test, so an untouched path shows that the failed
    // replays left no half-filled launch behind.
    EXPECT_TRUE(Story().storyResourceData().loadFilePath.empty());
    EXPECT_FALSE(ChangeAsked(eScene::Scene_Story));
}

// A replay sets the force flag, and the prologue launched after it must not inherit it. Both go
// through the same story manager, which lives on between the scenes.
TEST_F(RecordSceneTest, ThePrologueReplayKeepsTheRecordAndALaterLaunchIsUnforced) {
    Story().isCompletePrologue(true);
    Story().isCompleteEnding(true);
    ASSERT_TRUE(EnterRecord());
    Record()->OnShowNormalEnding();
    ASSERT_TRUE(Story().isShowEndingStoryForce());
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    // The story scene can be active while the change to it is still running, so the test waits for
    // its end before asking for the next change.
    ASSERT_TRUE(booted->game().RunUntil([&] { return !Scenes().IsChanging(); }));
    ASSERT_TRUE(EnterRecord());

    // The prologue comes after a replay: its own launch plays unforced.
    Record()->ShowPrologue();
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    EXPECT_EQ(Story().storyResourceData().scriptType, eScriptType::Prologue);
    EXPECT_FALSE(Story().isShowEndingStoryForce());
    // The record stays the way back.
    ASSERT_FALSE(Scenes().backSceneList.empty());
    EXPECT_EQ(Scenes().backSceneList.back(), eScene::Scene_Record);
}

// The record is called the same on the title's button, on the room's and over the scene
// itself, in either language.
TEST(RecordName, EveryWayInCallsTheRecordAsItsTitleDoes) {
    struct Case {
        const char *device, *name;
    } cases[] = {{"en", "Record"}, {"zh-TW", "回憶錄"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The language is given as the device's when the game boots, so each case needs a game of
        // its own and not the shared fixture.
        BootedGame g({.permission = 1, .language = c.device});
        ASSERT_TRUE(g.RunUntilScene("Scene_BrandCover"));
        ASSERT_TRUE(g.game().RunUntil([&] { return !g.scenes().IsChanging(); }));
        // Changes to the scene and reads one label. A missing or hidden label gives "(not shown)",
        // which makes a readable mismatch. The checks are EXPECT, since an ASSERT can't leave a
        // lambda that returns a value.
        auto shown = [&](const char* scene, const char* path) {
            // The enum is parsed from the scene's name, so one string serves both the change and
            // the wait.
            EXPECT_TRUE(g.scenes().OnChangeScene(ParseEnumOr(scene, CommonDefine::eScene::Scene_Base), true));
            EXPECT_TRUE(g.RunUntilScene(scene));
            g.game().RunFrames(3);
            GameObject* o = g.game().Find(path);
            return o && o->activeInHierarchy() ? o->GetComponent<Label>()->text() : std::string("(not shown)");
        };
        // The button looked up next belongs to the menu of MyRoom, so that place is saved as the
        // last one before the wait room is entered.
        DataManager::Get().UIdata->lastWaitRoomType(HubScreenTypes::eWaitPlaceType::MyRoom);
        EXPECT_EQ(shown("Scene_WaitRoom", "Scene_WaitRoom/WaitRoom/Places/MyRoom/Menu/RecordBtn/Label"), c.name);
        EXPECT_EQ(shown("Scene_Main", "Main/RecordBtn/Label"), c.name);
        EXPECT_EQ(shown("Scene_Record", "Scene_Record/Title"), c.name);
    }
}

}  // namespace
}  // namespace hl::test
