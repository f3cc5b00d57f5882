// Script pages and the page cursor: the page record as the table reader fills it, the comma
// and member readers, resume and clamp, the pages never saved, the last choice.
#include <gtest/gtest.h>

#include "game/framework/vocabulary/XmlParser.h"
#include "game/story/ScriptData.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eStoryObjectType;

// The fourth argument of Read is true here, so the first one is the XML text itself; with false it
// is the path of a table. Values may come as attributes or as child elements, and both fill the
// same fields of a page.
TEST(ScriptPages, AttributesChildrenNewlinesAndDefaults) {
    const char* xml = R"(<ScriptDataList>
  <ScriptData CurStoryObjType="Selection,Shake" CharacterType="boy_1" ShowEffectType="3" LikePoint="5,10,10"/>
  <ScriptData><Script_1>First line\nsecond line</Script_1><Name>Ren</Name><EmotionType>1,2</EmotionType></ScriptData>
  <ScriptData/>
</ScriptDataList>)";
    // Starts at the opposite of the expected value, so the check fails if Read never writes it.
    bool whole = false;
    const auto pages = XmlParser::Read<ScriptData>(xml, false, false, true, &whole);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(whole);
    EXPECT_EQ(pages[0].CurStoryObjType, "Selection,Shake");
    EXPECT_EQ(pages[0].CharacterType, "boy_1");
    EXPECT_EQ(pages[0].ShowEffectType, 3);
    // The raw string holds a backslash and an n as two characters. The reader turns them into one
    // real line break, which the expected text has.
    EXPECT_EQ(pages[1].Script_1, "First line\nsecond line");
    EXPECT_EQ(pages[1].Name, "Ren");
    EXPECT_EQ(pages[1].EmotionType, "1,2");
    // An element without attributes or children still makes a page, with 0 for numbers and empty
    // text, so page indexes match the order of the elements.
    EXPECT_EQ(pages[2].ShowEffectType, 0);
    EXPECT_EQ(pages[2].BGFileName, "");
    EXPECT_EQ(pages[2].DefaultAcc, "");
}

// Row "b" has text where ShowEffectType needs a number. It stays with the Script_1 read so far and
// a 0, while row "c" is never reached: three rows in the text, two pages out, and whole turns
// false.
TEST(ScriptPages, ABadNumberStopsTheReadingAfterTheRowsBeforeIt) {
    const char* xml = R"(<L><ScriptData Script_1="a"/><ScriptData Script_1="b" ShowEffectType="left"/>
<ScriptData Script_1="c"/></L>)";
    bool whole = true;
    const auto pages = XmlParser::Read<ScriptData>(xml, false, false, true, &whole);
    EXPECT_FALSE(whole);
    ASSERT_EQ(pages.size(), 2u);  // the row in progress is kept
    EXPECT_EQ(pages[1].Script_1, "b");
    EXPECT_EQ(pages[1].ShowEffectType, 0);
}

// A text with n commas gives n + 1 parts: "a,,b" gives three, the middle one empty, and an empty
// text gives one empty part, not none. Spaces stay in the parts, so " a" is not the same as "a".
TEST(ScriptPages, CommaListsKeepEveryPart) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {""}}, {"a", {"a"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}}, {" a, b", {" a", " b"}}};
    for (const auto& [text, parts] : cases) EXPECT_EQ(SplitParts(text), parts) << text;
}

// Names must match in case, and numbers must belong to a member. Anything else gives nullopt
// instead of a default member, so a wrong type in a table cannot pass for a real one.
TEST(ScriptPages, MembersReadByExactNameOrNumber) {
    EXPECT_EQ(ParseMember<eCharacterType>("boy_1"), eCharacterType::boy_1);
    EXPECT_EQ(ParseMember<eCharacterType>("0"), eCharacterType::boy_1);
    EXPECT_EQ(ParseMember<eStoryObjectType>("22"), eStoryObjectType::Shake);
    EXPECT_EQ(ParseMember<eCharacterType>("Boy_1"), std::nullopt);  // case counts
    EXPECT_EQ(ParseMember<eCharacterType>(""), std::nullopt);
    EXPECT_EQ(ParseMember<eCharacterType>("999"), std::nullopt);
    EXPECT_EQ(ParseMember<eCharacterType>("-1"), std::nullopt);
}

TEST(ScriptPages, ListsByTheLastChoice) {
    struct Case {
        const char* list;
        int last;
        const char* part;
    };
    // The last choice counts from zero, so "0,1,2" with 2 gives its third part. An index equal to
    // the length of the list gives the first part: "3" with 1 gives "3", and "1,2" with 2 gives
    // "1".
    const Case cases[] = {{"3", 1, "3"}, {"1,2", 0, "1"}, {"1,2", 1, "2"}, {"1,2", 2, "1"}, {"0,1,2", 2, "2"}};
    for (const Case& c : cases) EXPECT_EQ(PartByLastSelection(c.list, c.last, "EmotionType"), c.part) << c.list;
}

class ScriptCursor : public StoryFixture {};

TEST_F(ScriptCursor, ResumePageIsClampedToTheLastPage) {
    // Each page's text is its own index, so the line on the stage tells which page is open. With
    // five pages, the stored 9 must come down to 4, already before the cover closes.
    WriteScript("Episode/Five", {"Script_1=\"0\"", "Script_1=\"1\"", "Script_1=\"2\"", "Script_1=\"3\"", "Script_1=\"4\""});
    Story().SetStoryIndex(9, "Episode", "1", "Test_1");
    ASSERT_TRUE(LaunchEpisode("Five"));
    EXPECT_EQ(Cursor().m_PageIndex, "4");
    CloseCover();
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(Stage().line.text, "4");
}

TEST_F(ScriptCursor, FirstPageTypesOpenOnPageZero) {
    WriteScript("ConnectingStoryData/EndingData/Ending_boy_1", {"Script_1=\"0\"", "Script_1=\"1\"", "Script_1=\"2\""});
    // Index 2 is a valid page of this three-page script, so opening on page 0 comes from the
    // Ending type and not from the clamp.
    Story().SetStoryIndex(2, "Ending", "", "Ending");
    ASSERT_TRUE(Launch(eScriptType::Ending, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_1", Row("Ending", "", "Ending")));
    CloseCover();
    EXPECT_EQ(Page(), 0);
}

TEST_F(ScriptCursor, PagesOfTheDontSaveTypesAreNeverResumePoints) {
    WriteScript("Episode/One", {"Script_1=\"0\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    StoryDataManager& data = Cursor();
    data.m_DontSaveType = {eStoryObjectType::Selection};
    // Emptied before the array is converted, so that Selection is the one type left in the list
    // whatever it held before.
    data.m_DontSaveTypeList.clear();
    data.DontSaveTypeArrToList();
    struct Case {
        const char* types;
        bool saved;
    };
    // Types are compared part by part and as whole names: Selection blocks the save in either
    // place of a list, but "Selection_Date" is another type and is saved.
    const Case cases[] = {{"Selection,Shake", false}, {"Selection_Date", true}, {"", true}, {"Shake,Selection", false}};
    for (const Case& c : cases) {
        ScriptData page;
        page.CurStoryObjType = c.types;
        data.m_ScriptDataList = {page};
        data.curPageIndex(0);
        EXPECT_EQ(data.CheckAndSaveCurIndexData(), c.saved) << c.types;
    }
}

TEST_F(ScriptCursor, AReopenedStoryStartsOnTheLastSavedPageBeforeAChoice) {
    // The two Next calls go from page 0 to the choice on page 2. The stored index stays at 1, the
    // page before it, so the reader meets the choice again after the line that leads to it.
    WriteScript("Episode/Choice", {"Script_1=\"0\"", "Script_1=\"1\"",
                                   "CurStoryObjType=\"Selection\" Script_1=\"a\" Script_2=\"b\" LikePoint=\"1,2\" CharacterType=\"boy_1\"",
                                   "Script_1=\"3\""});
    ASSERT_TRUE(LaunchEpisode("Choice"));
    CloseCover();
    Next();
    Next();
    ASSERT_EQ(Page(), 2);
    EXPECT_EQ(Stored("StoryIndex_Episode_1_Test_1"), "1");
}

TEST_F(ScriptCursor, LastChoiceIsKeptPerStoryAndReadBackAfterReopening) {
    WriteScript("Episode/One", {"Script_1=\"0\""});
    ASSERT_TRUE(LaunchEpisode("One"));
    StoryDataManager& data = Cursor();
    EXPECT_EQ(data.GetLastSelectionIndex(), "0");
    data.SaveLastSelectionIndex(2);
    EXPECT_EQ(Stored("LastEpisodeSelectionIndex_Episode_Test_1"), "2");
    // Drops the value held in memory, so the next read has to come from the stored one.
    data.m_LastSelectionIndex.clear();
    EXPECT_EQ(data.GetLastSelectionIndex(), "2");
    // Without a story key the key takes the story model's current type.
    data.m_CurStoryInfo.StoryKey.clear();
    data.SaveLastSelectionIndex(1);
    EXPECT_EQ(Stored("LastEpisodeSelectionIndex_Undefine"), "1");
}

}  // namespace
}  // namespace hl::test
