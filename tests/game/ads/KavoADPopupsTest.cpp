// The house-ad popups against the local web services: the rotation of a list, the notice
// window, the once-per-run front ad, close steps and the game's input, clicks, statistics,
// and each route failing.
#include <gtest/gtest.h>

#include <set>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdGifPlayer.h"
#include "game/ads/KavoADImageCache.h"
#include "game/ads/KavoADLib.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using Type = KavoADLib::ADType;
using Ani = KavoADLib::AniType;
using Form = std::vector<std::pair<std::string, std::string>>;

ADInfo Ad(const std::string& id, int repeat) {
    ADInfo a;
    a.appId = id;
    a.appRepeatCount = repeat;
    return a;
}

struct RotationCase {
    const char* name;
    std::vector<ADInfo> list;
    std::string storedShown;  // the "mid" key before the first call
    std::vector<std::string> shown;
    std::vector<std::string> storedAfter;  // the "mid" key after each call
    std::vector<int> counterAfter;         // "Ad_MidShowCount" after each call (-1: not stored)
};

TEST(KavoADRotation, TableOfListsRepeatsAndStoredState) {
    const RotationCase cases[] = {
        {"three once each",
         {Ad("A", 0), Ad("B", 0), Ad("C", 0)},
         "",
         {"A", "B", "C", "A", "B", "C"},
         {"_A", "_A_B", "_A_B_C", "A", "A_B", "A_B_C"},
         {-1, -1, -1, -1, -1, -1}},
        {"a repeated first ad",
         {Ad("A", 3), Ad("B", 1)},
         "",
         {"A", "A", "A", "B", "A", "B", "A", "B"},
         {"", "", "_A", "_A_B", "A", "A_B", "A", "A_B"},
         {2, 1, 0, 0, 0, 0, 0, 0}},
        {"a stale id is ignored", {Ad("A", 0), Ad("B", 0)}, "_gone_A", {"B", "A"}, {"_gone_A_B", "A"}, {-1, -1}},
        // Ids that hold the separator themselves still count as shown.
        {"ids with underscores",
         {Ad("ad_one", 0), Ad("ad_two", 0)},
         "",
         {"ad_one", "ad_two", "ad_one"},
         {"_ad_one", "_ad_one_ad_two", "ad_one"},
         {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame game;
        auto* lib = game.engine().CreateObject("KavoADLib")->AddComponent<KavoADLib>();
        PreferenceStore& prefs = game.engine().preferences();
        if (!c.storedShown.empty()) prefs.SetString("mid", c.storedShown);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(lib->GetAdInfo(Type::mid, c.list, KavoADLib::Ad_MidShowCount).appId, c.shown[i]) << i;
            EXPECT_EQ(prefs.GetString("mid", ""), c.storedAfter[i]) << i;
            EXPECT_EQ(prefs.HasKey("Ad_MidShowCount") ? prefs.GetInt("Ad_MidShowCount") : -1, c.counterAfter[i]) << i;
        }
        EXPECT_FALSE(prefs.HasKey("front"));
    }
}

class AdPopups : public ::testing::Test {
protected:
    [[nodiscard]] bool Start(test::AdServerGame& g) {
        return test::PassedSteps([&] {
            ASSERT_TRUE(g.BootUntilAdList());
            ASSERT_TRUE(g.lib().isUseKavoAd());
            // On the screen that waits for a tap: an ad asked for on a screen left before its
            // picture came is dropped.
            ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
            g.server().ClearRequests();
        });
    }
    bool Until(test::AdServerGame& g, const std::function<bool()>& condition) { return test::RunPaced(g.game(), condition); }
    static GameObject* PictureOf(const Ref<GameObject>& popup) { return popup->Find("ADPicture"); }
    static PicturePtr Shown(const Ref<GameObject>& popup) { return PictureOf(popup)->GetComponent<Texture>()->picture(); }
    void Shot(test::AdServerGame& g, const std::string& name) {
        g.game().RunFrames(30);
        fs::path dir = fs::path(HL_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        EXPECT_TRUE(g.game().WriteScreenshot(dir / ("housead_" + name + ".png")));
    }
};

TEST_F(AdPopups, NoticeInItsWindowComesFirstThenTheFrontAdOncePerRun) {
    test::AdServerGame g(test::InsideNoticeWindow());
    ASSERT_TRUE(Start(g));
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(lib.mAppInfo.appNotice);
    ASSERT_TRUE(g.RunUntilCached("notice_winter.png"));
    lib.ShowADFront(Ani::scale);
    EXPECT_TRUE(lib.IsNoticeActive());
    EXPECT_FALSE(lib.IsAdFrontActive());
    // Still pictures decode beside the frames: first a waiting picture, then the notice's own.
    ASSERT_TRUE(g.game().AwaitOutside("the notice picture", [&] { return Shown(lib.mNotice)->width() > 2; }));
    EXPECT_TRUE(g.server().Requests(LocalServer::kStatistics).empty());
    Shot(g, "notice");
    lib.HideNotice();
    g.game().Advance(0.3);
    EXPECT_FALSE(lib.IsNoticeActive());
    EXPECT_TRUE(lib.IsGameUIInputOn());

    // The same run: now the front ad itself.
    lib.ShowADFront(Ani::scale);
    ASSERT_TRUE(Until(g, [&] { return lib.IsAdFrontActive(); }));
    EXPECT_FALSE(lib.IsNoticeActive());
    lib.HideADFront();
    EXPECT_TRUE(lib.isClosedADFront);
    g.game().Advance(0.3);
    EXPECT_FALSE(lib.IsAdFrontActive());
    lib.ShowADFront(Ani::scale);
    g.game().RunFrames(30);
    EXPECT_FALSE(lib.IsAdFrontActive());
    EXPECT_FALSE(lib.IsNoticeActive());
}

TEST_F(AdPopups, FrontAdOutsideTheNoticeWindowWithItsStatisticsAndTheGameInputOff) {
    test::AdServerGame g;
    ASSERT_TRUE(Start(g));
    KavoADLib& lib = g.lib();
    // The brand's pictures of the popups are named at start and read when a popup shows.
    auto read = [](const std::vector<Ref<Texture>>& pictures) {
        size_t n = 0;
        for (const auto& t : pictures) n += t && t->pictureRead();
        return n;
    };
    ASSERT_FALSE(lib.mFrontImage.empty());
    for (auto* hidden : {&lib.mFrontImage, &lib.mMidImage, &lib.mNoticeImage, &lib.mEndPortImage})
        EXPECT_EQ(read(*hidden), 0u);
    lib.ShowADFront(Ani::scale);
    ASSERT_TRUE(Until(g, [&] { return lib.IsAdFrontActive(); }));
    g.game().RunFrames(2);
    EXPECT_FALSE(lib.IsNoticeActive());
    ASSERT_EQ(lib.mFrontImage.size(), 2u);
    EXPECT_TRUE(lib.mFrontImage[0]->pictureRead()) << "the close button shows";
    EXPECT_FALSE(lib.mFrontImage[1]->pictureRead()) << "the reservation mark shows on a reserved ad only";
    EXPECT_EQ(read(lib.mEndPortImage), 0u);
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 1));
    EXPECT_EQ(g.Forms(LocalServer::kStatistics)[0],
              (Form{{"appId", "ad_starlit_bakery"}, {"adType", "front"}, {"actionType", "View"}, {"os", "Android"}}));
    EXPECT_EQ(g.game().engine().preferences().GetString("front"), "");  // shown twice in a row
    EXPECT_EQ(g.game().engine().preferences().GetInt("Ad_FrontShowCount"), 1);
    ASSERT_TRUE(g.game().AwaitOutside("the front picture", [&] { return Shown(lib.mFront)->width() > 2; }));
    // The next front ad's picture is fetched ahead.
    EXPECT_EQ(lib.mCachingImgNos[0], 1);
    EXPECT_TRUE(g.RunUntilCached("paper_kites_popup.png"));

    // One frame later the game's screens take no taps: the shield is on top of them.
    g.game().RunFrames(1);
    EXPECT_FALSE(lib.IsGameUIInputOn());
    GameObject* hit = UISystem::Current()->HitTest({-300, -600});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Path().rfind("KavoADRoot/", 0), 0u) << hit->Path();
    Shot(g, "front");

    // The close button: the popup stays a quarter second, then the game's input is back.
    ASSERT_TRUE(g.game().Tap("KavoADRoot/KavoADLib/Canvas/ADFront/Close"));
    g.game().RunFrames(5);
    EXPECT_TRUE(lib.IsAdFrontActive());
    g.game().Advance(0.3);
    EXPECT_FALSE(lib.IsAdFrontActive());
    EXPECT_TRUE(lib.IsGameUIInputOn());
}

TEST_F(AdPopups, MidAdPlaysItsGifAndAnyNumberOfTimes) {
    test::AdServerGame g;
    ASSERT_TRUE(Start(g));
    KavoADLib& lib = g.lib();
    ASSERT_EQ(lib.mMidAdInfoArr.front().appId, "ad_clockwork_garden");
    lib.ShowADMid(Ani::none);
    ASSERT_TRUE(Until(g, [&] { return lib.IsAdMidActive(); }));
    auto* player = PictureOf(lib.mMid)->GetComponent<KavoSDK::AdGifPlayer>();
    EXPECT_EQ(player->State, KavoSDK::GifPlayerState::Playing);
    ASSERT_TRUE(Until(g, [&] { return Shown(lib.mMid) != nullptr; }));
    Shot(g, "mid");
    lib.HideADMid();
    g.game().Advance(0.3);
    // The next mid ad is a still picture: the GIF stops drawing into it.
    lib.ShowADMid(Ani::none);
    ASSERT_TRUE(Until(g, [&] { return lib.IsAdMidActive(); }));
    EXPECT_NE(player->State, KavoSDK::GifPlayerState::Playing);
    ASSERT_TRUE(g.game().AwaitOutside("the still mid picture", [&] { return Shown(lib.mMid)->width() > 2; }));
    EXPECT_EQ(Shown(lib.mMid)->width(), 560);
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 2));
    // One view each; posts are never checked, and nothing orders their arrival at the server.
    std::multiset<std::pair<std::string, std::string>> views;
    for (const auto& form : g.Forms(LocalServer::kStatistics)) views.insert({form[0].second, form[1].second});
    EXPECT_EQ(views, (std::multiset<std::pair<std::string, std::string>>{{"ad_clockwork_garden", "mid"},
                                                                          {"ad_midnight_library", "mid"}}));
}

TEST_F(AdPopups, ATapOpensTheLinkClosesThePopupAndNotifiesTheBridgeUnlessReserved) {
    test::AdServerGame g;
    ASSERT_TRUE(Start(g));
    KavoADLib& lib = g.lib();
    lib.ShowADFront(Ani::none);
    ASSERT_TRUE(Until(g, [&] { return lib.IsAdFrontActive(); }));
    g.services().adBridge->calls.clear();
    ASSERT_TRUE(g.game().Tap("KavoADRoot/KavoADLib/Canvas/ADFront/ADPicture"));
    ASSERT_EQ(g.services().launches->size(), 1u);
    EXPECT_EQ(g.services().launches->back().back(), g.server().baseUrl() + "/kavoAd/store/starlit_bakery");
    EXPECT_EQ(g.services().adBridge->calls,
              std::vector<std::string>{"appInstallReady(ad_starlit_bakery,front,com.example.starlit_bakery)"});
    EXPECT_TRUE(lib.isClosedADFront);
    g.game().Advance(0.3);
    EXPECT_FALSE(lib.IsAdFrontActive());

    // A reservation ad opens its page without an install notice.
    g.services().adBridge->calls.clear();
    ADInfo reserved = lib.mFrontAdInfoArr.back();
    ASSERT_TRUE(reserved.appReservation);
    lib.OpenURL(reserved, Type::main);
    EXPECT_EQ(g.services().launches->size(), 2u);
    EXPECT_TRUE(g.services().adBridge->calls.empty());

    // A link that is no web address is refused: nothing opens, no notice.
    for (const char* link : {"market://details?id=x", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        ADInfo odd = lib.mMainAdInfoArr.front();
        odd.urlLink = link;
        lib.OpenURL(odd, Type::main);
        EXPECT_EQ(g.services().launches->size(), 2u) << link;
        EXPECT_TRUE(g.services().adBridge->calls.empty()) << link;
    }
    EXPECT_GE(g.game().log().Count("house ad link refused"), 4);
}

TEST_F(AdPopups, FailingPictureAndStatisticsRoutesStillShowThePopup) {
    for (const char* mode : {"down", "slow:200", "500", "garbage"}) {
        SCOPED_TRACE(mode);
        test::AdServerGame g;
        ASSERT_TRUE(Start(g));
        // The start-up's own download of the picture ends first, so it cannot land afterwards.
        ASSERT_TRUE(g.RunUntilCached("clockwork_garden_popup.gif"));
        std::error_code ec;
        fs::remove_all(KavoADImageCache::Folder(), ec);
        g.server().SetFailure(LocalServer::kAdImages, *ParseRouteFailure(mode));
        g.server().SetFailure(LocalServer::kStatistics, *ParseRouteFailure(mode));
        KavoADLib& lib = g.lib();
        lib.ShowADMid(Ani::none);
        ASSERT_TRUE(Until(g, [&] { return lib.IsAdMidActive(); }));
        ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 1));
        // A slow answer still arrives whole; every other failure shows the placeholder.
        const bool slow = std::string(mode).starts_with("slow");
        EXPECT_EQ(KavoADImageCache::IsCached("clockwork_garden_popup.gif"), slow);
        if (!slow) {
            EXPECT_EQ(Shown(lib.mMid), KavoADImageCache::Placeholder());
        }
    }
}

TEST_F(AdPopups, NothingShowsWithoutAListForAnAdFreePlayerOrFromAnEmptyList) {
    {
        test::AdServerGame g;
        g.server().SetFailure(LocalServer::kAdList, *ParseRouteFailure("500"));
        ASSERT_TRUE(g.BootUntilAdList());
        EXPECT_FALSE(g.lib().isUseKavoAd());
        g.lib().ShowADFront(Ani::scale);
        g.lib().ShowADMid(Ani::none);
        g.game().RunFrames(30);
        EXPECT_FALSE(g.lib().IsAdFrontActive());
        EXPECT_FALSE(g.lib().IsAdMidActive());
    }
    test::AdServerGame g;
    ASSERT_TRUE(Start(g));
    KavoADLib& lib = g.lib();
    lib.SetAdFree();
    lib.ShowADFront(Ani::scale);
    lib.ShowADMid(Ani::none);
    g.game().RunFrames(30);
    EXPECT_FALSE(lib.IsAdFrontActive() || lib.IsAdMidActive());
    g.game().engine().preferences().SetInt("QuolmAd_Free", 0);
    lib.mMidAdInfoArr.clear();
    lib.ShowADMid(Ani::none);
    g.game().RunFrames(30);
    EXPECT_FALSE(lib.IsAdMidActive());
    EXPECT_FALSE(g.game().engine().preferences().HasKey("mid"));
    EXPECT_TRUE(g.server().Requests(LocalServer::kStatistics).empty());
}

}  // namespace
}  // namespace hl
