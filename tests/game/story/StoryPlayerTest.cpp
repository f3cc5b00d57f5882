// The story scene: skip over files read before and where it lands, the background and music
// in force after skips and resumes, the leave question of the back key, branch and chain
// files, covers by script type, and the faults the scene must survive.
#include <gtest/gtest.h>

#include "engine/text/TextMarkup.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryStage.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

class StoryPlayer : public StoryFixture {
protected:
    // Six pages: backgrounds and music on pages 1 and 2 only, a choice on page 5.
    void WriteSkipStory() {
        WriteScript("Episode/Skip", {"Script_1=\"p0\"", "Script_1=\"p1\" BGFileName=\"story_bg_park\" BGMFileName=\"bgm_story_1\"",
                                     "Script_1=\"p2\" BGFileName=\"story_bg_street\" BGMFileName=\"bgm_story_2\"",
                                     "Script_1=\"p3\"", "Script_1=\"p4\"",
                                     "CurStoryObjType=\"Selection\" Script_1=\"a\" Script_2=\"b\" LikePoint=\"1,2\" CharacterType=\"boy_1\"",
                                     "Script_1=\"p6\""});
    }
    bool SkipShown() { return Player().skipBtnMng->IsShown(); }
    std::string Music() { return booted->root()->soundManager->curBGM(); }
};

TEST_F(StoryPlayer, AFileNotReadToItsEndOffersNoSkip) {
    WriteSkipStory();
    ASSERT_TRUE(LaunchEpisode("Skip"));
    CloseCover();
    EXPECT_FALSE(SkipShown());
    Next();
    EXPECT_FALSE(SkipShown());
}

TEST_F(StoryPlayer, SkipLandsBeforeTheFirstStopPageWithTheLastBackgroundAndMusic) {
    WriteSkipStory();
    Story().SaveStoryEndState("Skip");
    ASSERT_TRUE(LaunchEpisode("Skip"));
    CloseCover();
    ASSERT_TRUE(SkipShown());
    Player().OnSkipStory();
    Run(30);
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(Stage().line.text, "p4");
    EXPECT_EQ(Stage().background, "story_bg_street");
    EXPECT_EQ(Music(), "bgm_story_2");
    EXPECT_EQ(Stored("StoryIndex_Episode_1_Test_1"), "4");
    EXPECT_EQ(Stored("Episode_BGFile_Episode_Test_1"), "story_bg_street");
    EXPECT_FALSE(SkipShown());  // the next page stops skipping
    EXPECT_TRUE(Player().nextBtnCollider->enabled());
}

TEST_F(StoryPlayer, AReopenedStoryShowsTheStoredBackgroundAndMusic) {
    WriteSkipStory();
    ASSERT_TRUE(LaunchEpisode("Skip"));
    CloseCover();
    Next();
    Next();
    Next();
    ASSERT_EQ(Page(), 3);
    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    booted->root()->soundManager->PlayBGM("cover_originalepisode");
    ASSERT_TRUE(LaunchEpisode("Skip"));
    CloseCover();
    Run(30);
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(Stage().background, "story_bg_street");
    EXPECT_EQ(Music(), "bgm_story_2");
}

TEST_F(StoryPlayer, NoSkipIsOfferedBeforeTheLastPage) {
    WriteScript("Episode/Three", {"Script_1=\"a\"", "Script_1=\"b\"", "Script_1=\"c\""});
    Story().SaveStoryEndState("Three");
    ASSERT_TRUE(LaunchEpisode("Three"));
    CloseCover();
    EXPECT_TRUE(SkipShown());
    Next();
    EXPECT_FALSE(SkipShown());
    // A skip from there goes nowhere: the last page is never skipped to.
    Player().OnSkipStory();
    EXPECT_EQ(Page(), 1);
}

TEST_F(StoryPlayer, AOnePageStoryEndsOnTheFirstTap) {
    WriteScript("Episode/One", {"Script_1=\"only\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    CloseCover();
    ASSERT_TRUE(booted->game().Tap("Scene_Story/NextBtn"));
    EXPECT_TRUE(Player().isAllStoryObjEnd);
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("alreadyShow_One"), "true");
}

TEST_F(StoryPlayer, BackKeyAsksAndCancelKeepsThePage) {
    WriteSkipStory();
    ASSERT_TRUE(LaunchEpisode("Skip"));
    CloseCover();
    Next();
    booted->game().PressBack();
    Run(3);
    auto& asked = booted->root()->popupManager->commonPopups;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().message, LocalizeText("STORY_END_STOP_ALERT"));
    EXPECT_EQ(asked.back().cancelMethod, "OnEndStoryCancel");
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/CancelBtn"));
    Run(10);
    EXPECT_EQ(booted->ActiveScene(), "Scene_Story");
    EXPECT_EQ(Page(), 1);
    // The back key on the question counts as cancel, too.
    booted->game().PressBack();
    Run(3);
    booted->game().PressBack();
    Run(10);
    EXPECT_EQ(booted->ActiveScene(), "Scene_Story");
    booted->game().PressBack();
    Run(3);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("StoryIndex_Episode_1_Test_1"), "1");
}

// The cover is the story's first screen: the back key asks the same leave question there.
TEST_F(StoryPlayer, BackKeyOnTheCoverAsksToLeave) {
    WriteSkipStory();
    ASSERT_TRUE(LaunchEpisode("Skip"));
    ASSERT_TRUE(Player().isOnCoverPage);
    booted->game().PressBack();
    Run(3);
    auto& asked = booted->root()->popupManager->commonPopups;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().message, LocalizeText("STORY_END_STOP_ALERT"));
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/CancelBtn"));
    Run(10);
    EXPECT_EQ(booted->ActiveScene(), "Scene_Story");
    EXPECT_TRUE(Player().isOnCoverPage);
    booted->game().PressBack();
    Run(3);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(BackInWaitRoom());
}

TEST_F(StoryPlayer, BackKeyOnAFinishedStoryLeavesWithoutAQuestion) {
    WriteScript("Episode/Two", {"Script_1=\"a\"", "Script_1=\"b\""});
    ASSERT_TRUE(LaunchEpisode("Two"));
    CloseCover();
    Player().isAllStoryObjEnd = true;
    booted->game().PressBack();
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_TRUE(booted->root()->popupManager->commonPopups.empty());
}

TEST_F(StoryPlayer, AnEndingChainOfThreeFilesLeavesAfterTheThird) {
    for (const char* f : {"EndingData/Ending_boy_1", "EndingData/Ending_boy_2", "EndingData/Ending_girl"})
        WriteScript(std::string("ConnectingStoryData/") + f, {std::string("Script_1=\"") + f + "\""});
    Story().SaveConnectingStory({"EndingData/Ending_boy_1", "EndingData/Ending_boy_2", "EndingData/Ending_girl"},
                                eScriptType::Ending, "");
    ASSERT_TRUE(Launch(eScriptType::Ending, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_1", Row("Ending", "", "Ending")));
    CloseCover();
    EXPECT_EQ(Stage().line.text, "EndingData/Ending_boy_1");
    Next();
    EXPECT_EQ(Stage().line.text, "EndingData/Ending_boy_2");
    EXPECT_EQ(Stored("alreadyShow_Ending_boy_1"), "true");
    Next();
    EXPECT_EQ(Stage().line.text, "EndingData/Ending_girl");
    EXPECT_EQ(booted->ActiveScene(), "Scene_Story");
    Next();
    ASSERT_TRUE(BackInWaitRoom());
    EXPECT_EQ(Stored("alreadyShow_Ending_girl"), "true");
}

TEST_F(StoryPlayer, AMissingOrEmptyScriptLeavesWithoutBookkeeping) {
    WriteScript("Episode/Empty", {});
    for (const char* file : {"Episode/Missing", "Episode/Empty"}) {
        booted->game().log().Clear();
        ASSERT_TRUE(Launch(eScriptType::Episode, std::string("Datas/EN/") + file, Row("Episode", "1", "Test_1")));
        ASSERT_TRUE(BackInWaitRoom()) << file;
        EXPECT_TRUE(booted->game().log().Contains("Story script missing or empty")) << file;
        EXPECT_EQ(Stored("StoryIndex_Episode_1_Test_1"), "absent");
        EXPECT_EQ(Stored(std::string("alreadyShow_") + (file + 8)), "absent");
    }
}

TEST_F(StoryPlayer, ASavedBranchOutsideTheBranchFolderOpensTheMainFile) {
    const StoryInfo row = Row("Episode", "1", "Episode_1");
    struct Case {
        const char* saved;
        const char* opened;
    };
    const Case cases[] = {{"", "Datas/EN/Episode/Episode_1"},
                          {"Datas/EN/ConnectingStoryData/Episode_1_Ren", "Datas/EN/ConnectingStoryData/Episode_1_Ren"},
                          {"Datas/EN/Episode/Episode_3", "Datas/EN/Episode/Episode_1"},
                          {"Datas/EN/ConnectingStoryData/../../TW/Episode/Episode_1", "Datas/EN/Episode/Episode_1"},
                          {"Datas/TW/ConnectingStoryData/Episode_1_Ren", "Datas/EN/Episode/Episode_1"},
                          {"/etc/passwd", "Datas/EN/Episode/Episode_1"}};
    for (const Case& c : cases) {
        Story().SaveConnectingStory(c.saved, eScriptType::Episode, "Episode_1");
        EXPECT_EQ(StoryPaths::LaunchPath(eScriptType::Episode, row), c.opened) << c.saved;
    }
}

TEST_F(StoryPlayer, TheHeroinesNameIsShownAsPlainText) {
    DataManager::Get().Write(CharacterKeys::kGirlFamName, std::string("[ff0000]Red"));
    DataManager::Get().Write(CharacterKeys::kGirlLastName, std::string("Ann[-]"));
    WriteScript("Episode/Name", {"Script_1=\"Hi UserName, or FullName\" Name=\"UserName\""});
    ASSERT_TRUE(LaunchEpisode("Name"));
    CloseCover();
    const std::string given = EscapeMarkup("Ann[-]"), full = EscapeMarkup("Ann[-] [ff0000]Red");
    EXPECT_EQ(Stage().line.text, "Hi " + given + ", or " + full);
    EXPECT_EQ(Stage().line.speaker, given);
}

TEST_F(StoryPlayer, TopBarShowsTheLocalizedKindAndNumber) {
    WriteScript("Episode/One", {"Script_1=\"a\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    CloseCover();
    EXPECT_EQ(Player().topBarMng->storyNameLabel->text(), "Episode 1");
}

// The screen's frame over the stage draws within its top bar: no strip of it crosses the
// background below the bar.
TEST_F(StoryPlayer, TheFrameOverTheStageDrawsNothingBelowTheTopBar) {
    WriteScript("Episode/One", {"Script_1=\"a\" BGFileName=\"story_bg_park\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    CloseCover();
    const GameObject* bar = Player().topBarMng->gameObject();
    const auto* barBox = bar->GetComponent<Sprite>();
    ASSERT_NE(barBox, nullptr);
    const float barBottom = bar->WorldPosition().y - barBox->height() / 2;
    std::vector<Sprite*> drawn;
    Player().topGroup->GetComponentsInChildren<Sprite>(drawn);
    ASSERT_FALSE(drawn.empty());
    for (const Sprite* s : drawn)
        EXPECT_GE(s->gameObject()->WorldPosition().y - s->height() / 2, barBottom - 0.5f) << s->gameObject()->name;
}

class StoryCovers : public StoryFixture {};

TEST_F(StoryCovers, EachTypeHasItsOwnCover) {
    WriteScript("Episode/One", {"Script_1=\"a\"", "Script_1=\"b\""});
    StoryInfo row = Row("Episode", "3", "Test_1");
    row.Title = "A Title";
    row.IllustFileName = "bg,cover_episode_1";
    row.ShowCharacterType = "boy_2,girl,npc_1";
    ASSERT_TRUE(Launch(eScriptType::Episode, "Datas/EN/Episode/One", row));
    StoryCoverManager& cover = *Player().coverMng;
    EXPECT_TRUE(cover.m_CoverObj->activeSelf());
    EXPECT_EQ(cover.m_CoverLabelArr[0]->text(), LocalizeText("Episode"));  // never the raw "Episode.3"
    EXPECT_EQ(cover.m_CoverLabelArr[1]->text(), "A Title");
    EXPECT_EQ(cover.m_CoverLabelArr[2]->text(), LocalizeText("Episode"));
    ASSERT_EQ(cover.m_PrefabRoot->children().size(), 3u);
    EXPECT_NE(cover.m_PrefabRoot->GetChild(0)->GetComponent<BoyObjectUnit>(), nullptr);
    EXPECT_NE(cover.m_PrefabRoot->GetChild(1)->GetComponent<GirlObjectUnit>(), nullptr);
    EXPECT_NE(cover.m_PrefabRoot->GetChild(2)->GetComponent<NPCObjectUnit>(), nullptr);
    // Each is drawn, the boy in the cover's pose, and they stand side by side in that order.
    const char* drawn[] = {"Default/Pose_0", "Default/NormalItemGroup", "Default"};
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* figure = cover.m_PrefabRoot->GetChild(i);
        EXPECT_TRUE(figure->Find(drawn[i]) && figure->Find(drawn[i])->activeInHierarchy()) << i;
        if (i > 0) {
            EXPECT_GT(figure->localPosition.x, cover.m_PrefabRoot->GetChild(i - 1)->localPosition.x) << i;
        }
    }
    EXPECT_EQ(booted->root()->soundManager->curBGM(), "cover_originalepisode");
    EXPECT_TRUE(Player().isOnCoverPage);
    EXPECT_EQ(Stage().line.text, "");  // the story waits for the cover
    ASSERT_TRUE(booted->game().Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    EXPECT_FALSE(Player().isOnCoverPage);
    EXPECT_FALSE(cover.m_CoverObj->activeSelf());
    EXPECT_EQ(Stage().line.text, "a");
}

// The cover music ends with the cover: a first page without music starts in silence, one with
// music starts its own; music the player hears that is not the cover's plays on.
TEST_F(StoryCovers, TheCoverMusicStopsWhenTheCoverCloses) {
    struct Case {
        const char* firstPage;
        const char* before;  // music changed while the cover was up, "" for none
        const char* after;
    } cases[] = {
        {"Script_1=\"a\"", "", ""},
        {"Script_1=\"a\" BGMFileName=\"bgm_story_1\"", "", "bgm_story_1"},
        {"Script_1=\"a\"", "bgm_story_2", "bgm_story_2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        WriteScript("Episode/Quiet", {c.firstPage, "Script_1=\"b\""});
        ASSERT_TRUE(LaunchEpisode("Quiet", "Quiet_" + std::to_string(++n)));  // a fresh story each time, nothing to resume
        ASSERT_EQ(booted->root()->soundManager->curBGM(), "cover_originalepisode") << c.firstPage;
        if (*c.before) booted->root()->soundManager->PlayBGM(c.before);
        ASSERT_TRUE(booted->game().Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
        Run(2);
        EXPECT_EQ(Stage().line.text, "a");
        EXPECT_EQ(booted->root()->soundManager->curBGM(), c.after) << c.firstPage << " / " << c.before;
        booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
        ASSERT_TRUE(BackInWaitRoom());
    }
}

TEST_F(StoryCovers, ATypeWithoutACoverStartsAtOnceAndLoadsNoPicture) {
    WriteScript("PrologueData/PrologueStory", {"Script_1=\"first\""});
    ASSERT_TRUE(Launch(eScriptType::Prologue, "Datas/EN/PrologueData/PrologueStory", Row("Prologue", "", "")));
    EXPECT_FALSE(Player().isOnCoverPage);
    EXPECT_FALSE(Player().coverMng->m_CoverObj->activeSelf());
    EXPECT_EQ(Stage().objects.count("Cover"), 0u);
    EXPECT_EQ(Stage().line.text, "first");
}

TEST_F(StoryCovers, AMissingRecordGivesNoCoverAndADuplicateIsIgnored) {
    WriteScript("Episode/One", {"Script_1=\"a\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    StoryCoverManager& cover = *Player().coverMng;
    cover.m_UIInfoList.clear();
    CoverUIInfo twice;
    twice.scriptType = eScriptType::Episode;
    twice.isShowCover = false;
    cover.inputUIInfo.push_back(twice);
    booted->game().log().Clear();
    cover.SetCover(Player().GetCurStoryInfo());
    EXPECT_TRUE(booted->game().log().Contains("Second cover record for Episode ignored"));
    EXPECT_TRUE(cover.CurInfo()->isShowCover);
    cover.m_UIInfoList.erase(eScriptType::Episode);
    cover.inputUIInfo.clear();
    cover.SetCover(Player().GetCurStoryInfo());
    EXPECT_TRUE(booted->game().log().Contains("No cover for Episode"));
    cover.InitObj();
    EXPECT_FALSE(Player().isOnCoverPage);
    EXPECT_EQ(Stage().line.text, "a");
}

}  // namespace
}  // namespace hl::test
