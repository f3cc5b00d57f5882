// Shipped text resources by path, and settings from a file with overrides.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Settings.h"
#include "engine/core/TextResources.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Writes small files into a temporary folder, reads them back through TextResources or Settings,
// and checks the values and the logged lines. Missing parent folders are made first, and binary
// mode keeps bytes such as a byte-order mark and "\n" as given. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before a loader opens it. LogCapture
// holds the messages, which lets tests count error lines.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void WriteFiles(const std::filesystem::path& root, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, text] : files) WriteFile(root / path, text);
}

TEST(TextResourcesTest, LoadsByPathWithoutExtension) {
    test::LogCapture log;
    test::TempDir dir;
    WriteFiles(dir.path(), {{"Datas/EN/Table.xml", "<rows/>"},
                            {"Localization.csv", "\xEF\xBB\xBFKEY,ENG\n"},
                            {"Plain", "no extension"}});
    TextResources res(dir.path());
    // Load gives an empty optional when nothing is found; value_or turns that into "?", so a miss
    // fails the comparison instead of throwing.
    EXPECT_EQ(res.Load("Datas/EN/Table").value_or("?"), "<rows/>");
    EXPECT_EQ(res.Load("Localization").value_or("?"), "KEY,ENG\n");  // the byte-order mark goes
    EXPECT_EQ(res.Load("Plain").value_or("?"), "no extension");
    EXPECT_FALSE(res.Load("Datas/EN/Missing"));
    EXPECT_FALSE(res.Load("Datas/EN"));  // a folder is no resource
}

TEST(TextResourcesTest, RefusesPathsOutsideTheContentWithoutFallingBack) {
    test::LogCapture log;
    test::TempDir dir;
    // Each refused path also names a file that exists, so a fall-back would find something.
    WriteFiles(dir.path(), {{"content/Inside.txt", "inside"},
                            {"Secret.txt", "secret"},
                            {"content/http/x.txt", "fallback"},
                            {"content/file/x.txt", "fallback"}});
    // The root is one level below the temporary folder, so Secret.txt exists just outside it.
    TextResources res(dir.path() / "content");
    // Climbing is judged over the whole path: "sub/../../Secret" goes into sub, back to content,
    // then out to the file beside it.
    const std::vector<std::string> refused = {
        (dir.path() / "Secret").string(),  // absolute
        "../Secret",
        "sub/../../Secret",
        "..",
        "file:x",
        "file://" + (dir.path() / "Secret").string(),
        "http://127.0.0.1/x",
        "http:x",
        "\\Secret",
        "",
    };
    for (const auto& path : refused) {
        log.Clear();
        EXPECT_FALSE(res.Load(path)) << path;
        EXPECT_EQ(log.CountExact("Refused resource path outside the content: " + path), 1) << path;
    }
    EXPECT_EQ(res.Load("Inside").value_or("?"), "inside");
    EXPECT_EQ(res.Load("a..b/Inside").has_value(), false);  // ".." inside a name is a plain name
    // The load above fails as an ordinary missing file, so no refusal may be logged for it.
    EXPECT_EQ(log.Count("Refused resource path outside the content: a..b"), 0);
}

TEST(SettingsTest, FileValuesReadAsTheirTypesAndOverridesWin) {
    test::LogCapture log;
    test::TempDir dir;
    WriteFile(dir.path() / "settings.json",
              R"({"host": "http://127.0.0.1:8080", "count": 3, "ratio": 0.5, "on": true, "off": false,
                  "nothing": null, "text3": "3x"})");
    Settings s;
    ASSERT_TRUE(s.LoadFile(dir.path() / "settings.json"));
    EXPECT_EQ(s.GetString("host"), "http://127.0.0.1:8080");
    EXPECT_EQ(s.GetInt("count"), 3);
    EXPECT_DOUBLE_EQ(s.GetDouble("ratio"), 0.5);
    EXPECT_DOUBLE_EQ(s.GetDouble("count"), 3.0);
    EXPECT_TRUE(s.GetBool("on"));
    // The fallback is true, so a false result must come from the file.
    EXPECT_FALSE(s.GetBool("off", true));
    // A JSON null counts as no value.
    EXPECT_FALSE(s.Has("nothing"));
    EXPECT_EQ(s.GetInt("text3", -1), -1);    // not a whole number: the fallback
    // 0.5 is not cut down to 0; a fraction gives the fallback.
    EXPECT_EQ(s.GetInt("ratio", -1), -1);
    EXPECT_TRUE(s.GetBool("host", true));    // not a boolean: the fallback
    EXPECT_EQ(s.GetString("missing", "fb"), "fb");
    // Set stores text that is converted on reading: "5" now replaces the file's 3.
    s.Set("count", "5");
    EXPECT_EQ(s.GetInt("count"), 5);
    for (const char* yes : {"TRUE", "1", "yes"}) {
        s.Set("flag", yes);
        EXPECT_TRUE(s.GetBool("flag")) << yes;
    }
}

TEST(SettingsTest, MissingOrMalformedFileFailsWithAnErrorLine) {
    test::LogCapture log;
    test::TempDir dir;
    Settings s;
    EXPECT_FALSE(s.LoadFile(dir.path() / "none.json"));
    EXPECT_EQ(log.Count("Settings file not found"), 1);
    WriteFile(dir.path() / "bad.json", "[1, 2");
    EXPECT_FALSE(s.LoadFile(dir.path() / "bad.json"));
    WriteFile(dir.path() / "list.json", "[1, 2]");
    EXPECT_FALSE(s.LoadFile(dir.path() / "list.json"));
    // Two files, one message: "[1, 2" does not parse, and "[1, 2]" parses but is a list.
    EXPECT_EQ(log.Count("Settings file is not a JSON object"), 2);
}

TEST(SettingsTest, ShippedSettingsFileIsValid) {
    test::LogCapture log;
    Settings s;
    // Reads the real settings file from the source tree, so a syntax slip there fails this test.
    EXPECT_TRUE(s.LoadFile(test::SourceContentDir() / "settings.json"));
}

}  // namespace
}  // namespace hl
