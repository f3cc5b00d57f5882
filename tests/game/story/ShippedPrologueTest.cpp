// The sample game's prologue and mini stories in every language folder: every table reads to
// its end and names only members, positions and files that exist, and every picture and sound
// they name is in the art and sound lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/story/MiniStoryList.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/PrologueMentUnit.h"
#include "game/story/PrologueStoryData.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;
using C = CommonDefine::eCharacterType;

// "bundle/name" of every picture of the bundle list.
std::set<std::string> Pictures() {
    // Blank lines, lines with a single word and lines starting with # are skipped; words after the
    // second are ignored. If the list cannot be opened the set stays empty, and the lookups below
    // then fail instead of passing unseen.
    std::set<std::string> out;
    std::ifstream in(SourceContentDir() / "Art" / "pictures.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string bundle, name;
        // The two words must be read first: once that succeeds, bundle has at least one character,
        // so looking at bundle[0] is valid.
        if (!(words >> bundle >> name) || bundle[0] == '#') continue;
        out.insert(bundle + "/" + name);
    }
    return out;
}
// Reads word by word, not line by line: an id, then its kind, then the next id. Each entry
// therefore needs exactly two words, as a third would be taken for an id.
std::set<std::string> Sounds() {
    std::set<std::string> out;
    std::ifstream in(SourceContentDir() / "Sounds" / "SoundList.txt");
    for (std::string id, kind; in >> id;) {
        if (id[0] == '#') {
            // Uses id as scratch space to drop the rest of the comment line; the loop condition
            // then reads the next id over it.
            std::getline(in, id);
            continue;
        }
        in >> kind;
        out.insert(id);
    }
    return out;
}
// Takes off one pair of quotes at most. The size check keeps a lone quote, which is both front and
// back, from counting as a pair, and keeps front and back off an empty string.
std::string Unquoted(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}
// Reads a table by its path and fails the test if the reading stops early or gives no rows. The
// second check matters because the callers check inside loops over the rows, and an empty table
// would pass them all. Both are EXPECTs, so the callers still check the rows that were read.
template <class T>
std::vector<T> ReadWhole(const std::string& path) {
    bool whole = false;
    auto rows = XmlParser::Read<T>(path, false, false, false, &whole);
    EXPECT_TRUE(whole) << path;
    EXPECT_FALSE(rows.empty()) << path;
    return rows;
}

// The caption positions of the templates: start, end and nineteen captions.
constexpr int kStartPositions = 4, kEndPositions = 3, kNineteenPositions = 3;
// The valid slots are 0, 1 and 2.
constexpr int kMiniStorySlots = 3;

TEST(ShippedPrologue, TheScriptItsTablesAndItsBubblesNameRealThings) {
    TestGame game;
    const auto pictures = Pictures();
    const auto sounds = Sounds();
    // The title group plays these without a caption row naming them, so they are looked up here by
    // id.
    for (const char* id : {"pr_star", "prologue_title1", "prologue_title2", "wink", "pr_heart", "quendal"})
        EXPECT_TRUE(sounds.count(id)) << id;
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        const std::string root = std::string("Datas/") + lang + "/PrologueData/";
        std::set<std::string> types;
        for (const ScriptData& page : ReadWhole<ScriptData>(root + "PrologueStory")) {
            for (const std::string& type : SplitParts(page.CurStoryObjType)) {
                // A page without a type gives one empty part from SplitParts, hence the empty
                // case.
                EXPECT_TRUE(type.empty() || ParseEnum<CommonDefine::eStoryObjectType>(type)) << type;
                types.insert(type);
            }
            // Compares the whole text, so the bubble table is opened for pages where this type
            // stands alone. FilePath is then the table's name inside BubbleStory.
            if (page.CurStoryObjType != "StoryBubbleScript") continue;
            for (const StoryBubbleInfo& step : ReadWhole<StoryBubbleInfo>(root + "BubbleStory/" + page.FilePath)) {
                // A step may have no bubble, and its position is then not checked. The picture's
                // name is built from BubbleType, so a new type needs a new picture too.
                if (!step.BubbleType.empty()) {
                    EXPECT_TRUE(ParseEnum<StoryBubbleScript::eBubbleType>(step.BubbleType)) << step.BubbleType;
                    EXPECT_TRUE(ParseEnum<StoryBubbleScript::eBubblePosType>(step.BubblePosType)) << step.BubblePosType;
                    EXPECT_TRUE(pictures.count("prologue/prologue_txtbox_" + step.BubbleType)) << step.BubbleType;
                }
                // The table may hold the object's name inside quotes, which would keep it from
                // matching a member.
                const std::string object = Unquoted(step.ObjectType);
                EXPECT_TRUE(object.empty() || ParseEnum<StoryBubbleScript::eObjectType>(object)) << object;
                EXPECT_TRUE(step.SFX.empty() || sounds.count(step.SFX)) << step.SFX;
            }
        }
        // Every prologue object and the heart opening.
        for (const char* type : {"Prologue", "HeartScreenEffect", "BoyIntroduceObj", "StoryBubbleScript",
                                 "Prologue_Nineteen", "PrologueEndObj"})
            EXPECT_TRUE(types.count(type)) << type;
        // The caller passes the test for object names because each table allows different ones. A
        // position counts only in rows with a caption: with four positions, 0 to 3 pass. The
        // backdrop has no empty case, so every row must end up with one of the two names.
        auto checkCaptions = [&](const char* table, int positions, auto objectValid) {
            for (const PrologueStoryData& row : ReadWhole<PrologueStoryData>(root + table)) {
                EXPECT_TRUE(row.Ment.empty() || (row.MentPosIndex >= 0 && row.MentPosIndex < positions)) << table;
                EXPECT_TRUE(row.ObjectType.empty() || objectValid(row.ObjectType)) << row.ObjectType;
                EXPECT_TRUE(row.bgType == "basicBG" || row.bgType == "blackBG") << row.bgType;
            }
        };
        checkCaptions("PrologueStartStory", kStartPositions, [](const std::string& t) { return t == "Illust" || t == "Ment"; });
        checkCaptions("PrologueEndStory", kEndPositions,
                      [](const std::string& t) { return ParseEnum<PrologueMentUnit::eObjType>(t).has_value(); });
        // The test for names refuses everything, so a row of this table passes only with an empty
        // ObjectType.
        checkCaptions("PrologueNineteenStory", kNineteenPositions, [](const std::string&) { return false; });
        EXPECT_TRUE(pictures.count(std::string("prologue/logo_") + (std::string(lang) == "TW" ? "tw" : "en")));
    }
}

// The heroine comes back to her old town at nineteen: the caption over the nineteen title
// says so as her own line after it does, in both languages.
TEST(ShippedPrologue, TheNineteenCaptionTellsOfTheTownHerLineNames) {
    TestGame game;
    const std::pair<const char*, const char*> town[] = {{"EN", "same town"}, {"TW", "同一座城市"}};
    for (const auto& [lang, words] : town) {
        SCOPED_TRACE(lang);
        const std::string root = std::string("Datas/") + lang + "/PrologueData/";
        std::string captions, after;
        // The captions of all rows are joined before the search, so the words may stand in any
        // row.
        for (const PrologueStoryData& row : ReadWhole<PrologueStoryData>(root + "PrologueNineteenStory")) captions += row.Ment;
        bool past = false;
        for (const ScriptData& page : ReadWhole<ScriptData>(root + "PrologueStory")) {
            // Runs before past is updated, so the text of the nineteen page itself is not taken.
            // Pages without text leave after empty, and the search goes on to the first later page
            // that has some. Without a nineteen page after stays empty, and the check below fails.
            if (past && after.empty()) after = page.Script_1;
            past = past || page.CurStoryObjType == "Prologue_Nineteen";
        }
        EXPECT_NE(after.find(words), std::string::npos) << after;
        EXPECT_NE(captions.find(words), std::string::npos) << captions;
    }
}

TEST(ShippedPrologue, EveryBoyHasHisLineGroups) {
    TestGame game;
    const auto sounds = Sounds();
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        std::ifstream in(SourceContentDir() / "JsonDatas" / lang / "PrologueData" / "PrologueBoyIntroduceData.json");
        // parse throws on a file that is missing or malformed, which fails the test here.
        const auto table = nlohmann::json::parse(in);
        for (int b = 1; b <= 6; ++b) {
            const std::string boy = "boy_" + std::to_string(b);
            // An ASSERT, because the table is const and reading a key that a const json object
            // lacks is undefined.
            ASSERT_TRUE(table.contains(boy)) << boy;
            EXPECT_TRUE(ParseEnum<CommonDefine::eBoyPoseType>(table[boy]["PoseType"].get<std::string>()));
            for (const char* group : {"MainMent", "IntroduceMent"}) {
                ASSERT_TRUE(table[boy][group].is_array()) << boy << group;
                EXPECT_FALSE(table[boy][group].empty()) << boy << group;
                for (const auto& line : table[boy][group]) {
                    EXPECT_TRUE(ParseEnum<StoryBoyIntroduceMentManager::eColorType>(line["Color"].get<std::string>()));
                    const std::string sfx = line["SFX"].get<std::string>();
                    EXPECT_TRUE(sfx.empty() || sounds.count(sfx)) << sfx;
                    EXPECT_GT(line["Size"].get<int>(), 0);
                }
            }
        }
    }
}

TEST(ShippedMiniStories, OneScriptPerAttendanceRowWithItsTitlePicturesAndSlots) {
    TestGame game;
    const auto pictures = Pictures();
    const auto sounds = Sounds();
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        const std::string root = std::string("Datas/") + lang + "/";
        const auto rows = ReadWhole<AttendanceUnit>(root + "SpecialAttendanceData");
        const auto titles = ReadWhole<MiniStoryScriptInfo>(root + "MiniStory/MiniStoryScriptInfo");
        EXPECT_GE(rows.size(), 5u);
        EXPECT_EQ(titles.size(), rows.size());
        // Scripts are numbered from one and rows from zero: row 0 belongs to MiniStoryScript_1. A
        // new attendance row therefore needs a script with the next number, or ReadWhole fails,
        // and a title row, or the sizes above differ.
        for (size_t n = 1; n <= rows.size(); ++n) {
            SCOPED_TRACE(n);
            const std::string who = rows[n - 1].SDCharacterType;
            EXPECT_TRUE(ParseEnum<C>(who)) << who;
            EXPECT_TRUE(pictures.count("Global_Image/SD_" + who)) << who;
            EXPECT_TRUE(pictures.count("Global_Image/btn_p23_1_" + who)) << who;
            for (const MiniStoryInfo& page : ReadWhole<MiniStoryInfo>(root + "MiniStory/MiniStoryScript_" + std::to_string(n))) {
                EXPECT_TRUE(page.BG.empty() || pictures.count("ministory_illust/" + page.BG)) << page.BG;
                EXPECT_TRUE(page.EffectSound.empty() || sounds.count(page.EffectSound)) << page.EffectSound;
                EXPECT_TRUE(ParseEnum<MiniStorySceneManager::eScriptType>(page.ScriptType)) << page.ScriptType;
                // The speaker is checked on Talk pages alone; other pages may leave it empty.
                EXPECT_TRUE(page.ScriptType != "Talk" || ParseEnum<C>(page.TellCharacterType)) << page.TellCharacterType;
                const auto slots = SaveText::SplitList(page.CharacterTransform);
                const auto names = SaveText::SplitList(page.ShowCharacterType);
                // The two lists run in parallel, the first slot with the first name. This has to
                // stop the test, since the loop uses the index of slots to read names.
                ASSERT_EQ(slots.size(), names.size()) << page.CharacterTransform;
                for (size_t i = 0; i < slots.size(); ++i) {
                    const int slot = SaveText::ToInt(slots[i]);
                    // Turning the number back into text catches entries that are not written
                    // plainly: "01" would fail even if it were read as 1.
                    EXPECT_TRUE(slot >= 0 && slot < kMiniStorySlots && slots[i] == std::to_string(slot)) << slots[i];
                    EXPECT_TRUE(ParseEnum<C>(names[i])) << names[i];
                    EXPECT_TRUE(pictures.count("Global_Image/SD_" + names[i])) << names[i];
                }
                // Shake is the one story object a mini story page may name, and only by itself,
                // not in a comma list.
                EXPECT_TRUE(page.CurStoryObjType.empty() || page.CurStoryObjType == "Shake") << page.CurStoryObjType;
            }
        }
    }
    for (const char* frame : {"btn_p23_1", "btn_p11_1_lock"}) EXPECT_TRUE(pictures.count(std::string("Global_Image/") + frame));
}

}  // namespace
}  // namespace hl::test
