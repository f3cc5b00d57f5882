// The wait room's episode button as a table of cases: the row at the episode counter (or its
// saved branch), the ending path once the counter reaches the rows (the warning, the saved
// chain, a chosen ending), and the launches that stop with a log line and no scene change.
#include <functional>
#include <string>

#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eScriptType;
using CommonDefine::eStoryInfoType;

// One row of the table, filled by position, so a new field belongs at the end or every row shifts.
// For a row that launches nothing, the fields from type to boy are not read.
struct LaunchCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* counter;  // "EpisodeCurStoryNum"
    // Runs after the counter is saved and before the room is entered; may be left empty.
    std::function<void(WaitRoomFixture&)> setup;
    // A launch: what the story scene is handed; none: nothing changes.
    bool launches;
    eScriptType type = eScriptType::Undefine;
    const char* file = "";
    eStoryInfoType infoType = eStoryInfoType::Undefine;
    // The row's StoryKey, kept apart from file because the two can differ: CompetitionRow has the
    // key Competition_1 but loads Competition_2.
    const char* rowKey = "";
    CommonDefine::eCharacterType boy = CommonDefine::eCharacterType::Undefine;
    // Left empty, it still checks something: FrontPopup gives "" when no popup is open, so the
    // case demands that none opened.
    const char* popup = "";    // the popup that opens instead
    const char* logLine = "";  // a line the case must write
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

// LaunchCase is declared before this class, so its setup takes the base fixture and each lambda
// casts down. The cast holds because TEST_P passes its own object, which derives from
// WaitRoomLaunch.
class WaitRoomLaunch : public WaitRoomFixture, public ::testing::WithParamInterface<LaunchCase> {
public:
    // Saving and writing go through the fixture's helpers, which are protected.
    void Set(const std::string& key, const std::string& value) { Save(key, value); }
    // The name is relative to "Datas/EN" and has no extension, as in
    // "StoryData/SelectEndingStoryInfo".
    void Table(const std::string& rel, const std::string& xml) { WriteData(rel, xml); }
    StoryData& Model() { return Story(); }
};

// Row 0 keeps a usable key and season, so the unknown StoryType alone is what stops the launch.
const std::string kBogusEpisode =
    "<EpisodeStoryInfo><StoryList>"
    "<StoryInfo StoryType=\"Bogus\" StoryNum=\"1\" StoryKey=\"Episode_1\" StoryConcept=\"Spring\"/>"
    "<StoryInfo StoryType=\"Episode\" StoryNum=\"3\" StoryKey=\"Episode_3\" StoryConcept=\"Summer\"/>"
    "</StoryList></EpisodeStoryInfo>";
// Three rows, 0 to 2, so an ending chosen for a later boy finds no row.
const std::string kThreeEndings =
    "<SelectEndingStoryInfo><StoryList>"
    "<StoryInfo StoryType=\"HappyEnding\" StoryKey=\"HappyEnding_boy_1\"/>"
    "<StoryInfo StoryType=\"HappyEnding\" StoryKey=\"HappyEnding_boy_2\"/>"
    "<StoryInfo StoryType=\"HappyEnding\" StoryKey=\"HappyEnding_boy_3\"/>"
    "</StoryList></SelectEndingStoryInfo>";

// Saves the case's state, enters the room, taps the button once and then takes one of two ways:
// nothing may have changed, or the story data must match the row and the story scene must load.
TEST_P(WaitRoomLaunch, TheEpisodeButton) {
    const LaunchCase& c = GetParam();
    Save("EpisodeCurStoryNum", c.counter);
    // Calling an empty std::function throws, hence the test first.
    if (c.setup) c.setup(*this);
    ASSERT_TRUE(Enter());
    // Drops what the entry logged, so logLine has to be written by the tap itself.
    log().Clear();
    // A copy, not a reference, since the tap may overwrite the path it is compared with.
    const std::string before = Story().storyResourceData().loadFilePath;
    ASSERT_TRUE(booted->game().Tap("Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn"));
    if (*c.logLine) {
        EXPECT_TRUE(log().Contains(c.logLine)) << c.logLine;
    }
    if (!c.launches) {
        // Gives a scene change that starts late some frames to show up before the scene is
        // checked.
        Run(5);
        EXPECT_EQ(booted->ActiveScene(), "Scene_WaitRoom");
        EXPECT_EQ(Scenes().curSceneType(), eScene::Scene_WaitRoom);
        EXPECT_EQ(Story().storyResourceData().loadFilePath, before);
        EXPECT_EQ(FrontPopup(), c.popup);
        return;
    }
    // No frame is run between the tap and this check by the test, and the data below is read
    // before the story scene is awaited.
    EXPECT_TRUE(Scenes().IsChanging());
    const StoryResourceData& d = Story().storyResourceData();
    EXPECT_EQ(d.scriptType, c.type);
    EXPECT_EQ(d.loadFilePath, c.file);
    EXPECT_EQ(d.storyInfoType, c.infoType);
    EXPECT_EQ(d.storyInfo.StoryKey, c.rowKey);
    EXPECT_EQ(Story().curStoryBoy(), c.boy);
    // SavedChain sets this flag before entry, so here it proves that a launch clears it.
    EXPECT_FALSE(Story().isShowEndingStoryForce());
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
}

// The counter is a zero-based row: 0 is Episode_1, 1 the competition, 8 the last row. From 9 on
// the ending path takes over: it warns when nothing is saved, and otherwise follows the saved
// chain or the chosen ending.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitRoomLaunch,
    ::testing::Values(
        LaunchCase{"FirstEpisode", "0", {}, true, eScriptType::Episode, "Datas/EN/Episode/Episode_1",
                   eStoryInfoType::EpisodeStoryInfo, "Episode_1"},
        LaunchCase{"CompetitionRow", "1", {}, true, eScriptType::Competition, "Datas/EN/Episode/Competition_2",
                   eStoryInfoType::EpisodeStoryInfo, "Competition_1"},
        LaunchCase{"SavedBranch", "0",
                   [](WaitRoomFixture& f) {
                       // The key is made of the story type and the row key. The saved path
                       // replaces the row's own file, while the type and row key handed over stay
                       // those of Episode_1.
                       static_cast<WaitRoomLaunch&>(f).Set("connectStory_Episode_Episode_1",
                                                           "Datas/EN/ConnectingStoryData/Episode_1_Kai");
                   },
                   true, eScriptType::Episode, "Datas/EN/ConnectingStoryData/Episode_1_Kai",
                   eStoryInfoType::EpisodeStoryInfo, "Episode_1"},
        LaunchCase{"LastEpisodeRow", "8", {}, true, eScriptType::Episode, "Datas/EN/Episode/Episode_8",
                   eStoryInfoType::EpisodeStoryInfo, "Episode_8"},
        // A restore may bring any text: it reads as the first episode.
        LaunchCase{"CounterNoNumber", "abc", {}, true, eScriptType::Episode, "Datas/EN/Episode/Episode_1",
                   eStoryInfoType::EpisodeStoryInfo, "Episode_1", CommonDefine::eCharacterType::Undefine, "",
                   "EpisodeCurStoryNum \"abc\" is no decimal number; it reads as 0"},
        LaunchCase{"CounterAtRowsWarns", "9", {}, false, {}, "", {}, "", {}, "StoryEndingDissuadePop"},
        LaunchCase{"CounterPastRowsWarns", "25", {}, false, {}, "", {}, "", {}, "StoryEndingDissuadePop"},
        LaunchCase{"SavedChain", "9",
                   [](WaitRoomFixture& f) {
                       auto& room = static_cast<WaitRoomLaunch&>(f);
                       // The chain is a comma-separated list, and the launch loads its first
                       // entry, Ending_boy_2, under the ConnectingStoryData folder.
                       room.Set("ConnectingEndStory_Ending", "EndingData/Ending_boy_2,EndingData/Ending_girl");
                       room.Model().isShowEndingStoryForce(true);
                   },
                   true, eScriptType::Ending, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_2",
                   eStoryInfoType::SpecialEpisodeStoryInfo, "Ending"},
        LaunchCase{"ChosenNormalEnding", "9",
                   [](WaitRoomFixture& f) {
                       auto& room = static_cast<WaitRoomLaunch&>(f);
                       room.Set("EndingStoryType", "Normal");
                       // A chain is saved as well, yet the expected file is NormalEnding: the
                       // chosen ending goes before the chain.
                       room.Set("ConnectingEndStory_Ending", "EndingData/Ending_girl");
                   },
                   true, eScriptType::NormalEnding, "Datas/EN/ConnectingStoryData/EndingData/NormalEnding",
                   eStoryInfoType::SpecialEpisodeStoryInfo, "NormalEnding"},
        LaunchCase{"ChosenHappyEnding", "9",
                   [](WaitRoomFixture& f) {
                       auto& room = static_cast<WaitRoomLaunch&>(f);
                       // The choice must come through in the file, the row key and the current
                       // story boy alike, all boy_3.
                       room.Set("EndingStoryType", "boy_3");
                       room.Set("SelectEndingBoy", "boy_3");
                   },
                   true, eScriptType::HappyEnding, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_3",
                   eStoryInfoType::SpecialEpisodeStoryInfo, "HappyEnding_boy_3", CommonDefine::eCharacterType::boy_3},
        LaunchCase{"MissingEpisodeRow", "-1", {}, false, {}, "", {}, "", {}, "", "no EpisodeStoryInfo row -1"},
        LaunchCase{"MissingEndingRow", "9",
                   [](WaitRoomFixture& f) {
                       auto& room = static_cast<WaitRoomLaunch&>(f);
                       // The boys' rows start at 0 for boy_1, so boy_6 asks for row 5, which the
                       // three-row table written next does not have.
                       room.Set("EndingStoryType", "boy_6");
                       room.Table("StoryData/SelectEndingStoryInfo", kThreeEndings);
                   },
                   false, {}, "", {}, "", {}, "", "no SelectEndingStoryInfo row 5"},
        LaunchCase{"UnknownStoryType", "0",
                   [](WaitRoomFixture& f) { static_cast<WaitRoomLaunch&>(f).Table("EpisodeStoryInfo", kBogusEpisode); },
                   false, {}, "", {}, "", {}, "", "has the StoryType \"Bogus\", no script type"}),
    [](const ::testing::TestParamInfo<LaunchCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hl::test
