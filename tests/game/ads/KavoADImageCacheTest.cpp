// The house-ad picture cache against the local web services: file names, a download kept once,
// failures that leave nothing behind, and pictures read back (PNG, JPEG, placeholder).
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <jpeglib.h>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/core/Workers.h"
#include "engine/image/Image.h"
#include "engine/net/HttpClient.h"
#include "game/ads/KavoADImageCache.h"
#include "engine/ui/Texture.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/HeldWorker.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"
#include "tests/support/ThreadTime.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

class StepOwner : public ComponentT<StepOwner> {};

class AdImageCache : public ::testing::Test {
protected:
    void SetUp() override {
        // An answer announced as 4 GiB, longer than any picture.
        server.AddGet("huge", "/test/huge.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size_t{4} << 30, "image/png", [](size_t, size_t, httplib::DataSink& sink) {
                return sink.write(std::string(16 * 1024, 'h').data(), 16 * 1024);
            });
        });
        server.AddGet("broken", "/test/images/broken.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\xff\xd8\xff\xe0 not a picture"), "image/jpeg");
        });
        ASSERT_TRUE(server.Start());
        test::TestGameOptions o;
        o.settings = server.ServiceSettings();
        game = std::make_unique<test::TestGame>(o);
        InstallHttpClient(game->engine());
        owner = game->engine().CreateObject("Owner")->AddComponent<StepOwner>();
    }
    std::string Url(const std::string& file) const { return server.baseUrl() + "/kavoAd/images/" + file; }
    // Runs one download to its end.
    [[nodiscard]] bool Download(const std::string& url, const std::string& fileName) {
        return test::PassedSteps([&] {
            auto handle = owner->StartStep(KavoADImageCache::Download(url, fileName));
            ASSERT_TRUE(test::RunPaced(*game, [&] { return !handle.IsRunning(); })) << url;
        });
    }
    size_t ImageRequests() const { return server.Requests(LocalServer::kAdImages).size(); }

    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir()}};
    std::unique_ptr<test::TestGame> game;
    StepOwner* owner = nullptr;
};

TEST(AdImageCacheNames, OnlyPlainLastPartsAreFileNames) {
    const std::string longName(KavoADImageCache::kMaxFileName + 1, 'a');
    struct Case {
        std::string url, name;
    } cases[] = {
        {"http://h/kavoAd/icons/app7.png", "app7.png"},
        {"http://h/a/b/promo.v2.gif?v=3", "promo.v2.gif"},
        {"http://h/a/b/icon.png#top", "icon.png"},
        {"http://h/a/b/Icon_7-b.PNG", "Icon_7-b.PNG"},
        {"http://h/a/b/..", ""},
        {"http://h/a/b/.", ""},
        {"http://h/a/b/", ""},
        {"http://h/a/b/%2e%2e", ""},
        {"http://h/a/b/my icon.png", ""},
        {"http://h/a/b/back\\slash.png", ""},
        {"http://h/a/b/" + longName, ""},
        {"http://h/a/b/" + longName.substr(1), longName.substr(1)},
    };
    for (const auto& c : cases) EXPECT_EQ(KavoADImageCache::FileNameOf(c.url), c.name) << c.url;
}

TEST(AdImageCacheNames, TypeIsTheTextAfterTheLastDot) {
    EXPECT_EQ(KavoADImageCache::TypeOf("promo.v2.gif"), "gif");
    EXPECT_EQ(KavoADImageCache::TypeOf("banner.GIF"), "gif");
    EXPECT_EQ(KavoADImageCache::TypeOf("banner.png"), "png");
    EXPECT_EQ(KavoADImageCache::TypeOf("banner"), "");
}

TEST(AdImageCacheNames, OnlyAddressesOfMoreThanFourPartsAreFetched) {
    EXPECT_FALSE(KavoADImageCache::IsFullAddress("a/b.png"));
    EXPECT_FALSE(KavoADImageCache::IsFullAddress("http://host/b.png"));
    EXPECT_TRUE(KavoADImageCache::IsFullAddress("http://host/img/b.png"));
}

TEST_F(AdImageCache, DownloadsOnceAndReadsThePictureBack) {
    ASSERT_TRUE(Download(Url("starlit_bakery_icon.png"), "starlit_bakery_icon.png"));
    EXPECT_EQ(ImageRequests(), 1u);
    ASSERT_TRUE(fs::is_regular_file(KavoADImageCache::Folder() / "starlit_bakery_icon.png"));
    EXPECT_FALSE(fs::exists(KavoADImageCache::Folder() / "starlit_bakery_icon.png.part"));
    PicturePtr pic = KavoADImageCache::GetTexture("starlit_bakery_icon.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 120);
    EXPECT_NE(pic, KavoADImageCache::Placeholder());
    // Already cached: no second request.
    ASSERT_TRUE(Download(Url("starlit_bakery_icon.png"), "starlit_bakery_icon.png"));
    EXPECT_EQ(ImageRequests(), 1u);
}

TEST_F(AdImageCache, A404LeavesNoFileAndIsAskedAgain) {
    ASSERT_TRUE(Download(Url("nobody.png"), "nobody.png"));
    ASSERT_TRUE(Download(Url("nobody.png"), "nobody.png"));
    EXPECT_EQ(ImageRequests(), 2u);
    EXPECT_FALSE(KavoADImageCache::IsCached("nobody.png"));
    EXPECT_EQ(KavoADImageCache::GetTexture("nobody.png"), KavoADImageCache::Placeholder());
}

TEST_F(AdImageCache, AnOddNameIsNeverFetchedOrWritten) {
    ASSERT_TRUE(Download(Url("x.png"), "../x.png"));
    ASSERT_TRUE(Download(Url("x.png"), ""));
    EXPECT_EQ(ImageRequests(), 0u);
    EXPECT_EQ(KavoADImageCache::GetTexture("../x.png"), KavoADImageCache::Placeholder());
}

// Each way the picture route can fail: nothing that does not decode stays in the cache.
TEST_F(AdImageCache, FailingRoutesLeaveNoUsableFile) {
    struct Case {
        const char* mode;
        bool kept;
    } cases[] = {{"down", false}, {"500", false}, {"garbage", false}, {"slow:300", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::error_code ec;
        fs::remove_all(KavoADImageCache::Folder(), ec);
        ASSERT_TRUE(server.SetFailure(LocalServer::kAdImages, *ParseRouteFailure(c.mode)));
        ASSERT_TRUE(Download(Url("paper_kites_icon.png"), "paper_kites_icon.png"));
        PicturePtr pic = KavoADImageCache::GetTexture("paper_kites_icon.png");
        EXPECT_EQ(pic != KavoADImageCache::Placeholder(), c.kept);
        // A garbage answer was written, did not decode, and is gone for the next try.
        EXPECT_EQ(KavoADImageCache::IsCached("paper_kites_icon.png"), c.kept);
        EXPECT_FALSE(fs::exists(KavoADImageCache::Folder() / "paper_kites_icon.png.part"));
    }
}

TEST_F(AdImageCache, AnUnfinishedPartFileIsNotACachedPicture) {
    fs::create_directories(KavoADImageCache::Folder());
    std::ofstream(KavoADImageCache::Folder() / "paper_kites_icon.png.part") << "half";
    EXPECT_FALSE(KavoADImageCache::IsCached("paper_kites_icon.png"));
    ASSERT_TRUE(Download(Url("paper_kites_icon.png"), "paper_kites_icon.png"));
    EXPECT_EQ(KavoADImageCache::GetTexture("paper_kites_icon.png")->width(), 120);
}

// A link planted at the picture's temporary name, to a file outside the data folder: the
// download replaces the link and leaves that file as it was.
TEST_F(AdImageCache, ALinkAtThePartNameIsReplacedNotWrittenThrough) {
    test::TempDir outside;
    const fs::path victim = outside.path() / "holiday.png";
    std::ofstream(victim, std::ios::binary) << "the player's own picture";
    fs::create_directories(KavoADImageCache::Folder());
    fs::create_symlink(victim, KavoADImageCache::Folder() / "paper_kites_icon.png.part");

    ASSERT_TRUE(Download(Url("paper_kites_icon.png"), "paper_kites_icon.png"));
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own picture");
    EXPECT_FALSE(fs::exists(fs::symlink_status(KavoADImageCache::Folder() / "paper_kites_icon.png.part")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(KavoADImageCache::Folder() / "paper_kites_icon.png")));
    EXPECT_EQ(KavoADImageCache::GetTexture("paper_kites_icon.png")->width(), 120);
}

// The mark of a picture found unreadable is made anew too: a link there empties nothing.
TEST_F(AdImageCache, ALinkAtTheUnreadableMarkIsReplacedNotWrittenThrough) {
    test::TempDir outside;
    const fs::path victim = outside.path() / "notes.txt";
    std::ofstream(victim, std::ios::binary) << "the player's own notes";
    fs::create_directories(KavoADImageCache::Folder() / "unreadable");
    fs::create_symlink(victim, KavoADImageCache::Folder() / "unreadable" / "paper_kites_icon.png");

    KavoADImageCache::Forget("paper_kites_icon.png");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own notes");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(KavoADImageCache::Folder() / "unreadable" / "paper_kites_icon.png")));
    EXPECT_TRUE(KavoADImageCache::IsUnreadable("paper_kites_icon.png"));
}

// A JPEG of w x h in one colour, made with the same library the game decodes with.
std::vector<uint8_t> MakeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b,
                              const std::function<void(jpeg_compress_struct&)>& tune = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (tune) tune(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[static_cast<size_t>(x) * 3] = r;
        row[static_cast<size_t>(x) * 3 + 1] = g;
        row[static_cast<size_t>(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

TEST_F(AdImageCache, JpegPicturesDecodeAndCutOnesGiveThePlaceholder) {
    auto jpeg = MakeJpeg(40, 24, 200, 40, 90);
    fs::create_directories(KavoADImageCache::Folder());
    auto write = [](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(KavoADImageCache::Folder() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("photo.jpg", jpeg);
    PicturePtr pic = KavoADImageCache::GetTexture("photo.jpg");
    ASSERT_EQ(pic->width(), 40);
    ASSERT_EQ(pic->height(), 24);
    const uint8_t* p = pic->image().At(20, 12);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 90, 6);
    EXPECT_EQ(p[3], 255);
    for (size_t cut : {size_t{30}, jpeg.size() / 2}) {
        write("cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(KavoADImageCache::GetTexture("cut.jpg"), KavoADImageCache::Placeholder()) << cut;
        EXPECT_FALSE(KavoADImageCache::IsCached("cut.jpg")) << cut;
    }
}

// The JPEG's frame header made to claim w x h.
std::vector<uint8_t> ClaimingJpeg(uint16_t w, uint16_t h) {
    auto bytes = MakeJpeg(16, 16, 10, 20, 30);
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {  // baseline frame: length, precision, height, width
            bytes[i + 5] = static_cast<uint8_t>(h >> 8), bytes[i + 6] = static_cast<uint8_t>(h);
            bytes[i + 7] = static_cast<uint8_t>(w >> 8), bytes[i + 8] = static_cast<uint8_t>(w);
            break;
        }
    return bytes;
}

TEST_F(AdImageCache, PicturesClaimingMoreThanTheyHoldAreRefusedWithoutReservingIt) {
    for (auto [w, h] : {std::pair<uint16_t, uint16_t>{65500, 65500}, {4096, 4096}, {4097, 1}}) {
        test::PeakMemory peak;
        EXPECT_FALSE(DecodeAdPicture(ClaimingJpeg(w, h))) << w << "x" << h;
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB) << w << "x" << h;
    }
    ASSERT_TRUE(DecodeAdPicture(ClaimingJpeg(16, 16)));

    // A cached file longer than any ad picture is not read, and is dropped.
    fs::create_directories(KavoADImageCache::Folder());
    const auto big = KavoADImageCache::Folder() / "big.png";
    std::ofstream(big, std::ios::binary).put('x');
    fs::resize_file(big, static_cast<uintmax_t>(KavoADImageCache::kMaxPictureBytes) + 1);
    test::PeakMemory peak;
    EXPECT_EQ(KavoADImageCache::GetTexture("big.png"), KavoADImageCache::Placeholder());
    EXPECT_FALSE(fs::exists(big));
    EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
}

TEST_F(AdImageCache, ADownloadAnnouncedLongerThanAnyPictureIsNotKept) {
    test::PeakMemory peak;
    ASSERT_TRUE(Download(server.baseUrl() + "/test/huge.png", "huge.png"));
    EXPECT_FALSE(KavoADImageCache::IsCached("huge.png"));
    EXPECT_FALSE(fs::exists(KavoADImageCache::Folder() / "huge.png.part"));
    EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB);
}

// The JPEG with its last scan (up to the end marker) written `times` more.
std::vector<uint8_t> RepeatLastScan(std::vector<uint8_t> jpeg, int times) {
    size_t sos = jpeg.size() - 2;
    while (sos > 0 && !(jpeg[sos] == 0xff && jpeg[sos + 1] == 0xda)) --sos;
    const std::vector<uint8_t> scan(jpeg.begin() + static_cast<std::ptrdiff_t>(sos), jpeg.end() - 2);
    jpeg.resize(jpeg.size() - 2);
    for (int i = 0; i < times; ++i) jpeg.insert(jpeg.end(), scan.begin(), scan.end());
    jpeg.push_back(0xff);
    jpeg.push_back(0xd9);
    return jpeg;
}

// Each scan of a progressive JPEG is a pass over the whole picture, and a small file can
// repeat one for minutes of work: the decoder gives up at a bogus progression, and past
// more scans than any picture needs even when each is sound.
TEST(AdPictureWork, JpegsOfEndlessScansAreRefusedWithinASecond) {
    const auto progressive = [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); };
    // Sound, but one scan for each coefficient of each colour: 1 + 3 x 63.
    std::vector<jpeg_scan_info> perCoefficient(1);
    perCoefficient[0] = {3, {0, 1, 2, 0}, 0, 0, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k) perCoefficient.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
    const auto scanPerCoefficient = [&](jpeg_compress_struct& info) {
        info.scan_info = perCoefficient.data();
        info.num_scans = static_cast<int>(perCoefficient.size());
    };
    const auto plain = MakeJpeg(1024, 1024, 200, 40, 90, progressive);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool decodes;
    } cases[] = {
        {"a plain progression", plain, true},
        {"its last scan repeated", RepeatLastScan(plain, 4000), false},
        {"a sound scan per coefficient", MakeJpeg(64, 64, 200, 40, 90, scanPerCoefficient), false},
    };
    ASSERT_LT(cases[1].bytes.size(), size_t{1} << 20);
    for (const auto& c : cases) {
        const double start = test::ThreadCpuSeconds();
        EXPECT_EQ(DecodeAdPicture(c.bytes).has_value(), c.decodes) << c.name;
        EXPECT_LT(test::ThreadCpuSeconds() - start, 1.0) << c.name;
    }
}

TEST_F(AdImageCache, APictureThatDoesNotDecodeIsNotFetchedAgain) {
    const std::string url = server.baseUrl() + "/test/images/broken.jpg";
    ASSERT_TRUE(Download(url, "broken.jpg"));
    ASSERT_TRUE(KavoADImageCache::IsCached("broken.jpg"));
    EXPECT_EQ(KavoADImageCache::GetTexture("broken.jpg"), KavoADImageCache::Placeholder());
    EXPECT_FALSE(KavoADImageCache::IsCached("broken.jpg"));
    EXPECT_TRUE(KavoADImageCache::IsUnreadable("broken.jpg"));
    // Asked for again (the next ad, the next start): the mark on disk keeps it from the network.
    ASSERT_TRUE(Download(url, "broken.jpg"));
    EXPECT_EQ(server.Requests("broken").size(), 1u);
    EXPECT_FALSE(KavoADImageCache::IsUnreadable("photo.jpg"));
}

TEST_F(AdImageCache, ShownPicturesDecodeBesideTheFrameAndALaterPictureWins) {
    fs::create_directories(KavoADImageCache::Folder());
    const auto jpeg = MakeJpeg(40, 24, 200, 40, 90);
    std::ofstream(KavoADImageCache::Folder() / "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    auto* picture = game->engine().CreateObject("Picture")->AddComponent<Texture>();
    auto shown = owner->StartStep(KavoADImageCache::ShowTexture(picture, "photo.jpg"));
    // Started, the step only put up a waiting picture: the file decodes on a worker.
    ASSERT_TRUE(picture->picture());
    EXPECT_EQ(picture->picture()->width(), 2);
    EXPECT_NE(picture->picture(), KavoADImageCache::Placeholder());
    ASSERT_TRUE(game->AwaitOutside("the picture decoded", [&] { return !shown.IsRunning(); }));
    EXPECT_EQ(picture->picture()->width(), 40);

    // A picture set while one decodes stays; a missing file shows the placeholder.
    auto late = owner->StartStep(KavoADImageCache::ShowTexture(picture, "photo.jpg"));
    const PicturePtr other = Picture::Make(Image(3, 3));
    picture->SetPicture(other);
    ASSERT_TRUE(game->AwaitOutside("the picture decoded", [&] { return !late.IsRunning(); }));
    EXPECT_EQ(picture->picture(), other);
    owner->StartStep(KavoADImageCache::ShowTexture(picture, "nobody.jpg"));
    EXPECT_EQ(picture->picture(), KavoADImageCache::Placeholder());
}

void WriteCached(const char* name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(KavoADImageCache::Folder());
    std::ofstream(KavoADImageCache::Folder() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every icon of a list asks at once for a large honest picture (4096 x 4096, 64 MiB of
// pixels): each decodes one at a time, straight to the size it is drawn, so none is held whole.
TEST_F(AdImageCache, LargeHonestPicturesDecodeOneAtATimeAtTheirDrawnSize) {
    WriteCached("big.jpg", MakeJpeg(4096, 4096, 200, 40, 90));
    {
        Image pattern(4096, 4096);
        for (int y = 0; y < pattern.height; ++y)
            for (int x = 0; x < pattern.width; ++x) {
                uint8_t* p = pattern.At(x, y);
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 90, p[3] = 255;
            }
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pattern, png));
        WriteCached("big.png", png);
    }
    struct Case {
        std::string file;
        Vec2 drawn;
        int keptWidth, keptHeight;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "icon" + std::to_string(i) + (i % 2 ? ".png" : ".jpg");
        fs::copy_file(KavoADImageCache::Folder() / (i % 2 ? "big.png" : "big.jpg"), KavoADImageCache::Folder() / name);
        cases.push_back({name, {80, 80}, 80, 80});
    }
    cases.push_back({"big.jpg", {620, 1102}, 620, 620});
    cases.push_back({"big.png", {720, 172}, 172, 172});

    test::PeakMemory peak;
    std::vector<Texture*> pictures;
    std::vector<StepHandle> shown;
    for (const auto& c : cases) {
        auto* picture = game->engine().CreateObject(c.file)->AddComponent<Texture>();
        picture->SetSize(c.drawn.x, c.drawn.y);
        pictures.push_back(picture);
        shown.push_back(owner->StartStep(KavoADImageCache::ShowTexture(picture, c.file)));
    }
    ASSERT_TRUE(game->AwaitOutside("every picture decoded", [&] {
        return std::none_of(shown.begin(), shown.end(), [](const StepHandle& h) { return h.IsRunning(); });
    }));
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps every file read and row freed in its quarantine: only the plain build
    // sees the peak. One whole picture would be 64 MiB; without the queue, every one at once.
    EXPECT_LT(peak.RiseKiB(), 32 * 1024);
#endif
    for (size_t i = 0; i < cases.size(); ++i) {
        const PicturePtr pic = pictures[i]->picture();
        ASSERT_NE(pic, KavoADImageCache::Placeholder()) << cases[i].file;
        EXPECT_EQ(pic->width(), cases[i].keptWidth) << cases[i].file;
        EXPECT_EQ(pic->height(), cases[i].keptHeight) << cases[i].file;
    }
    const uint8_t* p = pictures[12]->picture()->image().At(310, 310);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 90, 6);
}

// Pictures on show at once share one budget: past it the next is kept smaller, and once too
// little is left it shows the placeholder.
TEST_F(AdImageCache, PicturesOnShowShareOneBudget) {
    WriteCached("photo.jpg", MakeJpeg(2048, 2048, 200, 40, 90));
    std::vector<Texture*> pictures;
    for (int i = 0; i < 10; ++i) {
        auto* picture = game->engine().CreateObject("Picture")->AddComponent<Texture>();
        picture->SetSize(1280, 1280);
        pictures.push_back(picture);
        auto step = owner->StartStep(KavoADImageCache::ShowTexture(picture, "photo.jpg"));
        ASSERT_TRUE(game->AwaitOutside("the picture decoded", [&] { return !step.IsRunning(); }));
    }
    size_t bytes = 0;
    for (auto* picture : pictures)
        if (picture->picture() != KavoADImageCache::Placeholder()) bytes += picture->picture()->pixelBytes();
    EXPECT_LE(bytes, KavoADImageCache::kDecodedBudget);
    EXPECT_EQ(pictures.front()->picture()->width(), 1280);
    EXPECT_LT(pictures[5]->picture()->width(), 1280);
    EXPECT_EQ(pictures.back()->picture(), KavoADImageCache::Placeholder());
    // Once the pictures go, their room is free again.
    for (auto* picture : pictures) picture->SetPicture(nullptr);
    game->RunFrames(2);  // the last frame drawn lets them go
    auto step = owner->StartStep(KavoADImageCache::ShowTexture(pictures.back(), "photo.jpg"));
    ASSERT_TRUE(game->AwaitOutside("the picture decoded", [&] { return !step.IsRunning(); }));
    EXPECT_EQ(pictures.back()->picture()->width(), 1280);
}

// The ad pictures' work belongs to their engine: its end drops the decodes still queued, so
// none decodes into the next test.
TEST_F(AdImageCache, TheEnginesEndDropsThePicturesStillToDecode) {
    WriteCached("photo.jpg", MakeJpeg(2048, 2048, 200, 40, 90));
    // The one worker held, so that the end comes while every picture waits, however long the
    // machine keeps this thread from reaching it.
    Workers& one = InstallWorkers(game->engine(), 1);
    test::HeldWorker held(one, WorkOrder::Shown);
    ASSERT_TRUE(held.AwaitStarted(*game));
    for (int i = 0; i < 6; ++i) {
        auto* picture = game->engine().CreateObject("Waiting")->AddComponent<Texture>();
        picture->SetSize(160, 160);
        owner->StartStep(KavoADImageCache::ShowTexture(picture, "photo.jpg"));
    }
    std::shared_ptr<Workers> workers = game->engine().GetServiceShared<Workers>();
    ASSERT_TRUE(workers);
    game.reset();
    EXPECT_EQ(workers->threads(), 0u);
    EXPECT_EQ(workers->jobsDropped(), 6u);
    EXPECT_EQ(workers->jobsRun(), 1u);  // the hold, told to stop
}

// Each engine's pictures have a budget of their own: pictures of the last one still held take
// no room from the next.
TEST_F(AdImageCache, TheNextEnginesBudgetIsWhole) {
    auto show = [&] {
        WriteCached("photo.jpg", MakeJpeg(2048, 2048, 200, 40, 90));
        auto* picture = game->engine().CreateObject("Picture")->AddComponent<Texture>();
        picture->SetSize(1280, 1280);
        auto step = owner->StartStep(KavoADImageCache::ShowTexture(picture, "photo.jpg"));
        EXPECT_TRUE(game->AwaitOutside("the picture decoded", [&] { return !step.IsRunning(); }));
        return picture->picture();
    };
    std::vector<PicturePtr> kept;
    for (int i = 0; i < 9; ++i) kept.push_back(show());
    EXPECT_EQ(kept.back(), KavoADImageCache::Placeholder());
    game.reset();
    test::TestGameOptions o;
    o.settings = server.ServiceSettings();
    game = std::make_unique<test::TestGame>(o);
    owner = game->engine().CreateObject("Owner")->AddComponent<StepOwner>();
    EXPECT_EQ(show()->width(), 1280);
}

}  // namespace
}  // namespace hl
