// Story progress: the launch descriptor, every key pattern with its default, the like-point
// lists, the ending and mini-cut lists and the in-memory flags.
#include "game/playerdata/StoryData.h"

#include <gtest/gtest.h>

#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

using eScriptType = CommonDefine::eScriptType;
using eCharacterType = CommonDefine::eCharacterType;
using eGoodsType = CommonDefine::eGoodsType;
using eEndingType = CommonDefine::eEndingType;

// Adds nothing to the shared player data fixture but a local name for the model. The tests write
// through the model's own methods and then check the raw saved text with Stored, so a change of
// key or spelling shows up even when setter and getter still agree with each other.
class StoryDataTest : public test::PlayerModelTest<StoryData> {
protected:
    // Bound to the base's pointer itself, not to a copy of its value, so it follows whatever the
    // base assigns to model later.
    StoryData*& story = model;
};

// Two launches are made: one whose script type and row agree, and one whose row is empty. Only the
// second shows which of them curScriptType follows.
TEST_F(StoryDataTest, LaunchDescriptorTakesTheFileNameAfterTheLastSlash) {
    StoryInfo row;
    row.StoryType = "Episode";
    row.StoryKey = "Episode_3";
    // The path is kept whole in loadFilePath, and the part after its last slash becomes fileName:
    // "Datas/EN/Episode/Episode_3" gives "Episode_3".
    story->SetStoryResourceData(eScriptType::Episode, "Datas/EN/Episode/Episode_3", CommonDefine::eStoryInfoType::EpisodeStoryInfo, row);
    story->SetStoryBoy(eCharacterType::boy_2);
    const auto& d = story->storyResourceData();
    EXPECT_EQ(d.loadFilePath, "Datas/EN/Episode/Episode_3");
    EXPECT_EQ(d.fileName, "Episode_3");
    EXPECT_EQ(d.storyInfoType, CommonDefine::eStoryInfoType::EpisodeStoryInfo);
    EXPECT_EQ(d.storyInfo.StoryKey, "Episode_3");
    EXPECT_EQ(story->curScriptType(), eScriptType::Episode);
    EXPECT_EQ(story->curStoryBoy(), eCharacterType::boy_2);
    // curStoryType is a value apart from curScriptType; setting the launch descriptor leaves it at
    // Undefine.
    EXPECT_EQ(story->curStoryType(), eScriptType::Undefine);
    // A path without a slash is its own file name. The type passed is Prologue, yet curScriptType
    // reads Undefine below, so it comes from the row's StoryType and not from this argument.
    story->SetStoryResourceData(eScriptType::Prologue, "PrologueStory", CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, {});
    EXPECT_EQ(story->storyResourceData().fileName, "PrologueStory");
    EXPECT_EQ(story->curScriptType(), eScriptType::Undefine);  // the row has no StoryType
}

// Runs in three passes over one save: defaults, then writes, then resets. The order matters, since
// a default can only be seen while nothing has been stored under its key.
TEST_F(StoryDataTest, EveryKeyPatternAndItsDefault) {
    const auto T = eScriptType::SpecialDate_1;
    const std::string K = "boy_4";
    // Defaults on a fresh save.
    EXPECT_EQ(story->GetCurEpisodeNum(), "0");
    EXPECT_EQ(story->GetStoryIndex("Episode", "2", "Episode_2"), "0");
    // The background falls back to a real name, "bg_1", while the music and the connecting story
    // fall back to an empty text.
    EXPECT_EQ(story->GetStoryBGData(T, K), "bg_1");
    EXPECT_EQ(story->GetStoryBGMData(T, K), "");
    EXPECT_EQ(story->GetConnectingStory(T, K), "");
    EXPECT_TRUE(story->GetConnectingStoryFilePathList(T).empty());
    EXPECT_FALSE(story->GetStoryEndState("Episode_1"));
    EXPECT_EQ(story->endingBoy(), eCharacterType::Undefine);
    EXPECT_FALSE(story->isCompletePrologue());
    EXPECT_FALSE(story->isCompleteEnding());
    EXPECT_FALSE(story->IsOpenIllust(T, K));
    EXPECT_FALSE(story->IsBuyGoldSelectionInfo(T, K));
    EXPECT_FALSE(story->IsAlreadyGetRewardItem(T, K, eGoodsType::Gold));
    EXPECT_EQ(story->GetScriptGold(T, K), 0);
    EXPECT_EQ(story->GetScriptGotyaTicket(T, K), 0);
    EXPECT_EQ(story->GetStoryGold(), "0");

    story->SetCurEpisodeNum(4);
    // The index goes first here, while the getter takes just the three key parts. Type, number and
    // key are joined in that order, giving StoryIndex_Episode_2_Episode_2.
    story->SetStoryIndex(12, "Episode", "2", "Episode_2");
    story->SaveStoryBGData(T, K, "bg_7");
    story->SaveStoryBGMData(T, K, "bgm_2");
    story->SaveConnectingStory("Datas/EN/ConnectingStoryData/Branch_1", T, K);
    // The list overload uses another key than the single path above: ConnectingEndStory_ and the
    // type alone. The third argument does not reach the key, and the paths are joined with commas.
    story->SaveConnectingStory(std::vector<std::string>{"Datas/EN/a", "Datas/EN/b"}, eScriptType::Ending, "ignored");
    story->SaveStoryEndState("Episode_1");
    story->endingBoy(eCharacterType::boy_3);
    story->isCompletePrologue(true);
    story->isCompleteEnding(false);
    story->SetCompleteEpisode();
    story->SaveOpenIllust(T, K);
    story->SaveBuyGoldSelectionInfo(T, K);
    story->SetStoryRewardItem(T, K, eGoodsType::Gold, true);
    story->SaveScriptGold(T, K, 30);
    story->SaveScriptGotyaTicket(T, K, 2);
    story->closeAlbumStoryCount(-1);
    story->SaveEndingStoryType(eEndingType::boy_5);

    // These texts are the save format, so old saves depend on their exact spelling. True is
    // written "true" by some setters (alreadyShow_, IsCompleteEpisode, IsBuyGoldSelection_) and
    // "True" by others (isCompletePrologue, OpenIllust_, Reward_). Enum values are stored by name,
    // as in SpecialDate_1.
    const std::pair<const char*, const char*> stored[] = {
        {"EpisodeCurStoryNum", "4"},
        {"StoryIndex_Episode_2_Episode_2", "12"},
        {"Episode_BGFile_SpecialDate_1_boy_4", "bg_7"},
        {"Episode_BGMFile_SpecialDate_1_boy_4", "bgm_2"},
        {"connectStory_SpecialDate_1_boy_4", "Datas/EN/ConnectingStoryData/Branch_1"},
        {"ConnectingEndStory_Ending", "Datas/EN/a,Datas/EN/b"},
        {"alreadyShow_Episode_1", "true"},
        {"SelectEndingBoy", "boy_3"},
        {"isCompletePrologue", "True"},
        {"isCompleteEnding", "False"},
        {"IsCompleteEpisode", "true"},
        {"OpenIllust_SpecialDate_1_boy_4", "True"},
        {"IsBuyGoldSelection_SpecialDate_1_boy_4", "true"},
        {"Reward_SpecialDate_1_boy_4_Gold", "True"},
        {"CurScriptGold_SpecialDate_1_boy_4", "30"},
        {"CurScriptGotyaTicket_SpecialDate_1_boy_4", "2"},
        {"closeAlbum", "-1"},
        {"EndingStoryType", "boy_5"},
    };
    // The key is added to the failure text because the loop shares one expectation among all the
    // pairs.
    for (auto [key, value] : stored) EXPECT_EQ(Stored(key), value) << key;

    EXPECT_EQ(story->GetConnectingStoryFilePathList(eScriptType::Ending), (std::vector<std::string>{"Datas/EN/a", "Datas/EN/b"}));
    // The flags read back as true from either spelling: this one was stored as "true", the
    // illustration and the reward below as "True".
    EXPECT_TRUE(story->GetStoryEndState("Episode_1"));
    EXPECT_TRUE(story->IsOpenIllust(T, K));
    EXPECT_TRUE(story->IsBuyGoldSelectionInfo(T, K));
    EXPECT_TRUE(story->IsAlreadyGetRewardItem(T, K, eGoodsType::Gold));
    EXPECT_EQ(story->GetEndingStoryType(), eEndingType::boy_5);

    // Each reset leaves the neutral text of its own kind: empty for connecting stories, "false"
    // for a reward, "0" for numbers and "Undefine" for the ending type.
    story->ResetConnectingStory(T, K);
    story->ResetConnectingStoryFile(eScriptType::Ending);
    story->ResetRewardStoryItem(T, K, eGoodsType::Gold);
    story->ResetScriptGold(T, K);
    story->ResetScriptGotyaTicket(T, K);
    story->ResetEpisodeData();
    story->ResetStoryGold();
    story->ResetEndingStoryType();
    EXPECT_EQ(Stored("connectStory_SpecialDate_1_boy_4"), "");
    EXPECT_EQ(Stored("ConnectingEndStory_Ending"), "");
    // Lower case here, although granting the same reward stored "True".
    EXPECT_EQ(Stored("Reward_SpecialDate_1_boy_4_Gold"), "false");
    EXPECT_EQ(Stored("CurScriptGold_SpecialDate_1_boy_4"), "0");
    EXPECT_EQ(Stored("CurScriptGotyaTicket_SpecialDate_1_boy_4"), "0");
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "0");
    // The key of the story gold is spelled like its getter, "GetStoryGold".
    EXPECT_EQ(Stored("GetStoryGold"), "0");
    EXPECT_EQ(Stored("EndingStoryType"), "Undefine");
    EXPECT_EQ(story->GetEndingStoryType(), eEndingType::Undefine);
}

// Points and boys are saved as two comma lists matched by position, so both must keep the same
// order and length: "5,-1" beside "boy_2,boy_5" means 5 for boy_2 and -1 for boy_5.
TEST_F(StoryDataTest, LikePointsHoldTheWholeStorysTotalsPerBoy) {
    const auto T = eScriptType::Episode;
    story->SaveStoryLikePoint(eCharacterType::boy_2, 3, T, "Episode_1", false);
    story->SaveStoryLikePoint(eCharacterType::boy_5, -1, T, "Episode_1", false);
    // A second gain for the same boy is added to his total in place, 3 + 2 = 5, and he keeps the
    // first position instead of getting another entry.
    story->SaveStoryLikePoint(eCharacterType::boy_2, 2, T, "Episode_1", false);
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Episode_1"), "5,-1");
    EXPECT_EQ(Stored("GetStoryLikePointBoy_Episode_Episode_1"), "boy_2,boy_5");
    EXPECT_EQ(Stored("GetStoryLikeScriptEpisode_Episode_1"), "Episode");

    auto list = story->GetStoryLikePointList(T, "Episode_1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].characterType, eCharacterType::boy_2);
    EXPECT_EQ(list[0].likePoint, 5);
    EXPECT_EQ(list[1].characterType, eCharacterType::boy_5);
    EXPECT_EQ(list[1].likePoint, -1);

    // Once the story's like points were granted, only a forced gain still counts.
    story->SetStoryRewardItem(T, "Episode_1", eGoodsType::LikePoint, true);
    // The last argument is false, so with the reward marked as granted this gain is dropped and
    // the total stays 5.
    story->SaveStoryLikePoint(eCharacterType::boy_2, 4, T, "Episode_1", false);
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Episode_1"), "5,-1");
    // Forced, the same gain counts despite the mark: 5 + 4 = 9. The other boy's -1 is untouched.
    story->SaveStoryLikePoint(eCharacterType::boy_2, 4, T, "Episode_1", true);
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Episode_1"), "9,-1");

    // The reset stores "0" and "Undefine" instead of empty lists, and also empties the totals held
    // in memory.
    story->ResetStoryLikePoint(T, "Episode_1");
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Episode_1"), "0");
    EXPECT_EQ(Stored("GetStoryLikePointBoy_Episode_Episode_1"), "Undefine");
    EXPECT_EQ(Stored("GetStoryLikeScriptEpisode_Episode_1"), "Undefine");
    EXPECT_TRUE(story->boyLikePointDic.empty());
}

TEST_F(StoryDataTest, AStoryNeverPlayedYieldsOnlyTheBonusForTheStorysBoy) {
    EXPECT_TRUE(story->GetStoryLikePointList(eScriptType::Episode, "Episode_9").empty());
    StoryInfo row;
    row.StoryType = "NormalDate_1";
    story->SetStoryResourceData(eScriptType::NormalDate_1, "Datas/EN/DateData/DateStory/NormalDate_1_boy_6",
                                CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, row);
    story->SetStoryBoy(eCharacterType::boy_6);
    // Grants a bonus of 2 for NormalDate_1 and none for other types, so the 2 in the list can only
    // come from here.
    g.host->on.GetCurScriptBatchLikePoint = [](eScriptType t) { return t == eScriptType::NormalDate_1 ? 2 : 0; };
    auto list = story->GetStoryLikePointList(eScriptType::NormalDate_1, "boy_6");
    // No points were saved for this story, so its one entry is the bonus alone.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].characterType, eCharacterType::boy_6);
    EXPECT_EQ(list[0].likePoint, 2);
    // The handler would still answer 2, but a story whose like points are marked as granted yields
    // an empty list, so the bonus is not offered twice.
    story->SetStoryRewardItem(eScriptType::NormalDate_1, "boy_6", eGoodsType::LikePoint, true);
    EXPECT_TRUE(story->GetStoryLikePointList(eScriptType::NormalDate_1, "boy_6").empty());
}

// The two lists treat repeats differently: the happy ending list keeps them, the mini-cut list
// stores an index once.
TEST_F(StoryDataTest, EndingAndMiniCutLists) {
    EXPECT_TRUE(story->GetHappyEndingBoyList().empty());
    story->AddHappyEndingBoy(eCharacterType::boy_1);
    story->AddHappyEndingBoy(eCharacterType::boy_1);
    EXPECT_EQ(Stored("HappyEndingBoyArr"), "boy_1,boy_1");
    EXPECT_EQ(story->GetHappyEndingBoyList(), (std::vector<eCharacterType>{eCharacterType::boy_1, eCharacterType::boy_1}));
    story->ResetHappyEndingBoy();
    EXPECT_TRUE(story->GetHappyEndingBoyList().empty());

    EXPECT_TRUE(story->GetRecordMinicutIndexList().empty());
    story->AddRecordMinicutIndex(4);
    story->AddRecordMinicutIndex(14);
    story->AddRecordMinicutIndex(4);
    // Index 1 must be added although "4,14" already contains the digit 1, so entries have to be
    // compared whole and not searched for as text. The repeated 4 before it is dropped.
    story->AddRecordMinicutIndex(1);
    EXPECT_EQ(Stored("RecordMinicutArr"), "4,14,1");
}

TEST_F(StoryDataTest, FlagsOfTheRunningStory) {
    story->isShowEndingToast(true);
    EXPECT_TRUE(story->isShowEndingToast());
    // Forcing the ending story switches the toast off, so the toast set just before reads false.
    story->isShowEndingStoryForce(true);
    EXPECT_FALSE(story->isShowEndingToast());
    story->isUseBatchLikePoint(false);
    // The reset state of this flag is true, not false.
    story->ResetBatchUseState();
    EXPECT_TRUE(story->isUseBatchLikePoint());
    EXPECT_EQ(story->backScene(), CommonDefine::eScene::Scene_Base);
}

// The current episode number counts from zero: 1 stands for the second row, StoryNum "2" with key
// Episode_2, and that row supplies the parts of the index key to reset.
TEST_F(StoryDataTest, ResetCurEpiIndexResetsTheCurrentEpisodesPage) {
    std::string askedPath;
    g.host->on.LoadStoryInfoTable = [&](const std::string& path) {
        askedPath = path;
        std::vector<StoryInfo> rows(2);
        rows[0].StoryNum = "1";
        rows[0].StoryKey = "Episode_1";
        rows[1].StoryNum = "2";
        rows[1].StoryKey = "Episode_2";
        return rows;
    };
    story->SetCurEpisodeNum(1);
    story->SetStoryIndex(7, "Episode", "2", "Episode_2");
    // The other episode gets a page as well, to show that the reset leaves it at 5.
    story->SetStoryIndex(5, "Episode", "1", "Episode_1");
    story->ResetCurEpiIndex();
    EXPECT_EQ(askedPath, "Datas/EN/EpisodeStoryInfo");
    EXPECT_EQ(story->GetStoryIndex("Episode", "2", "Episode_2"), "0");
    EXPECT_EQ(story->GetStoryIndex("Episode", "1", "Episode_1"), "5");
}

// No table handler is set here, so the rows come from the content's own list. Number 2 must lead
// to StoryNum "3" and Episode_3 in both languages.
TEST_F(StoryDataTest, ResetCurEpiIndexReadsTheShippedEpisodeList) {
    for (const char* language : {"EN", "TW"}) {
        // The loop variable is captured by value because the handler is stored in the host and
        // outlives this iteration.
        g.host->on.LanguageFolder = [language] { return std::string(language); };
        story->SetCurEpisodeNum(2);
        // Stored anew in each round; otherwise the "0" left by the first language would let the
        // second pass without a reset.
        story->SetStoryIndex(9, "Episode", "3", "Episode_3");
        story->ResetCurEpiIndex();
        EXPECT_EQ(story->GetStoryIndex("Episode", "3", "Episode_3"), "0") << language;
    }
}

}  // namespace
}  // namespace hl
