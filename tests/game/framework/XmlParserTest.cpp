// The table reader: layout rules, value kinds, partial lists on errors, and shipped tables only.
#include "game/framework/vocabulary/XmlParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/framework/vocabulary/DateText.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Feeds small XML texts and files to XmlParser::Read and compares the rows and the log lines that
// come back. A row type describes itself through RecordMembers, which ties element and attribute
// names to its members; Read fills a list of such rows. The rows are turned into short strings for
// comparison, while a LogCapture made before the read counts warnings and errors. Since an error
// leaves a partial list instead of throwing, most checks look at both the rows and the log. The
// last tests read by path from a content folder built for each test.
struct StoryRow {
    std::string StoryType;
    int StoryNum = 0;
    std::string Title;
    bool Flag = false;

    // The description is built on the first call and shared by later ones, so the returned
    // reference stays valid for the whole run. The name given to RowMembers is the one the
    // warnings print as the type.
    static const RowMembers<StoryRow>& RecordMembers() {
        static const auto type = RowMembers<StoryRow>("StoryRow")
                                     .Field("StoryType", &StoryRow::StoryType)
                                     .Field("StoryNum", &StoryRow::StoryNum)
                                     .Field("Title", &StoryRow::Title)
                                     .Field("Flag", &StoryRow::Flag);
        return type;
    }
};

// "Type,Num,Title,Flag;..." with line feeds shown as "|".
std::string Summary(const std::vector<StoryRow>& rows) {
    std::string out;
    for (auto& r : rows) {
        // Each row adds at least its commas and numbers (a default row gives ",0,,0"), so out is
        // empty just before the first row and no separator leads the list.
        if (!out.empty()) out += ";";
        std::string title = r.Title;
        for (auto& c : title)
            if (c == '\n') c = '|';
        out += r.StoryType + "," + std::to_string(r.StoryNum) + "," + title + "," + (r.Flag ? "1" : "0");
    }
    return out;
}

// One text with the rows it must give, in Summary's form. The rows are compared even when error is
// set, because those read before the fault are kept; warnings counts the unknown-member lines.
struct LayoutCase {
    const char* name;
    const char* xml;
    const char* rows;
    int warnings;
    bool error;
};

TEST(XmlParserTest, LayoutCases) {
    // Some pairs show where the rules part. An empty element <StoryNum/> leaves the 5 set by the
    // attribute, but the attribute StoryNum="" is an error. With the number "12a", row B keeps
    // StoryNum 0, its Title is not reached and row C is missing. In "x<!-- c -->y" the comment
    // splits the text, and the later piece "y" replaces "x".
    const LayoutCase cases[] = {
        {"rows at any depth, attributes and children",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Root><List><StoryRow StoryType=\"A\" StoryNum=\"1\"/></List>"
         "<StoryRow><StoryType>B</StoryType><StoryNum> 2 </StoryNum></StoryRow>"
         "<X><Y><Z><StoryRow StoryType=\"C\"/></Z></Y></X></Root>",
         "A,1,,0;B,2,,0;C,0,,0", 0, false},
        {"attribute and child with an escaped line break",
         "<r><StoryRow StoryType=\"Episode\"><Title>first\\nsecond</Title></StoryRow></r>", "Episode,0,first|second,0", 0,
         false},
        {"real line breaks and white space stay in a text",
         "<r><StoryRow><Title>  a\n b </Title></StoryRow></r>", ",0,  a| b ,0", 0, false},
        {"empty member elements keep the initial value",
         "<r><StoryRow StoryNum=\"5\" Title=\"t\"><StoryNum/><Title></Title></StoryRow></r>", ",5,t,0", 0, false},
        {"empty attribute on a text member", "<r><StoryRow Title=\"\" StoryNum=\"3\"/></r>", ",3,,0", 0, false},
        {"empty attribute on a number member stops the reading",
         "<r><StoryRow StoryType=\"A\"/><StoryRow StoryType=\"B\" StoryNum=\"\" Title=\"never\"/><StoryRow/></r>",
         "A,0,,0;B,0,,0", 0, true},
        {"a row element in another case is no row; members in any case",
         "<r><storyrow StoryType=\"X\"/><StoryRow storytype=\"A\"><STORYNUM>3</STORYNUM><title>t</title></StoryRow></r>",
         "A,3,t,0", 0, false},
        {"an unknown member warns once and the row goes on",
         "<r><StoryRow StoryType=\"A\" Colour=\"red\" StoryNum=\"4\"><Shade>dark</Shade><Title>t</Title></StoryRow></r>",
         "A,4,t,0", 2, false},
        {"a bad number half-way keeps the rows before and the row in progress",
         "<r><StoryRow StoryType=\"A\" StoryNum=\"1\"/><StoryRow><StoryType>B</StoryType><StoryNum>12a</StoryNum>"
         "<Title>never</Title></StoryRow><StoryRow StoryType=\"C\"/></r>",
         "A,1,,0;B,0,,0", 0, true},
        {"booleans in any case with spaces", "<r><StoryRow Flag=\"true\"/><StoryRow><Flag> TRUE </Flag></StoryRow></r>",
         ",0,,1;,0,,1", 0, false},
        {"the digit 1 is no boolean", "<r><StoryRow StoryType=\"A\" Flag=\"1\"/></r>", "A,0,,0", 0, true},
        {"text in pieces: the last piece remains",
         "<r><StoryRow><Title>ab<![CDATA[<cd>]]></Title><StoryType>x<!-- c -->y</StoryType></StoryRow></r>",
         "y,0,<cd>,0", 0, false},
        {"entities belong to the text around them", "<r><StoryRow><Title>a &amp; b&#x41;</Title></StoryRow></r>",
         ",0,a & bA,0", 0, false},
        {"text directly in a row goes to the member named last",
         "<r><StoryRow>lost<StoryType>A</StoryType>B</StoryRow><StoryRow Title=\"t\">u</StoryRow></r>", "B,0,,0;,0,u,0",
         0, false},
        {"a prefixed row element is found by its local name",
         "<r xmlns:t=\"urn:t\"><t:StoryRow StoryType=\"A\"><t:StoryNum>2</t:StoryNum></t:StoryRow></r>", "A,2,,0", 0,
         false},
        {"a row inside a row starts a new row and ends both",
         "<r><StoryRow StoryType=\"A\"><StoryRow StoryType=\"B\"/><Title>ignored</Title></StoryRow></r>",
         "A,0,,0;B,0,,0", 0, false},
        {"text outside rows and member attributes are ignored",
         "<r>loose<Title>x</Title><StoryRow><Title lang=\"en\">t</Title></StoryRow></r>", ",0,t,0", 0, false},
        {"malformed XML keeps the rows before the fault",
         "<r><StoryRow StoryType=\"A\"/><StoryRow StoryType=\"B\"><Title>t</r>", "A,0,,0;B,0,t,0", 0, true},
        {"a document type is refused before any row",
         "<!DOCTYPE r [<!ENTITY e \"boom\">]><r><StoryRow StoryType=\"&e;\"/></r>", "", 0, true},
        {"an outside entity is never read",
         "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r><StoryRow StoryType=\"A\"/></r>", "", 0, true},
        {"an empty text is an error with no rows", "", "", 0, true},
        {"a table without rows is an empty list", "<r><List/></r>", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the counts below start from zero.
        test::LogCapture log;
        // The flags after the text are, in order: match member names by exact case, log trace
        // lines, and take the first argument as the XML itself instead of a path.
        auto rows = XmlParser::Read<StoryRow>(c.xml, false, false, true);
        EXPECT_EQ(Summary(rows), c.rows);
        EXPECT_EQ(log.Count("perhaps a spelling error"), c.warnings);
        // A failed read logs its error once, however many rows were left unread.
        EXPECT_EQ(log.Count("XmlParserXml: Error encountered: "), c.error ? 1 : 0);
    }
}

TEST(XmlParserTest, UnknownMemberWarningIsExact) {
    test::LogCapture log;
    XmlParser::Read<StoryRow>("<StoryRow Colour=\"x\"/>", false, false, true);
    EXPECT_EQ(log.CountExact("XmlParser: Type [StoryRow] does not contain a Property or a Field with name [Colour], "
                             "perhaps a spelling error"),
              1);
    log.Clear();
    // With exact case asked for, "storytype" no longer matches StoryType, so the text stays empty
    // while StoryNum is still set to 2. The warning then ends with the extra hint about case.
    auto rows = XmlParser::Read<StoryRow>("<StoryRow storytype=\"x\" StoryNum=\"2\"/>", true, false, true);
    EXPECT_EQ(Summary(rows), ",2,,0");
    EXPECT_EQ(log.CountExact("XmlParser: Type [StoryRow] does not contain a Property or a Field with name [storytype], "
                             "perhaps a spelling error (or case sensitivity error)"),
              1);
}

// A kind of value the reader does not support, for the error line in ValueKinds.
enum class Shade { Light, Dark };

// One member for each kind of value. S and L are of unsupported kinds; the others must be filled
// from text. A new member needs a Field entry below, a branch in Show and cases in ValueKinds.
struct AllKinds {
    std::string Text;
    int8_t I8 = 0;
    uint8_t U8 = 0;
    int16_t I16 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    bool B = false;
    float F = 0;
    double D = 0;
    // Starts as a visible character, so a member that was never set cannot pass for one set to
    // "x".
    char C = '-';
    char32_t W = U'-';
    DateTime T = MinDateTime();
    Vector3 V;
    Shade S = Shade::Light;
    std::vector<int> L;

    static const RowMembers<AllKinds>& RecordMembers() {
        static const auto type = RowMembers<AllKinds>("AllKinds")
                                     .Field("Text", &AllKinds::Text)
                                     .Field("I8", &AllKinds::I8)
                                     .Field("U8", &AllKinds::U8)
                                     .Field("I16", &AllKinds::I16)
                                     .Field("U16", &AllKinds::U16)
                                     .Field("I32", &AllKinds::I32)
                                     .Field("U32", &AllKinds::U32)
                                     .Field("I64", &AllKinds::I64)
                                     .Field("U64", &AllKinds::U64)
                                     .Field("B", &AllKinds::B)
                                     .Field("F", &AllKinds::F)
                                     .Field("D", &AllKinds::D)
                                     .Field("C", &AllKinds::C)
                                     .Field("W", &AllKinds::W)
                                     .Field("T", &AllKinds::T)
                                     .Field("V", &AllKinds::V)
                                     .Field("S", &AllKinds::S)
                                     .Field("L", &AllKinds::L);
        return type;
    }
};

// Gives the named member as text, so one table can hold the expected values of all kinds. The
// 8-bit integers are widened first, because a stream would print them as characters; W is shown as
// its code point in hex. A name without a branch gives an empty string.
std::string Show(const AllKinds& k, std::string_view member) {
    std::ostringstream o;
    if (member == "Text") o << k.Text;
    else if (member == "I8") o << int(k.I8);
    else if (member == "U8") o << unsigned(k.U8);
    else if (member == "I16") o << k.I16;
    else if (member == "U16") o << k.U16;
    else if (member == "I32") o << k.I32;
    else if (member == "U32") o << k.U32;
    else if (member == "I64") o << k.I64;
    else if (member == "U64") o << k.U64;
    else if (member == "B") o << (k.B ? "true" : "false");
    else if (member == "F") o << k.F;
    else if (member == "D") o << k.D;
    else if (member == "C") o << k.C;
    else if (member == "W") o << "U+" << std::hex << std::uppercase << uint32_t(k.W);
    else if (member == "T") o << FormatDateText(k.T);
    else if (member == "V") o << k.V.x << "," << k.V.y << "," << k.V.z;
    else if (member == "S") o << int(k.S);
    else if (member == "L") o << k.L.size();
    return o.str();
}

// The checks compare these two by address, not by content, so a case must name the constant; the
// same words typed as a new literal need not match.
constexpr const char* kBad = "<bad>";
constexpr const char* kUnsupported = "<unsupported>";

TEST(XmlParserTest, ValueKinds) {
    struct Case {
        const char* member;
        const char* text;
        const char* expected;  // kBad: stops the reading; kUnsupported: error line, value kept
    };
    // Integer limits come in pairs, the last value that fits and the first that does not: U8 takes
    // 255 but not -1, U16 takes 65535 but not 65536. For a float, 1e39 is too large and an error,
    // while 1e-60 is too small and becomes 0. In a Text, a backslash followed by n becomes a line
    // feed even after another backslash, so "b\\n" keeps one backslash before the break. The three
    // bytes of the W case are one UTF-8 character, U+8A9E.
    const Case cases[] = {
        {"Text", "a\\nb\\\\n", "a\nb\\\n"},
        {"I32", " -42\t", "-42"},
        {"I32", "+7", "7"},
        {"I32", "2147483647", "2147483647"},
        {"I32", "-2147483648", "-2147483648"},
        {"I32", "2147483648", kBad},
        {"I32", "1 2", kBad},
        {"I32", "1.0", kBad},
        {"I32", "0x10", kBad},
        {"I32", "-", kBad},
        {"I8", "-128", "-128"},
        {"I8", "128", kBad},
        {"U8", "255", "255"},
        {"U8", "-1", kBad},
        {"I16", "-32768", "-32768"},
        {"I16", "-32769", kBad},
        {"U16", "65535", "65535"},
        {"U16", "65536", kBad},
        {"U32", "4294967295", "4294967295"},
        {"U32", "-0", "0"},
        {"U32", "4294967296", kBad},
        {"I64", "-9223372036854775808", "-9223372036854775808"},
        {"I64", "9223372036854775808", kBad},
        {"U64", "18446744073709551615", "18446744073709551615"},
        {"U64", "18446744073709551616", kBad},
        {"B", "False", "false"},
        {"B", " tRuE ", "true"},
        {"B", "0", kBad},
        {"B", "yes", kBad},
        {"F", "1.5", "1.5"},
        {"F", " -2.5e3 ", "-2500"},
        {"F", ".5", "0.5"},
        {"F", "3.", "3"},
        {"F", "+1E-2", "0.01"},
        {"F", "1,5", kBad},
        {"F", "1e39", kBad},
        {"F", "1e-60", "0"},
        {"F", "nan", kBad},
        {"F", "inf", kBad},
        {"F", "e5", kBad},
        {"D", "1e300", "1e+300"},
        {"D", "0.125", "0.125"},
        {"C", "x", "x"},
        {"C", "", kBad},
        {"C", "xy", kBad},
        {"W", "\xE8\xAA\x9E", "U+8A9E"},
        {"W", "ab", kBad},
        {"T", "03/05/2024 13:00:00", "03/05/2024 13:00:00"},
        {"T", "2024-03-05 07:08:09", "03/05/2024 07:08:09"},
        {"T", "tomorrow", kBad},
        {"V", "1, 2.5 ,-3", "1,2.5,-3"},
        {"V", "1,2,3,x", "1,2,3"},
        {"V", "1,2", kBad},
        {"V", "1,,3", kBad},
        {"S", "Dark", kUnsupported},
        {"L", "1,2", kUnsupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = [" + c.text + "]");
        // The value under test stands between two markers: I32 is set to 9 before it and Text to
        // "after" behind it. The first shows that earlier members are kept, the second whether the
        // reading went on.
        std::string xml = std::string("<t><AllKinds I32=\"9\"><") + c.member + ">" + c.text + "</" + c.member +
                          "><Text>after</Text></AllKinds></t>";
        // The attributes keep the same order, marker, value, marker, so the checks below hold for
        // this form too.
        if (std::string_view(c.text).empty())  // an empty element would set nothing
            xml = std::string("<t><AllKinds I32=\"9\" ") + c.member + "=\"" + c.text + "\" Text=\"after\"/></t>";
        test::LogCapture log;
        auto rows = XmlParser::Read<AllKinds>(xml, false, false, true);
        // Even a bad value leaves one row, the one in progress. The check is fatal because rows[0]
        // is used from here on.
        ASSERT_EQ(rows.size(), 1u);
        bool stopped = log.Count("XmlParserXml: Error encountered: ") == 1;
        if (c.expected == kBad) {
            EXPECT_TRUE(stopped);
            EXPECT_NE(rows[0].Text, "after");
            // For the I32 cases the marker is itself the member under test, so its value after the
            // error is left open.
            if (std::string_view(c.member) != "I32") {
                EXPECT_EQ(rows[0].I32, 9);
            }
        } else if (c.expected == kUnsupported) {
            EXPECT_FALSE(stopped);
            // The line is checked in two parts, leaving out the type's name between them.
            EXPECT_EQ(log.Count("XmlParser: Field of type ["), 1);
            EXPECT_EQ(log.Count("] not supported"), 1);
            // An unsupported member keeps its initial value, so it must look the same as in a
            // fresh AllKinds: 0 for S, a size of 0 for L.
            EXPECT_EQ(Show(rows[0], c.member), Show(AllKinds{}, c.member));
            EXPECT_EQ(rows[0].Text, "after");
        } else {
            EXPECT_FALSE(stopped);
            // In the Text cases the marker writes to the very member under test, so finding
            // "after" would say nothing about the value.
            if (std::string_view(c.member) != "Text") {
                EXPECT_EQ(rows[0].Text, "after");
            }
            AllKinds shown = rows[0];
            if (std::string_view(c.member) == "Text") {
                // Text was set twice; read it back from a row of its own.
                shown = XmlParser::Read<AllKinds>(std::string("<AllKinds><Text>") + c.text + "</Text></AllKinds>", false,
                                                  false, true)
                            .at(0);
            }
            EXPECT_EQ(Show(shown, c.member), c.expected);
        }
    }
}

// Name is registered twice, as a property with a setter and as a plain field, so one attribute
// reaches both. calls records what the setter was given, apart from what the field holds.
struct WithProperty {
    std::string Name;
    std::vector<std::string> calls;
    void SetName(const std::string& v) { calls.push_back("property:" + v); }
    // Empty, since it is here for its parameter type: the reader refuses a Vector3 property with
    // an error line, although it fills a Vector3 field.
    void SetPos(Vector3) {}

    static const RowMembers<WithProperty>& RecordMembers() {
        static const auto type = RowMembers<WithProperty>("WithProperty")
                                     .Property("Name", &WithProperty::SetName)
                                     .Field("Name", &WithProperty::Name)
                                     .Property("Pos", &WithProperty::SetPos);
        return type;
    }
};

TEST(XmlParserTest, PropertiesTakeTextUnchangedAndComeFirst) {
    test::LogCapture log;
    // The lower-case "name" matches both entries. The setter receives the backslash and the n as
    // two characters, while the field gets a line feed in their place. The unsupported Pos does
    // not cost the row.
    auto rows = XmlParser::Read<WithProperty>("<WithProperty name=\"a\\nb\" Pos=\"1,2,3\"/>", false, false, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].calls, std::vector<std::string>{"property:a\\nb"});
    EXPECT_EQ(rows[0].Name, "a\nb");
    EXPECT_EQ(log.CountExact("XmlParser: Property of type [hl::Vector3] not supported"), 1);
}

TEST(XmlParserTest, TraceLinesOnlyWhenAsked) {
    const char* xml = "<r><StoryRow StoryType=\"A\"><Title>t</Title></StoryRow></r>";
    {
        // The inner block ends this capture before the second one starts, so the two reads are
        // logged apart.
        test::LogCapture log;
        XmlParser::Read<StoryRow>(xml, false, false, true);
        EXPECT_TRUE(log.lines().empty());
    }
    test::LogCapture log;
    XmlParser::Read<StoryRow>(xml, false, true, true);
    std::vector<std::string> lines;
    // The levels are dropped; the texts and their order are what is compared.
    for (auto& [level, line] : log.lines()) lines.push_back(line);
    // Each start tag, attribute, text and end tag has a line of its own, in document order, with
    // "@" marking the attribute. The first line says "downloaded data" because the XML was passed
    // in as text, and the last one gives the number of rows.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "XmlParser: Starting XML file reading for type [StoryRow] from downloaded data",
                         "XmlParser: Parsing <r>",
                         "XmlParser: Parsing <StoryRow>",
                         "XmlParser: Parsing @ <StoryType>",
                         "XmlParser: Parsing <Title>",
                         "XmlParser: Parsing [t]",
                         "XmlParser: Parsing </Title>",
                         "XmlParser: Parsing </StoryRow>",
                         "XmlParser: Parsing </r>",
                         "XmlParser: Finished reading XML file. Objects returned: 1",
                     }));
}

// Shipped tables: a content folder of its own, with a file beside it that must stay unread.
class XmlParserResourceTest : public ::testing::Test {
protected:
    // Secret.xml lies beside the content folder, one level up, and holds a valid row, so a path
    // that got out would return that row instead of an empty list. The game is made last, when the
    // folder it is given is complete.
    void SetUp() override {
        content = dir.path() / "content";
        std::filesystem::create_directories(content / "Datas" / "EN");
        Write(content / "settings.json", "{}");
        Write(content / "Datas" / "EN" / "Table.xml", "<Table><StoryRow StoryType=\"A\"/><StoryRow StoryType=\"B\"/></Table>");
        Write(dir.path() / "Secret.xml", "<StoryRow StoryType=\"secret\"/>");
        game = std::make_unique<test::TestGame>(test::TestGameOptions{.contentDir = content});
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. It does not create folders, hence create_directories in SetUp.
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

    // Declared before game, so it is destroyed after it and the folder's owner outlives the game
    // that reads from it.
    test::TempDir dir;
    std::filesystem::path content;
    std::unique_ptr<test::TestGame> game;
};

TEST_F(XmlParserResourceTest, ReadsShippedTable) {
    test::LogCapture log;
    // Without the flags the argument is a path inside the content folder, given without the ".xml"
    // ending.
    EXPECT_EQ(Summary(XmlParser::Read<StoryRow>("Datas/EN/Table")), "A,0,,0;B,0,,0");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(XmlParserResourceTest, MissingOrRefusedPathsGiveAnEmptyListAndOneErrorLine) {
    const std::string outside = (dir.path() / "Secret").string();
    // One path names a table that does not exist and one is empty; the others aim outside the
    // content folder. "Datas/../../Secret" starts in a real folder and then climbs: the first ".."
    // returns to content, the second leaves it.
    const std::string paths[] = {
        "Datas/EN/Missing", "../Secret", "Datas/../../Secret", outside, outside + ".xml",
        "file:" + outside + ".xml", "http://127.0.0.1:1/Secret.xml", "",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        test::LogCapture log;
        auto rows = XmlParser::Read<StoryRow>(path);
        EXPECT_TRUE(rows.empty());
        // One line in all, and the next check finds it to be the error, so no warning comes with
        // it.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.Count("XmlParserXml: Error encountered: "), 1);
    }
}

}  // namespace
}  // namespace hl
