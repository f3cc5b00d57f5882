// The icon strip and the exit popup against the local web services: pages of icons by scroll
// and their guard, statistics per page, the exit popup's two modes, quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "game/ads/KavoADImageCache.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoADScreens.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/ThreadTime.h"

namespace hl {
namespace {

using test::Repeated;

namespace fs = std::filesystem;
constexpr const char* kLib = "KavoADRoot/KavoADLib/Canvas/";

class AdIcons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.BootUntilAdList());
        ASSERT_TRUE(g.lib().isUseKavoAd());
        // Every scene change hides the strip: the intro waits for a tap, so nothing changes there.
        ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
        g.server().ClearRequests();
    }
    bool Until(const std::function<bool()>& condition) { return test::RunPaced(g.game(), condition); }
    size_t Icons(const Ref<GameObject>& container) const { return container->childCount(); }
    // The ids of each statistics request of a kind, as the server took them: posts of pages
    // built one after the other may be in flight together, and nothing orders their arrival
    // (a page's statistics are sent once and never checked), so they come sorted.
    std::vector<std::string> PageIds(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& form : g.Forms(LocalServer::kStatistics))
            if (form.size() == 4 && form[1].second == kind) out.push_back(form[0].second);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string Ids(const std::vector<ADInfo>& list, size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to; ++i) s += list[i].appId + ",";
        return s;
    }
    void Shot(const std::string& name) {
        g.game().RunFrames(30);
        fs::path dir = fs::path(HL_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        EXPECT_TRUE(g.game().WriteScreenshot(dir / ("housead_" + name + ".png")));
    }
    test::AdServerGame g;
};

TEST_F(AdIcons, TheStripPagesNineAtATimeAsItIsScrolledToItsEnd) {
    KavoADLib& lib = g.lib();
    const auto& main = lib.mMainAdInfoArr;
    ASSERT_EQ(main.size(), 20u);  // the installed app is left out
    lib.ShowADMainIcon();
    EXPECT_TRUE(lib.mMainIcon->activeSelf());
    // One icon a frame: a scroll to the end while the page is built is dropped.
    EXPECT_TRUE(lib.isLodingList);
    lib.UpdateIconADList(Vec2{1, 1});
    ASSERT_TRUE(Until([&] { return !lib.isLodingList; }));
    EXPECT_EQ(Icons(lib.mMainIconParent), 9u);
    EXPECT_EQ(lib.mMainIconParent->GetChild(0)->name, main[0].appId);
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 1));
    using Form = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(g.Forms(LocalServer::kStatistics)[0],
              (Form{{"appId", Ids(main, 0, 9)}, {"adType", "main"}, {"actionType", "View"}, {"os", "Android"}}));
    Shot("strip");

    // Dragging the strip to its right end builds the next page.
    auto* view = lib.mMainIconParent->parent()->GetComponent<ScrollView>();
    view->SetScrollPosition(1);
    g.game().RunFrames(1);
    ASSERT_TRUE(Until([&] { return !lib.isLodingList && Icons(lib.mMainIconParent) == 18; }));
    lib.UpdateIconADList(Vec2{1, 1});
    ASSERT_TRUE(Until([&] { return !lib.isLodingList && Icons(lib.mMainIconParent) == 20; }));
    lib.UpdateIconADList(Vec2{1, 1});
    g.game().RunFrames(5);
    EXPECT_EQ(Icons(lib.mMainIconParent), 20u);
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 3));
    g.game().RunFrames(5);
    std::vector<std::string> pages{Ids(main, 0, 9), Ids(main, 9, 18), Ids(main, 18, 20)};
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(PageIds("main"), pages);
    // Every icon's picture was asked for ahead.
    EXPECT_EQ(lib.mCachingImgNos[1], 19);

    // Shown again in the run: back at the start, not rebuilt, no statistics.
    lib.HideADMainIcon();
    lib.ShowADMainIcon();
    EXPECT_EQ(lib.mMainIconParent->localPosition.x, 0);
    g.game().RunFrames(20);
    EXPECT_EQ(Icons(lib.mMainIconParent), 20u);
    EXPECT_EQ(g.server().Requests(LocalServer::kStatistics).size(), 3u);
}

// Names from the ad server stay plain text inside their places under the icons, in the strip
// and in the exit popup's grid, however long, marked up or beyond the fonts they are.
TEST_F(AdIcons, HostileNamesStayPlainTextInsideTheirPlaces) {
    const std::string names[] = {
        Repeated("Abcdefghij", 1000),
        "a" + Repeated("\u0301\u0302\u0303", 1700),
        "[ff0000]Red[-] Games",
        Repeated("\U0001F984", 500),
        Repeated("\u2E3B", 24),
        Repeated("\n", 24),
    };
    nlohmann::json ads = nlohmann::json::array();
    for (size_t i = 0; i < std::size(names); ++i)
        ads.push_back({{"appId", "hostile_" + std::to_string(i)}, {"appFirstOrder", i}, {"appName", names[i]}});
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(lib.ReadReply(nlohmann::json{{"data", {{"appId", "heartline"}, {"mainAd", ads}, {"endAd", ads}}}}.dump()));
    // One icon a frame, its name laid out as it is drawn: no frame holds the main thread for a
    // second, however long the name the server sent.
    auto buildPage = [&](const char* what, GameObject* container, const std::function<void()>& open) {
        open();
        for (int frame = 0; frame < 30 && (frame == 0 || lib.isLodingList); ++frame) {
            const double start = test::ThreadCpuSeconds();
            g.game().RunFrames(1);
            for (size_t i = 0; i < container->childCount(); ++i)
                (void)container->GetChild(i)->GetChild(1)->GetComponent<Label>()->height();
            EXPECT_LT(test::ThreadCpuSeconds() - start, 1.0) << what << ", frame " << frame;
        }
        EXPECT_FALSE(lib.isLodingList) << what;
    };
    buildPage("strip", lib.mMainIconParent.get(), [&] { lib.ShowADMainIcon(); });
    buildPage("exit popup", lib.mEndPortParent.get(), [&] { lib.ShowADEnd(); });
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    for (GameObject* container : {lib.mMainIconParent.get(), lib.mEndPortParent.get()}) {
        ASSERT_EQ(container->childCount(), std::size(names));
        for (size_t i = 0; i < std::size(names); ++i) {
            SCOPED_TRACE(testing::Message() << container->Path() << " icon " << i);
            const Label* label = container->GetChild(i)->GetChild(1)->GetComponent<Label>();
            ASSERT_TRUE(label);
            EXPECT_LE(label->width(), kIconNameWidth);
            EXPECT_LE(label->height(), kIconNameHeight);
            for (const Label::Run& run : label->runs()) EXPECT_FALSE(run.color) << "mark-up from the server: " << run.text;
        }
    }
    const Label* markup = lib.mMainIconParent->GetChild(2)->GetChild(1)->GetComponent<Label>();
    EXPECT_EQ(StripMarkup(markup->text()), names[2]);
    Shot("hostile_names");
}

TEST_F(AdIcons, ATapOnAnIconOpensItsPageWithoutClosingAnything) {
    KavoADLib& lib = g.lib();
    lib.ShowADMainIcon();
    ASSERT_TRUE(Until([&] { return !lib.isLodingList; }));
    const ADInfo& first = lib.mMainAdInfoArr[0];
    ASSERT_TRUE(g.game().Tap(std::string(kLib) + "ADMainIcon/Scroll/Content/" + first.appId));
    ASSERT_EQ(g.services().launches->size(), 1u);
    EXPECT_EQ(g.services().launches->back().back(), first.urlLink);
    EXPECT_EQ(g.services().adBridge->calls.back(),
              "appInstallReady(" + first.appId + ",main," + first.appPackage + ")");
    EXPECT_TRUE(lib.mMainIcon->activeSelf());
}

TEST_F(AdIcons, ExitPopupModesBackKeyAgainClosesAndQuit) {
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(g.RunUntilCached(KavoADImageCache::FileNameOf(lib.mEndAdInfoArr[0].appGraphicImageUrl)));
    lib.ShowADEnd();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    GameObject* box = lib.mEnd[0]->Find("Box");
    EXPECT_TRUE(box->Find("ExitButtons")->activeSelf());
    EXPECT_FALSE(box->Find("CloseButton")->activeSelf());
    EXPECT_EQ(lib.iconItemsType, KavoADLib::ADType::end);
    EXPECT_EQ(Icons(lib.mEndPortParent), 9u);
    // The big picture is the first end ad's, cached at start-up, kept at the size it is drawn.
    Texture* big = lib.mEndGraphicImage[0].get();
    ASSERT_TRUE(big->gameObject()->activeSelf());
    ASSERT_TRUE(g.game().AwaitOutside("the big picture", [&] {
        return big->picture() && big->picture()->width() == static_cast<int>(big->width());
    }));
    g.game().RunFrames(1);
    EXPECT_FALSE(lib.IsGameUIInputOn());
    Shot("exit");

    // Scrolling the list to its bottom pages the end list.
    lib.UpdateIconADList(Vec2{0, 0});
    ASSERT_TRUE(Until([&] { return !lib.isLodingList; }));
    EXPECT_EQ(Icons(lib.mEndPortParent), 12u);
    ASSERT_TRUE(g.RunUntilRequests(LocalServer::kStatistics, 2));
    g.game().RunFrames(5);
    EXPECT_EQ(PageIds("end").size(), 2u);

    // The back key again closes it; the game's input comes back.
    lib.ShowADEnd();
    EXPECT_FALSE(lib.IsADEndActive());
    g.game().RunFrames(2);
    EXPECT_TRUE(lib.IsGameUIInputOn());

    // Other apps: the close button only, and it closes.
    lib.ShowADOtherApps();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    EXPECT_FALSE(box->Find("ExitButtons")->activeSelf());
    EXPECT_TRUE(box->Find("CloseButton")->activeSelf());
    ASSERT_TRUE(g.game().Tap(std::string(kLib) + "ADEndPortrait/Box/CloseButton"));
    EXPECT_FALSE(lib.IsADEndActive());

    // Exit mode again: cancel stays, quit quits.
    lib.ShowADEnd();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    ASSERT_TRUE(g.game().Tap(std::string(kLib) + "ADEndPortrait/Box/ExitButtons/Cancel"));
    EXPECT_FALSE(lib.IsADEndActive());
    EXPECT_FALSE(g.game().engine().QuitRequested());
    lib.ShowADEnd();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    ASSERT_TRUE(g.game().Tap(std::string(kLib) + "ADEndPortrait/Box/ExitButtons/Quit"));
    EXPECT_TRUE(g.game().engine().QuitRequested());
    EXPECT_TRUE(g.game().log().Contains("Quit1111111"));
}

TEST_F(AdIcons, AnEmptyEndListStillOffersQuitting) {
    KavoADLib& lib = g.lib();
    lib.mEndAdInfoArr.clear();
    lib.ShowADEnd();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    EXPECT_FALSE(lib.mEndGraphicImage[0]->gameObject()->activeSelf());
    EXPECT_EQ(Icons(lib.mEndPortParent), 0u);
    EXPECT_TRUE(lib.mEnd[0]->Find("Box/ExitButtons")->activeSelf());
    g.game().RunFrames(5);
    EXPECT_TRUE(PageIds("end").empty());
}

TEST_F(AdIcons, ClosingTheExitPopupOverAFrontAdKeepsTheGameInputOff) {
    KavoADLib& lib = g.lib();
    lib.ShowADFront(KavoADLib::AniType::none);
    ASSERT_TRUE(Until([&] { return lib.IsAdFrontActive(); }));
    lib.ShowADEnd();
    ASSERT_TRUE(Until([&] { return lib.IsADEndActive(); }));
    lib.CloseADEnd();
    g.game().RunFrames(2);
    EXPECT_FALSE(lib.IsGameUIInputOn());
    lib.HideADFront();
    g.game().Advance(0.3);
    EXPECT_TRUE(lib.IsGameUIInputOn());
}

TEST_F(AdIcons, AnAdFreePlayerQuitsAtOnceAndSeesNoStrip) {
    KavoADLib& lib = g.lib();
    lib.SetAdFree();
    lib.ShowADMainIcon();
    EXPECT_FALSE(lib.mMainIcon->activeSelf());
    lib.ShowADEnd();
    EXPECT_FALSE(lib.IsADEndActive());
    EXPECT_TRUE(g.game().engine().QuitRequested());
}

TEST(AdIconsWithoutList, RootBackKeyDoesNothingWhileTheListWasNotFetched) {
    for (const char* mode : {"down", "500", "garbage", "slow:6000"}) {
        SCOPED_TRACE(mode);
        test::AdServerGame g;
        g.server().SetFailure(LocalServer::kAdList, *ParseRouteFailure(mode));
        ASSERT_TRUE(g.BootUntilAdList());
        KavoADLib& lib = g.lib();
        EXPECT_FALSE(lib.isUseKavoAd());
        // The root's back key, then the library asked directly: nothing opens, nothing quits.
        ASSERT_TRUE(g.RunUntilScene("Scene_Intro"));
        g.game().PressBack();
        g.game().RunFrames(10);
        EXPECT_FALSE(lib.IsADEndActive());
        lib.ShowADEnd();
        lib.ShowADMainIcon();
        g.game().RunFrames(10);
        EXPECT_FALSE(lib.IsADEndActive());
        EXPECT_FALSE(lib.mMainIcon->activeSelf());
        EXPECT_FALSE(g.game().engine().QuitRequested());
    }
}

}  // namespace
}  // namespace hl
