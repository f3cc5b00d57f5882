// The localization table: the CSV dialect, the lookup, and the shipped table.
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

TEST(LocalizationTest, CsvDialect) {
    using Records = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        const char* csv;
        Records records;
    };
    const Case cases[] = {
        {"plain", "KEY,ENG\nA,x\n", {{"KEY", "ENG"}, {"A", "x"}}},
        {"quoted comma and doubled quote", "A,\"x, \"\"y\"\"\",z", {{"A", "x, \"y\"", "z"}}},
        {"line break inside quotes", "A,\"one\ntwo\"\nB,three", {{"A", "one\ntwo"}, {"B", "three"}}},
        {"CRLF lines and a CRLF inside quotes", "A,x\r\nB,\"p\r\nq\"\r\n", {{"A", "x"}, {"B", "p\r\nq"}}},
        {"empty lines and empty fields", "\n\nA,,\n\n", {{"A", "", ""}}},
        {"a quoted empty field is a record", "\"\"\n", {{""}}},
        {"an unclosed quote drops its record, keeps the ones before", "A,x\nB,\"open\nC,c", {{"A", "x"}}},
        {"text after a closing quote stays", "A,\"x\"y", {{"A", "xy"}}},
        {"no final line end", "A,x", {{"A", "x"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localization::ParseCsv(c.csv), c.records);
    }
}

TEST(LocalizationTest, AnUnclosedQuoteHalfWayIsAnErrorNamingItsLine) {
    test::LogCapture log;
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv("KEY,ENG\nFIRST,one\nSECOND,\"two, \"\"quoted\"\"\nstill two\"\nBROKEN,\"never closed\nLAST,lost\n"));
    loc.SetLanguage("ENG");
    EXPECT_EQ(loc.Get("FIRST"), "one");
    EXPECT_EQ(loc.Get("SECOND"), "two, \"quoted\"\nstill two");
    EXPECT_FALSE(loc.Exists("BROKEN"));
    EXPECT_FALSE(loc.Exists("LAST"));
    EXPECT_EQ(log.Count("line 5"), 1);
}

// The table is an outside input: a text, a row's width and the whole table are bounded, so a
// row of millions of commas or of one endless text costs no more than a real row. What is
// over a bound is left out with an error line; the rows around it stay.
TEST(LocalizationTest, TextsRowsAndTheTableAreBounded) {
    const std::string longest(Localization::kMaxTextBytes, 'x');
    const std::string widest = "WIDE" + std::string(Localization::kMaxFields - 1, ',') + "last";
    struct Case {
        const char* name;
        std::string row;    // between a row BEFORE and a row AFTER
        bool kept;          // the row's key is there
        size_t fields;      // of the row, when kept
        const char* error;  // a part of the error line, or nullptr
    };
    const Case cases[] = {
        {"a text at the bound", "LONG," + longest, true, 2, nullptr},
        {"a text over it", "LONG," + longest + "y", false, 0, "is over 16384 bytes"},
        {"a quoted text over it, with line breaks", "LONG,\"" + longest + "\n\"\"y\"", false, 0, "line 3"},
        {"a row at the widest", widest, true, Localization::kMaxFields, nullptr},
        {"a row of a million commas", "WIDE" + std::string(1'000'000, ','), true, Localization::kMaxFields,
         "has over 16 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        const auto rows = Localization::ParseCsv("KEY,ENG\nBEFORE,b\n" + c.row + "\nAFTER,a\n");
        ASSERT_EQ(rows.size(), c.kept ? 4u : 3u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"BEFORE", "b"}));
        EXPECT_EQ(rows.back(), (std::vector<std::string>{"AFTER", "a"}));
        if (c.kept) {
            EXPECT_EQ(rows[2].size(), c.fields);
        }
        EXPECT_EQ(log.Count("Localization:"), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
        }
    }

    // A table over its bound is read up to there; the row the bound cuts through goes.
    test::LogCapture log;
    std::string table = "KEY,ENG\n";
    const std::string row = "K," + std::string(1000, 'x') + "\n";
    while (table.size() + row.size() <= Localization::kMaxTableBytes) table += row;
    const size_t whole = table.size() / row.size();
    table += "CUT," + std::string(2 * row.size(), 'y') + "\nLATER,z\n";
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(table));
    loc.SetLanguage("ENG");
    EXPECT_EQ(loc.Get("K"), std::string(1000, 'x'));
    EXPECT_FALSE(loc.Exists("CUT"));
    EXPECT_FALSE(loc.Exists("LATER"));
    EXPECT_EQ(Localization::ParseCsv(table).size(), whole + 1);
    EXPECT_EQ(log.Count("the rows from line " + std::to_string(whole + 2) + " on are left out"), 2);
}

TEST(LocalizationTest, LookupByColumnReturnsNonKeysUnchanged) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv("KEY,ENG,JP,TW\nCOMMON_OK,OK,,確定\nSHORT,only english\n"));
    EXPECT_EQ(loc.knownLanguages(), (std::vector<std::string>{"ENG", "JP", "TW"}));
    EXPECT_EQ(loc.Get("COMMON_OK"), "COMMON_OK");  // no column chosen yet
    loc.SetLanguage("TW");
    EXPECT_EQ(loc.Get("COMMON_OK"), "確定");
    EXPECT_EQ(loc.Get("SHORT"), "SHORT");            // the row has no cell in this column
    EXPECT_EQ(loc.Get("Already a text"), "Already a text");
    loc.SetLanguage("JP");
    EXPECT_EQ(loc.Get("COMMON_OK"), "");             // an empty cell is the text
    loc.SetLanguage("FR");
    EXPECT_EQ(loc.Get("COMMON_OK"), "COMMON_OK");

    // Replace mode: the old keys are gone; the chosen column name holds.
    loc.SetLanguage("ENG");
    ASSERT_TRUE(loc.LoadCsv("ID,TW,ENG\nNEW,新,new\n"));
    EXPECT_FALSE(loc.Exists("COMMON_OK"));
    EXPECT_EQ(loc.Get("NEW"), "new");
    EXPECT_FALSE(loc.LoadCsv(""));
    EXPECT_EQ(loc.size(), 0u);
}

// Every key the framework and player-data screens ask for.
constexpr const char* kUsedKeys[] = {
    "COMMON_OK", "COMMON_CANCEL", "COMMON_YES", "COMMON_NO", "COMMON_ALERT", "TIP_ALERT", "NETWORK_CHECK_ALERT",
    "CHARGE_GOLD_POP_CONFIRM", "CONFIRM_NAME_TITLE", "CONFIRM_NAME_DESC", "ALERT_NAME_NULL", "FAMNAME",
    "COMMON_NAME_TITLE", "Permission_StorageSpace", "RESOURCE_DOWN_MENT_1", "RESOURCE_DOWN_MENT_2",
    "RESOURCE_DOWN_MENT_3", "RESOURCE_DOWN_MENT_4", "RESOURCE_DOWN_MENT_5", "RESOURCE_DOWN_MENT_6",
    "RESOURCE_DOWN_MENT_7", "MY_ROOM_DESC_POP", "GO_GOTYA", "ANDROID_LOGIN_FAIL", "GUEST_LOGIN_ALERT",
    "REINSTALL_ALERT", "GOODS_NAME_Gold", "GOODS_NAME_GotyaTicket", "GOODS_NAME_AlbumKey", "GOODS_NAME_BoyTicket",
    // The desktop stand-ins' questions (engine/platform) speak the game's language too.
    "STANDIN_VIDEO_TITLE", "STANDIN_VIDEO_MESSAGE", "STANDIN_VIDEO_WATCH", "STANDIN_VIDEO_CLOSE", "STANDIN_PURCHASE_TITLE",
    "STANDIN_PURCHASE_MESSAGE", "STANDIN_PURCHASE_BUY", "STANDIN_PURCHASE_CANCEL", "STANDIN_OFFERWALL_TITLE",
    "STANDIN_OFFERWALL_MESSAGE", "STANDIN_OFFERWALL_COMPLETE", "STANDIN_OFFERWALL_CLOSE", "STANDIN_CURRENCY_GOLD",
    "ALBUM_REACHED_ALERT_TITLE", "ALBUM_REACHED_ALERT_DESC", "SPINOFF_ITEM_OF",
};

bool HasHan(const std::string& s) {
    // Any code point in the CJK Unified Ideographs block (U+4E00..U+9FFF): E4 B8 80 .. E9 BF BF.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if ((b == 0xE4 && static_cast<unsigned char>(s[i + 1]) >= 0xB8) || (b >= 0xE5 && b <= 0xE9)) return true;
    }
    return false;
}

TEST(LocalizationTest, ShippedTableHasEveryUsedKeyInEnglishAndTraditionalChinese) {
    test::TestGame game;
    test::LogCapture log;
    Global_Base::SetLocalization(game.engine(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(log.CountExact("Load Localization.csv!!"), 1);
    Localization& loc = Localization::Of(game.engine());
    EXPECT_EQ(loc.knownLanguages(), (std::vector<std::string>{"ENG", "JP", "TW"}));
    EXPECT_EQ(loc.Get("COMMON_OK"), "確定");
    for (const char* key : kUsedKeys) {
        SCOPED_TRACE(key);
        loc.SetLanguage("TW");
        std::string tw = loc.Get(key);
        EXPECT_NE(tw, key);
        EXPECT_TRUE(HasHan(tw)) << tw;
        loc.SetLanguage("ENG");
        std::string en = loc.Get(key);
        EXPECT_NE(en, key);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(HasHan(en)) << en;
    }
    loc.SetLanguage("ENG");
    EXPECT_NE(loc.Get("CONFIRM_NAME_DESC").find("\"{0}\""), std::string::npos);
    EXPECT_NE(loc.Get("NETWORK_CHECK_ALERT").find('\n'), std::string::npos);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The shipped table names each thing a player sees one way, in English and in Traditional
// Chinese, and the Record's profiles tell of the boys the prologue introduces.
TEST(LocalizationTest, ShippedTextsGiveEachThingOneName) {
    std::ifstream file(test::SourceContentDir() / "Localization.csv", std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto rows = Localization::ParseCsv(csv);
    ASSERT_GT(rows.size(), 100u);
    const auto& header = rows[0];
    const size_t en = std::find(header.begin(), header.end(), "ENG") - header.begin();
    const size_t tw = std::find(header.begin(), header.end(), "TW") - header.begin();
    ASSERT_LT(tw, header.size());
    // Words of the other names once used for the prize draw and the albums.
    // And no "(s)": a count's text has its singular row ("_ONE") where English needs one.
    const char* notEnglish[] = {"gacha", "memories at", "album:", "album of 19", "album of 20", "(s)"};
    const char* notChinese[] = {"扭蛋", "相簿：", "歲的回憶", "歲相簿"};
    for (const auto& row : rows) {
        if (row.size() <= tw) continue;
        SCOPED_TRACE(row[0]);
        for (const char* word : notEnglish) EXPECT_EQ(Lower(row[en]).find(word), std::string::npos) << row[en];
        for (const char* word : notChinese) EXPECT_EQ(row[tw].find(word), std::string::npos) << row[tw];
    }

    test::TestGame game;
    Global_Base::SetLocalization(game.engine(), SystemLanguage::English);
    Localization& loc = Localization::Of(game.engine());
    const std::vector<std::vector<const char*>> sameName = {
        {"GOTYA_TITLE", "MYROOM_BTN_GOTYA", "ALBUM_BTN_GOTYA", "PACKAGE_TAB_GOTYA"},
        {"Album_Nineteen", "Album_Nineteen_HEAD", "ALBUM_PAGE_NAME_0", "ALBUM_BTN_NINETEEN"},
        {"Album_Twenty", "Album_Twenty_HEAD", "ALBUM_PAGE_NAME_1", "ALBUM_BTN_TWENTY"},
        // A button is named as what it opens.
        {"SPECIAL_REWARD_TITLE", "WAITROOM_BTN_REWARD"},
        {"DAILY_MISSION_TITLE", "WAITROOM_BTN_DAILY_MISSION"},
        // The contest: its cover, the story's top bar and the contest's own title.
        {"COMPETITION_TITLE", "Competition", "STORY_Competition"},
    };
    struct Profile {
        const char *key, *english, *chinese;
    } profiles[] = {{"PROFILE_boy_1", "student council", "學生會"}, {"PROFILE_boy_2", "piano", "鋼琴"},
                    {"PROFILE_boy_3", "library", "圖書館"},         {"PROFILE_boy_4", "football", "足球"},
                    {"PROFILE_boy_5", "sky", "天空"},               {"PROFILE_boy_6", "abroad", "國外"}};
    for (const char* column : {"ENG", "TW"}) {
        SCOPED_TRACE(column);
        loc.SetLanguage(column);
        for (const auto& keys : sameName)
            for (const char* key : keys) EXPECT_EQ(loc.Get(key), loc.Get(keys[0])) << key;
        for (const Profile& p : profiles)
            EXPECT_NE(Lower(loc.Get(p.key)).find(column == std::string("ENG") ? p.english : p.chinese), std::string::npos)
                << p.key;
        EXPECT_EQ(HasHan(loc.Get("COMMON_START")), column == std::string("TW"));
        // A price has one form in a language: the buy button's as the old price's beside it.
        const std::string price = SaveText::Format(loc.Get("MONEY_CHAR"), {"9.99"});
        EXPECT_NE(SaveText::Format(loc.Get("BUY_MONEY_CHAR"), {"9.99"}).find(price), std::string::npos) << price;
        // The preview's button says a video plays for it.
        EXPECT_NE(loc.Get("DATE_PREVIEW_BTN").find(column == std::string("TW") ? "影片" : "video"), std::string::npos);
        // The mission counts episodes as the episodes are named.
        if (column == std::string("TW")) {
            EXPECT_NE(loc.Get("STORY_Episode").find("話"), std::string::npos);
            for (const char* key : {"SPECIAL_REWARD_Episode", "SPECIAL_REWARD_Episode_ONE"}) {
                EXPECT_NE(loc.Get(key).find("{0}話"), std::string::npos) << loc.Get(key);
            }
        }
    }
    // Counted tickets are "Gotya tickets" in running text, as everywhere else; only names (a
    // title, a package) are capitalised.
    for (const auto& row : rows) {
        if (row.size() <= en) continue;
        EXPECT_EQ(row[en].find("} Gotya Ticket"), std::string::npos) << row[0] << ": " << row[en];
    }
}

// A count's text reads in the singular for one in English; Chinese has one form for every count.
TEST(LocalizationTest, ACountPicksItsSingularRowForOne) {
    test::TestGame game;
    struct Case {
        SystemLanguage language;
        const char* key;
        long long count;
        const char* text;
    } cases[] = {
        {SystemLanguage::English, "GET_GOTYA_TICKET_DESC", 1, "You got 1 Gotya ticket!"},
        {SystemLanguage::English, "GET_GOTYA_TICKET_DESC", 2, "You got 2 Gotya tickets!"},
        {SystemLanguage::English, "GET_GOTYA_TICKET_DESC", 0, "You got 0 Gotya tickets!"},
        {SystemLanguage::English, "SPECIAL_REWARD_Episode", 1, "Read 1 episode"},
        {SystemLanguage::English, "SPECIAL_REWARD_Episode", 5, "Read 5 episodes"},
        {SystemLanguage::English, "SPECIAL_REWARD_Gotya", 1, "Draw the Gotya once"},
        {SystemLanguage::English, "SPECIAL_REWARD_Gotya", 10, "Draw the Gotya 10 times"},
        {SystemLanguage::English, "COMMON_OK", 1, "OK"},  // a text without a singular row
        {SystemLanguage::ChineseTraditional, "GET_GOTYA_TICKET_DESC", 1, "妳獲得了1張轉蛋券！"},
        {SystemLanguage::ChineseTraditional, "GET_GOTYA_TICKET_DESC", 3, "妳獲得了3張轉蛋券！"},
        {SystemLanguage::ChineseTraditional, "SPECIAL_REWARD_Episode", 1, "閱讀1話"},
        {SystemLanguage::English, "REWARD_GOTYA_TICKET", 1, "1 Gotya ticket"},
        {SystemLanguage::English, "TICKET_GET_COUNT", 12, "12 Gotya tickets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        Global_Base::SetLocalization(game.engine(), c.language);
        EXPECT_EQ(LocalizeCount(c.key, c.count), c.text);
    }
}

TEST(LocalizationTest, MissingTableHandsNothingOver) {
    test::TempDir dir;
    std::ofstream(dir.path() / "settings.json") << "{}";
    test::TestGame game(test::TestGameOptions{.contentDir = dir.path()});
    Localization::Of(game.engine()).LoadCsv("KEY,ENG\nKEPT,kept\n");
    Global_Base::SetLocalization(game.engine(), SystemLanguage::English);
    EXPECT_EQ(Localization::Of(game.engine()).Get("KEPT"), "kept");
}

struct StoryInfoRow {
    std::string IllustFileName, StoryType, StoryNum, StoryKey, Title, ShowCharacterType, SpinOffBoy, ReviewBoy, DateBoy,
        AlbumBoy, StoryConcept, WaitRoomType = "OutSide", AdjustKey, IsShowMidAD = "false", selectGoldAdjust,
        AlbumInduceIndex;
    static const RowMembers<StoryInfoRow>& RecordMembers() {
        static const auto type = RowMembers<StoryInfoRow>("StoryInfo")
                                     .Field("IllustFileName", &StoryInfoRow::IllustFileName)
                                     .Field("StoryType", &StoryInfoRow::StoryType)
                                     .Field("StoryNum", &StoryInfoRow::StoryNum)
                                     .Field("StoryKey", &StoryInfoRow::StoryKey)
                                     .Field("Title", &StoryInfoRow::Title)
                                     .Field("ShowCharacterType", &StoryInfoRow::ShowCharacterType)
                                     .Field("SpinOffBoy", &StoryInfoRow::SpinOffBoy)
                                     .Field("ReviewBoy", &StoryInfoRow::ReviewBoy)
                                     .Field("DateBoy", &StoryInfoRow::DateBoy)
                                     .Field("AlbumBoy", &StoryInfoRow::AlbumBoy)
                                     .Field("StoryConcept", &StoryInfoRow::StoryConcept)
                                     .Field("WaitRoomType", &StoryInfoRow::WaitRoomType)
                                     .Field("AdjustKey", &StoryInfoRow::AdjustKey)
                                     .Field("IsShowMidAD", &StoryInfoRow::IsShowMidAD)
                                     .Field("selectGoldAdjust", &StoryInfoRow::selectGoldAdjust)
                                     .Field("AlbumInduceIndex", &StoryInfoRow::AlbumInduceIndex);
        return type;
    }
};

TEST(LocalizationTest, SampleTablesReadInBothFolders) {
    test::TestGame game;
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        SCOPED_TRACE(SystemLanguageName(lang));
        test::LogCapture log;
        auto rows = XmlParser::Read<StoryInfoRow>("Datas/" + Global_Base::GetLanguageFileString_B(lang) +
                                                  "/EpisodeStoryInfo");
        EXPECT_TRUE(log.lines().empty());
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[1].StoryType, "Competition");
        EXPECT_EQ(rows[1].IsShowMidAD, "true");
        EXPECT_EQ(rows[2].WaitRoomType, "OutSide");
        EXPECT_NE(rows[0].Title.find('\n'), std::string::npos);
        EXPECT_EQ(HasHan(rows[0].Title), lang == SystemLanguage::ChineseTraditional);
    }
}

}  // namespace
}  // namespace hl
