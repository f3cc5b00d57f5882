// Reading bundles: entries by name, pictures, the picture walk, damaged archives.
#include "engine/bundles/Bundle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/bundles/Checksum.h"
#include "tests/engine/bundles/BundleFixtures.h"
#include "tests/support/PeakMemory.h"

namespace hl::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The bundle's bytes as a file, whose pictures are checked as the cache checks a download:
// each through CheckPictureWhole; empty when all read whole, else why the first does not.
std::string CheckEveryPicture(const TempDir& dir, const std::string& bytes, const std::atomic<bool>* stop = nullptr) {
    const auto file = dir.path() / "bundle.zip";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    auto bundle = Bundle::OpenFile(file);
    if (!bundle) return "does not open";
    for (const std::string& name : bundle->PictureNames())
        if (std::string why = Bundle::CheckPictureWhole(file, name, stop); !why.empty()) return why;
    return {};
}

std::vector<BundleEntry> SampleEntries() {
    return {{"bg_school_day.png", PngOf(8, 4, 200, 10, 10)},
            {"voice.ogg", {1, 2, 3}},
            {"boy_1_face_smile.png", PngOf(3, 5, 10, 200, 10)}};
}

TEST(Bundle, FindsEntriesAndPicturesByExactName) {
    auto bundle = Bundle::OpenMemory(Bytes(BundleBytes(SampleEntries())));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->names(), (std::vector<std::string>{"bg_school_day.png", "voice.ogg", "boy_1_face_smile.png"}));

    auto pic = bundle->Picture("bg_school_day.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 8);
    EXPECT_EQ(pic->height, 4);
    EXPECT_EQ(pic->At(7, 3)[0], 200);
    EXPECT_EQ(bundle->Read("voice.ogg"), (std::vector<uint8_t>{1, 2, 3}));

    // Names are exact: no extension added, no case folded.
    EXPECT_FALSE(bundle->Picture("bg_school_day"));
    EXPECT_FALSE(bundle->Picture("BG_SCHOOL_DAY.png"));
    EXPECT_FALSE(bundle->Contains("missing.png"));
    EXPECT_FALSE(bundle->Read("missing.png"));
    EXPECT_FALSE(bundle->Picture("voice.ogg"));  // there, but not a picture
}

TEST(Bundle, WalksEveryDecodablePictureInArchiveOrder) {
    auto entries = SampleEntries();
    // A picture whose header is sound and whose data is cut short: the bundle opens (only
    // headers are checked then), the picture does not decode.
    std::vector<uint8_t> cut = PngOf(4, 4, 1, 2, 3);
    cut.resize(40);
    entries.push_back({"broken.png", cut});
    LogCapture log;
    auto bundle = Bundle::OpenMemory(Bytes(BundleBytes(entries)));
    ASSERT_TRUE(bundle);
    std::vector<std::pair<std::string, int>> seen;
    bundle->ForEachPicture([&](const std::string& name, const Image& img) { seen.emplace_back(name, img.width); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"bg_school_day.png", 8}, {"boy_1_face_smile.png", 3}}));
    EXPECT_TRUE(log.Contains("broken.png"));
}

TEST(Bundle, OpensFromFileAndReadsEmptyBundles) {
    TempDir dir;
    ASSERT_TRUE(WriteBundle(dir.path() / "a", SampleEntries()));
    ASSERT_TRUE(WriteBundle(dir.path() / "empty", {}));
    auto a = Bundle::OpenFile(dir.path() / "a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->Picture("boy_1_face_smile.png"));
    auto empty = Bundle::OpenFile(dir.path() / "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->names().empty());
}

TEST(Bundle, RefusesWhatIsNotAWholeArchive) {
    std::string good = BundleBytes(SampleEntries());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>503</html>"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"tail cut", good.substr(0, good.size() - 10)},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Bundle::OpenMemory(Bytes(c.bytes), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Bundle, RefusesSizesItsDataCannotHoldWithoutReservingThem) {
    std::vector<BundleEntry> crowd;
    for (int i = 0; i <= Bundle::kMaxEntries; ++i) crowd.push_back({"p" + std::to_string(i) + ".png", {}});
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a stored entry claiming 2 GiB", ArchiveClaiming(0, 0x7fffffff), "entry too large: a.png"},
        // The size that marks a zip64 entry: refused before the archive's sizes are looked at.
        {"a stored entry claiming 4 GiB less one", ArchiveClaiming(0, 0xffffffff), ""},
        {"a stored entry claiming more than its bytes", ArchiveClaiming(0, 1024 * 1024), "entry size not backed"},
        {"a deflated entry claiming 64 MiB of 20 bytes", ArchiveClaiming(8, 64 * 1024 * 1024), "entry size not backed"},
        {"an unknown compression", ArchiveClaiming(12, 20), "entry size not backed"},
        {"more entries than a bundle holds", BundleBytes(crowd), "too many entries"},
    };
    TempDir dir;
    for (auto& c : cases) {
        PeakMemory peak;
        std::string error;
        EXPECT_FALSE(Bundle::OpenMemory(Bytes(c.bytes), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        // A downloaded bundle is opened from its file.
        auto file = dir.path() / "claim.zip";
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_FALSE(Bundle::OpenFile(file, &error)) << c.what;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        EXPECT_LT(peak.RiseKiB(), PeakMemory::kFewMiB) << c.what;
    }
    // The claim that its data does hold opens and reads.
    auto fits = Bundle::OpenMemory(Bytes(ArchiveClaiming(0, 20, std::string(20, 'x'), "a.ogg")));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->Read("a.ogg"), Bytes(std::string(20, 'x')));
}

TEST(Bundle, RefusesAHugeDirectoryFromItsEndRecordBeforeReadingIt) {
    struct Case {
        const char* what;
        uint32_t count;
        bool zip64;
    } cases[] = {{"65535 entries", 0xffff, false}, {"300000 entries, zip64", 300000, true}};
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = ArchiveOfEmptyEntries(c.count, c.zip64);
        const auto file = dir.path() / "crowd.zip";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const std::string expected = "too many entries: " + std::to_string(c.count);
        PeakMemory peak;
        std::string error;
        EXPECT_FALSE(Bundle::OpenFile(file, &error)) << c.what;
        EXPECT_EQ(error, expected) << c.what;
        EXPECT_FALSE(Bundle::OpenMemory(std::move(bytes), &error)) << c.what;
        EXPECT_EQ(error, expected) << c.what;
        EXPECT_LT(peak.RiseKiB(), PeakMemory::kFewMiB) << c.what;
    }
    // A zip64 archive of a few entries opens as any other.
    std::string error;
    auto few = Bundle::OpenMemory(ArchiveOfEmptyEntries(3, true), &error);
    ASSERT_TRUE(few) << error;
    EXPECT_EQ(few->names(), (std::vector<std::string>{"e0000000", "e0000001", "e0000002"}));
}

TEST(Bundle, RefusesPicturesThatCannotBeReadWhenItOpens) {
    // Deflated, eight MiB of zeros are a download of a few KB.
    const std::vector<uint8_t> zeros(8 * 1024 * 1024, 0);
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a picture of zeros", DeflatedBundleBytes({{"bg.png", zeros}}), "picture is no PNG: bg.png"},
        {"a 2 x 2 picture eight MiB long", DeflatedBundleBytes({{"bg.png", PngHeaderThen(2, 2, zeros.size())}}),
         "picture is far longer than its pixels: bg.png"},
        {"a 4096 x 4096 picture of 40 bytes", BundleBytes({{"bg.png", PngHeaderThen(4096, 4096, 7)}}),
         "picture claims more than its data holds: bg.png"},
        {"a text under a picture's name", BundleBytes({{"bg.png", {'n', 'o'}}}), "picture is no PNG: bg.png"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Bundle::OpenMemory(Bytes(c.bytes), &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // Only pictures are looked into: a sound of zeros opens beside a sound picture.
    auto sound = Bundle::OpenMemory(Bytes(DeflatedBundleBytes({{"voice.ogg", zeros}, {"bg.png", PngOf(64, 64, 1, 2, 3)}})));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->Picture("bg.png"));
}

// A picture whose header is honest passes the test made when a bundle opens; read whole, one
// whose data or chunks fail is refused, and what the check takes also reads in a lookup (the
// check is the stricter: it passes no fault a lookup lets by with a warning). The inflated
// data's own check is an entry's CRC's to make. Read whole, a 4096 x 4096 picture costs a few
// pieces of its rows, not its 64 MiB of pixels.
TEST(Bundle, ChecksEveryPictureWholeWithoutKeepingItsPixels) {
    struct Case {
        const char* what;
        PngFault fault;
        bool taken;  // by the check
        bool reads;  // in a lookup
    } cases[] = {
        {"a sound picture", PngFault::None, true, true},
        {"its inflated data's check", PngFault::DataCheck, true, true},
        {"its data in three chunks", PngFault::SplitData, true, true},
        {"its rows interlaced", PngFault::Interlaced, true, true},
        {"a text after its data", PngFault::TextAfterData, true, true},
        {"its data chunk's CRC", PngFault::ChunkCrc, false, false},
        {"its end chunk left out", PngFault::NoEnd, false, false},
        {"a filter there is not", PngFault::BadFilter, false, false},
        {"a row short", PngFault::FewerRows, false, false},
        {"a row too many", PngFault::MoreRows, false, true},
        {"data after its stream's end", PngFault::DataAfterTheStream, false, true},
        {"a critical chunk after its data", PngFault::CriticalAfterData, false, true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::vector<uint8_t> picture = RgbaPng(513, 259, c.fault);
        EXPECT_EQ(Bundle::DecodePicture(picture).has_value(), c.reads) << c.what;
        const std::string why = CheckEveryPicture(dir, BundleBytes({{"a.png", PngOf(4, 4, 1, 2, 3)}, {"bg.png", picture}}));
        if (c.taken) EXPECT_EQ(why, "") << c.what;
        else EXPECT_EQ(why.rfind("picture does not read: bg.png (", 0), 0u) << c.what << ": " << why;
    }
    // Only where the bytes are guarded is the data's own check left out.
    EXPECT_FALSE(DecodePng(RgbaPng(64, 64, PngFault::DataCheck)));

    const std::string sound = DeflatedBundleBytes(
        {{"big.png", RgbaPng(kMaxPictureSide, kMaxPictureSide)}, {"rgb.png", PngOf(3, 5, 1, 2, 3)}, {"voice.ogg", {1, 2}}});
    {
        PeakMemory peak;
        EXPECT_EQ(CheckEveryPicture(dir, sound), "");
        EXPECT_LT(peak.RiseKiB(), PeakMemory::kFewMiB);
    }
    // The cache's going away stops a check under way.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(CheckEveryPicture(dir, sound, &stop), "stopped");
}

// A lookup of a picture that does not read fails at once the second time: the bundle's bytes
// do not change, and each read would inflate the whole entry again.
TEST(Bundle, APictureThatFailedToReadIsNotReadAgain) {
    std::string bytes = BundleBytes({{"a.png", PngOf(4, 4, 1, 2, 3)}});
    bytes[30 + 5 + 40] ^= 0x55;  // inside the stored picture: its entry's CRC fails
    auto bundle = Bundle::OpenMemory(Bytes(bytes));
    ASSERT_TRUE(bundle);
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bundle->Picture("a.png"));
    EXPECT_EQ(log.Count("Bundle entry is damaged: a.png"), 1);
    EXPECT_FALSE(bundle->Picture("missing.png"));
}

TEST(Bundle, ReadsALargeEntryWhole) {
    // Several read pieces long, not a multiple of a piece.
    std::vector<uint8_t> big(300 * 1024 + 7);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31);
    auto bundle = Bundle::OpenMemory(Bytes(BundleBytes({{"big.ogg", big}})));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Read("big.ogg"), big);
}

TEST(Bundle, DamagedEntryReadsAsMissing) {
    std::string bytes = BundleBytes({{"a.png", PngOf(4, 4, 1, 2, 3)}});
    // Flip a byte inside the stored picture, past its header: the directory is intact, the
    // entry CRC is not.
    bytes[30 + 5 + 40] ^= 0x55;
    LogCapture log;
    auto bundle = Bundle::OpenMemory(Bytes(bytes));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->Read("a.png"));
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST(Bundle, WriterIsDeterministic) {
    TempDir dir;
    ASSERT_TRUE(WriteBundle(dir.path() / "one", SampleEntries()));
    ASSERT_TRUE(WriteBundle(dir.path() / "two", SampleEntries()));
    EXPECT_EQ(ReadAll(dir.path() / "one"), ReadAll(dir.path() / "two"));
    std::string error;
    EXPECT_FALSE(WriteBundle(dir.path() / "dup", {{"a.png", {1}}, {"a.png", {2}}}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Checksum, MatchesTheKnownCheckValues) {
    std::string text = "123456789";
    EXPECT_EQ(Crc32(Bytes(text)), 0xCBF43926u);
    TempDir dir;
    std::ofstream(dir.path() / "f", std::ios::binary) << text;
    auto sum = Crc32OfFile(dir.path() / "f");
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->crc, 0xCBF43926u);
    EXPECT_EQ(sum->size, 9u);
    EXPECT_FALSE(Crc32OfFile(dir.path() / "nothing"));
    EXPECT_EQ(StableHash64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(StableHash64("a"), 0xaf63dc4c8601ec8cull);
}

}  // namespace
}  // namespace hl::test
