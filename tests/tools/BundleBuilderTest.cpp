// The bundle builder: the 43 bundles in order, listed CRCs, pictures at their sizes, the same
// bytes on every run, and faults in the picture list stopping the build.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/Checksum.h"
#include "engine/image/Image.h"
#include "tests/tools/BundleListFixtures.h"

namespace hl::test {
namespace {

// Runs the builder as a separate process and judges it by its exit code, its captured output and
// the files it leaves. Some tests read the finished bundles under kBuilt, others build from the
// real or small made-up lists into a temporary directory, and the repeat-run tests compare the two
// byte for byte. The lists are parsed here a second time, so the sizes expected of a picture come
// from the list text and not from the builder. Fault tables for both list formats go through one
// helper that differs only in the mode flag.
struct PictureRow {
    std::string bundle, name;
    int width, height;
};
// Takes only the first four words of a line; the kind and its options are left unread. Blank
// lines, pure comments and lines whose sizes are not numbers fail the extraction and are skipped
// without an error, so callers must check that the result isn't empty.
std::vector<PictureRow> ReadPictureList() {
    std::vector<PictureRow> out;
    std::istringstream in(ReadText(kPictureList));
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        PictureRow l;
        if (words >> l.bundle >> l.name >> l.width >> l.height) out.push_back(l);
    }
    return out;
}

// Runs the builder; its exit code, with its output in *output.
int RunBuilder(const fs::path& list, const fs::path& out, std::string* output = nullptr,
               const char* mode = "--pictures", const char* into = "--out") {
    // The log lies beside the output directory, not in it: "sheets" gets "sheets.log". The contact
    // sheet test lists its output directory and would otherwise find an extra file.
    fs::path log = out.parent_path() / (out.filename().string() + ".log");
    // Paths are quoted so that spaces survive the shell. 2>&1 has to follow the redirection to the
    // log, or error messages would miss the file.
    std::string cmd = "\"" + kBuilder.string() + "\" " + mode + " \"" + list.string() + "\" " + into + " \"" +
                      out.string() + "\" --texts \"" + (SourceContentDir() / "Localization.csv").string() + "\" > \"" +
                      log.string() + "\" 2>&1";
    // std::system gives a wait status, not the exit code, hence the WIFEXITED and WEXITSTATUS
    // steps below.
    int rc = std::system(cmd.c_str());
    if (output) *output = ReadText(log);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// text is a whole list file; message need only occur somewhere in the builder's output.
struct FaultCase {
    const char* text;
    const char* message;
};
// Each faulty list stops the builder with its message and writes no bundle list.
void ExpectFaults(std::span<const FaultCase> cases, const char* mode) {
    TempDir dir;
    int n = 0;
    for (const auto& c : cases) {
        fs::path list = dir.path() / ("list" + std::to_string(n) + ".txt");
        // The number rises only here, after the list name has used it, so the first case gets
        // list0.txt and out0. A separate output per case keeps files of one run from deciding the
        // check of another.
        fs::path out = dir.path() / ("out" + std::to_string(n++));
        // The temporary stream closes at the end of this statement, so the list is fully written
        // before the builder reads it.
        std::ofstream(list) << c.text;
        std::string output;
        EXPECT_EQ(RunBuilder(list, out, &output, mode), 1) << c.text;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(out / "AssetbundleData" / "BundleData.xml")) << c.text;
    }
}

TEST(BundleBuilder, ListsThe43BundlesInOrderWithTheirCrcs) {
    auto rows = ReadRows(ReadText(BuiltListFile()));
    auto names = ExpectedBundles();
    ASSERT_EQ(names.size(), 43u);
    // Must stop the test on a mismatch, since the loop indexes names by row number.
    ASSERT_EQ(rows.size(), names.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]["bundleName"], names[i]) << "row " << i;
        EXPECT_EQ(rows[i]["version"], "1") << names[i];
        // The CRC is computed afresh from the bundle file and compared with the list's decimal
        // text.
        auto sum = Crc32OfFile(BundleFile(kBuilt, names[i]));
        ASSERT_TRUE(sum) << names[i];
        EXPECT_EQ(rows[i]["crc"], std::to_string(sum->crc)) << names[i];
        EXPECT_NE(sum->crc, 0u) << names[i];  // 0 would switch the check off
    }
}

TEST(BundleBuilder, EveryListedPictureIsInItsBundleAtItsSize) {
    auto listed = ReadPictureList();
    ASSERT_FALSE(listed.empty());
    std::map<std::string, std::shared_ptr<Bundle>> open;
    std::map<std::string, size_t> perBundle;
    for (const auto& name : ExpectedBundles()) {
        std::string error;
        open[name] = Bundle::OpenFile(BundleFile(kBuilt, name), &error);
        ASSERT_TRUE(open[name]) << name << ": " << error;
    }
    for (const auto& l : listed) {
        // Checked before open[...] is used, because operator[] would insert a null bundle for an
        // unknown name and the next line would dereference it.
        ASSERT_TRUE(open.count(l.bundle)) << l.bundle;
        // The list gives names without an extension; inside the bundle they carry ".png".
        auto pic = open[l.bundle]->Picture(l.name + ".png");
        ASSERT_TRUE(pic) << l.bundle << "/" << l.name;
        EXPECT_EQ(pic->width, l.width) << l.name;
        EXPECT_EQ(pic->height, l.height) << l.name;
        bool drawn = false;  // something solid, not a clear picture
        // Starts at byte 3 and steps by 4 to visit only the alpha bytes of the RGBA pixels; one
        // fully opaque pixel is enough and ends the scan.
        for (size_t i = 3; i < pic->rgba.size() && !drawn; i += 4) drawn = pic->rgba[i] == 255;
        EXPECT_TRUE(drawn) << l.name;
        ++perBundle[l.bundle];
    }
    // Catches the opposite error, a picture in a bundle that the list doesn't mention. For a
    // bundle with no listed picture perBundle[name] creates a 0, so that bundle must be empty.
    for (auto& [name, bundle] : open) EXPECT_EQ(bundle->names().size(), perBundle[name]) << name;
}

TEST(BundleBuilder, SameListGivesTheSameBytesAndTheShippedListIsCurrent) {
    TempDir dir;
    // Two fresh runs are each compared with the existing build, so a difference between runs shows
    // up as well as an outdated build.
    ASSERT_EQ(RunBuilder(kPictureList, dir.path() / "a"), 0);
    ASSERT_EQ(RunBuilder(kPictureList, dir.path() / "b"), 0);
    for (const auto& name : ExpectedBundles()) {
        std::string built = ReadText(BundleFile(kBuilt, name));
        EXPECT_EQ(ReadText(BundleFile(dir.path() / "a", name)), built) << name;
        EXPECT_EQ(ReadText(BundleFile(dir.path() / "b", name)), built) << name;
    }
    std::string list = ReadText(BuiltListFile());
    EXPECT_EQ(ReadText(dir.path() / "a" / "AssetbundleData" / "BundleData.xml"), list);
    EXPECT_EQ(ReadText(SourceContentDir() / "AssetbundleData" / "BundleData.xml"), list)
        << "the shipped bundle list is stale: build the target bundle_list_update";
}

TEST(BundleBuilder, FaultsInThePictureListStopTheBuild) {
    const FaultCase cases[] = {
        {"bg a 10 10 box\nbackground b 10 10 box\n", "line 2: unknown bundle \"background\""},
        {"bg a 10 10\n", "line 1: expected: bundle picture width height kind"},
        {"bg a 0 10 box\n", "line 1: bad size"},
        {"bg a 10 5000 box\n", "line 1: bad size"},
        {"bg a 10 10 box\n# note\nbg a 20 20 box\n", "line 3: \"a\" is listed twice in bg"},
        {"bg ../a 10 10 box\n", "line 1: bad picture name"},
        {"bg a 10 10 circle\n", "line 1: unknown kind \"circle\""},
        {"bg a 10 10 text \"open\n", "line 1: unclosed quote"},
        {"bg a 10 10 text \"one\" \"two\"\n", "line 1: two texts for one picture"},
        {"bg a 10 10 box colour\n", "line 1: expected key=value"},
        {"bg a 10 10 text\n", "a: a text picture needs its text"},
        {"bg a_en 10 10 text @NO_SUCH_KEY\n", "line 1: no ENG text for the key \"NO_SUCH_KEY\""},
        {"bg a 60 20 text \"far too many words for so small a picture\"\n", "a: the text does not fit"},
    };
    ExpectFaults(cases, "--pictures");
}

// Names must be unique only within a bundle, and a list that fills two bundles still yields 43
// rows, with the unused ones, such as bg, written as valid empty bundles.
TEST(BundleBuilder, SamePictureInTwoBundlesAndEmptyBundlesAreFine) {
    TempDir dir;
    fs::path list = dir.path() / "list.txt";
    std::ofstream(list) << "girl_face g1_face_1 20 20 face\nhighschool_girl g1_face_1 20 20 face\n";
    ASSERT_EQ(RunBuilder(list, dir.path() / "out"), 0);
    auto rows = ReadRows(ReadText(dir.path() / "out" / "AssetbundleData" / "BundleData.xml"));
    ASSERT_EQ(rows.size(), 43u);
    auto bg = Bundle::OpenFile(BundleFile(dir.path() / "out", "bg"));
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->names().empty());
    auto a = Bundle::OpenFile(BundleFile(dir.path() / "out", "girl_face"));
    auto b = Bundle::OpenFile(BundleFile(dir.path() / "out", "highschool_girl"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Read("g1_face_1.png"), b->Read("g1_face_1.png"));
}

TEST(ContentPictures, ShippedPicturesAreTheDrawnOnesAtTheirListedSizes) {
    std::istringstream in(ReadText(SourceContentDir() / "Art" / "textures.txt"));
    TempDir dir;
    ASSERT_EQ(RunBuilder(SourceContentDir() / "Art" / "textures.txt", dir.path() / "t", nullptr, "--textures"), 0);
    // The second run exists only to be compared with the first, which separates output that varies
    // between runs from shipped pictures that are out of date.
    ASSERT_EQ(RunBuilder(SourceContentDir() / "Art" / "textures.txt", dir.path() / "u", nullptr, "--textures"), 0);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string path;
        int width = 0, height = 0;
        if (!(words >> path >> width >> height)) continue;
        ++count;
        std::string shipped = ReadText(SourceContentDir() / (path + ".png"));
        // Does not stop the test, so one run can name several stale pictures.
        EXPECT_EQ(shipped, ReadText(dir.path() / "t" / (path + ".png")))
            << path << " is stale or missing: build the target content_textures_update";
        EXPECT_EQ(ReadText(dir.path() / "u" / (path + ".png")), ReadText(dir.path() / "t" / (path + ".png"))) << path;
        // The span only views the bytes of shipped, which must stay alive and unchanged during
        // decoding.
        auto img = DecodePng(std::span(reinterpret_cast<const uint8_t*>(shipped.data()), shipped.size()));
        ASSERT_TRUE(img) << path;
        EXPECT_EQ(img->width, width) << path;
        EXPECT_EQ(img->height, height) << path;
    }
    // Without this a list with no usable line would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
}

TEST(ContentPictures, FaultsInTheTextureListStopTheBuild) {
    // A texture is named by a relative path: a leading or trailing slash or a ".." part is
    // refused. There is no bundle column, so a path may appear only once in the whole list.
    const FaultCase cases[] = {
        {"Texture/a 10 10\n", "line 1: expected: path width height kind"},
        {"Texture/../a 10 10 box\n", "line 1: bad picture name"},
        {"/a 10 10 box\n", "line 1: bad picture name"},
        {"Texture/a/ 10 10 box\n", "line 1: bad picture name"},
        {"Texture/a 10 10 box\nTexture/a 10 10 box\n", "line 2: \"Texture/a\" is listed twice"},
    };
    ExpectFaults(cases, "--textures");
}

TEST(BundleBuilder, AMissingFontStopsTheBuildNamingTheFileAndItsPackage) {
    TempDir dir;
    fs::path out = dir.path() / "out";
    // Builds its own command because RunBuilder has no way to pass --fonts. The nofonts directory
    // is never created, so the font lookup must fail.
    std::string cmd = "\"" + kBuilder.string() + "\" --pictures \"" + kPictureList.string() + "\" --out \"" +
                      out.string() + "\" --fonts \"" + (dir.path() / "nofonts").string() + "\" > \"" +
                      (dir.path() / "log").string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(ReadText(dir.path() / "log").find("font missing: " + (dir.path() / "nofonts" / "dejavu" / "DejaVuSans.ttf").string() +
                                                " (install the Debian package fonts-dejavu-core)"),
              std::string::npos)
        << ReadText(dir.path() / "log");
    EXPECT_FALSE(fs::exists(out / "AssetbundleData" / "BundleData.xml"));
}

TEST(BundleBuilder, ContactSheetsHaveOnePictureFileABundle) {
    TempDir dir;
    fs::path list = dir.path() / "list.txt";
    std::ofstream(list) << "bg a 720 1280 background scene=park\nbg b 720 1280 background scene=room\n"
                           "npc c 100 100 face who=npc1\n";
    // --sheets takes the place of --out, so the same list produces overview pictures. The two bg
    // entries share one file, and bundles without pictures get none, unlike in a normal build.
    ASSERT_EQ(RunBuilder(list, dir.path() / "sheets", nullptr, "--pictures", "--sheets"), 0);
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(dir.path() / "sheets")) files.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"bg.png", "npc.png"}));
    auto sheet = ReadPng(dir.path() / "sheets" / "bg.png");
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->width, 480);
}

}  // namespace
}  // namespace hl::test
