// The sample game's scripts in every language folder: each reads to its end, names only page
// object types and characters that exist, and every branch a choice names is shipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/framework/vocabulary/XmlParser.h"
#include "game/story/ScriptData.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

TEST(ShippedScripts, EveryScriptReadsWholeAndNamesRealTypesAndBranches) {
    TestGame game;
    int scripts = 0;
    for (const char* lang : {"EN", "TW"}) {
        const fs::path root = SourceContentDir() / "Datas" / lang;
        for (const char* folder : {"Episode", "ConnectingStoryData", "DateData/DateStory"}) {
            for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
                if (entry.path().extension() != ".xml") continue;
                const std::string rel = fs::relative(entry.path(), SourceContentDir()).replace_extension().string();
                SCOPED_TRACE(rel);
                bool whole = false;
                const auto pages = XmlParser::Read<ScriptData>(rel, false, false, false, &whole);
                EXPECT_TRUE(whole);
                EXPECT_FALSE(pages.empty());
                ++scripts;
                for (const ScriptData& page : pages) {
                    for (const std::string& type : SplitParts(page.CurStoryObjType)) {
                        EXPECT_TRUE(type.empty() || ParseEnum<CommonDefine::eStoryObjectType>(type)) << type;
                    }
                    if (!page.CharacterType.empty()) {
                        EXPECT_TRUE(ParseEnum<CommonDefine::eCharacterType>(page.CharacterType)) << page.CharacterType;
                    }
                    if (page.CurStoryObjType.find("Selection_Date") == std::string::npos) continue;
                    for (const std::string* line : {&page.Script_1, &page.Script_2, &page.Script_3}) {
                        if (line->empty()) continue;
                        const auto parts = SplitParts(*line);
                        ASSERT_EQ(parts.size(), 2u) << *line;
                        EXPECT_TRUE(fs::exists(root / "ConnectingStoryData" / (parts[1] + ".xml"))) << parts[1];
                    }
                }
            }
        }
        // Every row of the episode list has its main script.
        for (const StoryInfo& row : XmlParser::Read<StoryInfo>(std::string("Datas/") + lang + "/EpisodeStoryInfo"))
            EXPECT_TRUE(fs::exists(root / "Episode" / (row.StoryType + "_" + row.StoryNum + ".xml"))) << row.StoryKey;
    }
    EXPECT_GE(scripts, 12);
}

}  // namespace
}  // namespace hl::test
