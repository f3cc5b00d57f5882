// Tests of the house-ad library's start-up: tries and their timing, the request, the reply's
// reading, sorting and installed-app filter, the one report per start, and the ad-free test.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "tests/support/BootedGame.h"
#include "tests/support/RepeatedText.h"

namespace hl {
namespace {

using test::Repeated;

using test::BootedGame;
using test::BootOptions;
using test::InitReports;

// The answer handler is never set here, so each request stays open until the library gives it up.
// That makes this the longest path through the tries.
TEST(KavoADLibStartUp, ServiceNeverAnswering_ThreeTriesAndOneFailedReportAtTheStartDeadline) {
    // Declared before the game, so it exists before the boot and, as locals are destroyed in
    // reverse order, outlives the game.
    InitReports reports;
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    // The tries go out near 0, 6 and 12 s and the last is given up near 17 s, so 30 s would also
    // bring a fourth try into the count.
    g.game().Advance(30);

    ASSERT_EQ(g.AdListRequests().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.AdListRequests()[i]->cancelled) << i;
        // Each try is given up after 5 s and the next follows 1 s later.
        if (i > 0) {
            // Measured from sending to sending: 5 s of waiting plus 1 s of pause gives 6 s.
            EXPECT_NEAR(g.AdListRequests()[i]->sentAt - g.AdListRequests()[i - 1]->sentAt, 6.0, 0.1);
        }
    }
    EXPECT_EQ(g.game().log().Count("[SERVER] Failed Send OverTimer"), 3);
    // The app's start waits for its deadline, not for the 18 s of the tries.
    ASSERT_EQ(reports.results, std::vector<bool>{false});
    EXPECT_NEAR(reports.times[0] - g.AdListRequests()[0]->sentAt, KavoADLib::kStartDeadlineSeconds, 0.1);
    EXPECT_FALSE(g.lib().isUseKavoAd());
    // The counter holds the tries left: 0 after three failures here, 1 where the second of three
    // succeeds.
    EXPECT_EQ(g.lib().retry, 0);
    // The first scene change still happens.
    EXPECT_EQ(g.ActiveScene(), "Scene_Permission");
    // The run goes on well past the last try, so a tries' end that loaded the scene a second time
    // would make this 2.
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_Permission"), 1);
}

// A list that comes late, a try after the start went on: the start does not wait for it,
// and the ads are there from when it comes.
TEST(KavoADLibStartUp, ALateListComesAfterTheStartWentOn) {
    InitReports reports;
    // The stored permission picks the first scene: with 1 the game goes to Scene_BrandCover, with
    // none to Scene_Permission.
    BootedGame g({.permission = 1, .testMode = false, .answerWithSample = false});
    // Only request 0 gets an answer. The second stays open on purpose, so that the test can answer
    // it by hand after the start was reported.
    g.http().On(KavoADLib::kAdListPath, [](test::FakeHttpRequest& r, size_t i) {
        if (i == 0) r.Answer(500, "oops");
    });
    ASSERT_TRUE(g.game().RunUntil([&] { return !reports.results.empty(); }, 10));
    EXPECT_EQ(reports.results, std::vector<bool>{false});
    // Only an upper bound: the failed first try must not push the report past the deadline.
    EXPECT_LT(reports.times[0] - g.AdListRequests()[0]->sentAt, KavoADLib::kStartDeadlineSeconds + 0.1);
    ASSERT_TRUE(g.game().RunUntil([&] { return g.AdListRequests().size() == 2; }, 10));
    // The answer has to come within 5 s of this request's sending; after that the try is given up
    // and the list would be lost.
    g.AdListRequests()[1]->Answer(200, BootedGame::SampleAdList());
    g.game().Advance(1);
    EXPECT_TRUE(g.lib().isUseKavoAd());
    // Still the single false from before: the late list switches the ads on but adds no second
    // report.
    EXPECT_EQ(reports.results, std::vector<bool>{false});
    // The good reply ends the tries, so the third is never sent.
    EXPECT_EQ(g.AdListRequests().size(), 2u);
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_BrandCover"), 1);
}

TEST(KavoADLibStartUp, RefusedConnection_ReportsAfterThreeQuickTries) {
    InitReports reports;
    BootedGame g({.permission = 1, .testMode = false, .answerWithSample = false});
    // Each request fails as soon as it is sent, so no try uses up its 5 s. Three tries fit into
    // the 5 s below, where unanswered ones need about 17 s.
    g.http().On(KavoADLib::kAdListPath, [](test::FakeHttpRequest& r, size_t) { r.Fail("Couldn't connect to server"); });
    g.game().Advance(5);
    EXPECT_EQ(g.AdListRequests().size(), 3u);
    EXPECT_EQ(g.game().log().Count("Couldn't connect to server"), 3);
    ASSERT_EQ(reports.results, std::vector<bool>{false});
    // The first scene change still happens (the brand cover leads on by itself afterwards).
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_BrandCover"), 1);
}

TEST(KavoADLibStartUp, SecondTrySucceeds_OneSuccessfulReport) {
    InitReports reports;
    BootedGame g({.permission = 1, .testMode = false, .answerWithSample = false});
    g.http().On(KavoADLib::kAdListPath, [](test::FakeHttpRequest& r, size_t i) {
        if (i == 0)
            r.Answer(500, "oops");
        else
            r.Answer(200, BootedGame::SampleAdList());
    });
    g.game().Advance(10);
    EXPECT_EQ(g.AdListRequests().size(), 2u);
    // The whole vector is compared: the failed first try must not leave a false in front of the
    // true.
    ASSERT_EQ(reports.results, std::vector<bool>{true});
    EXPECT_EQ(g.lib().retry, 1);
    EXPECT_TRUE(g.lib().isUseKavoAd());
    EXPECT_EQ(g.lib().getAppVersion(), "1.0.0");
    // The first scene change still happens (the brand cover leads on by itself afterwards).
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_BrandCover"), 1);
}

TEST(KavoADLibStartUp, RequestIsAFormWithItsFieldsInOrder) {
    BootedGame g;
    g.game().RunFrames(3);
    ASSERT_EQ(g.AdListRequests().size(), 1u);
    const auto& r = *g.AdListRequests()[0];
    EXPECT_EQ(r.url(), g.engine().settings().GetString("service.adBaseUrl") + "/kavoAd/excuteGetADList");
    using F = std::vector<std::pair<std::string, std::string>>;
    // A vector of pairs compares names, values, order and length, so a renamed, moved or added
    // field fails here. The names must match letter by letter what the library sends.
    EXPECT_EQ(r.fields, (F{{"appPackage", g.engine().settings().GetString("app.package")},
                           {"appOs", "Android"},
                           {"appOrientation", "Portrait"},
                           {"appLanguag", "EN"}}));
    EXPECT_EQ(g.lib().addListCnt, 9);
    EXPECT_EQ(r.options.maxBodyBytes, KavoADLib::kMaxReplyBytes);
}

TEST(KavoADLibStartUp, SecondInitWhileTriesRunIsIgnored) {
    InitReports reports;
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    // The first frame loads the scene and the next starts the library, so after two frames the
    // tries are under way.
    g.game().RunFrames(2);
    // The orientation differs from the running start's on purpose: if this call took effect, it
    // would show as Landscape below, as extra requests or as a second report.
    g.lib().Init(KavoADLib::Brand::_KAVO, KavoADLib::Orientation::Landscape, {720, 1280}, "en");
    g.game().Advance(30);
    EXPECT_EQ(g.AdListRequests().size(), 3u);
    EXPECT_EQ(reports.results.size(), 1u);
    EXPECT_EQ(g.lib().mOrientation, KavoADLib::Orientation::Portrait);
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_Permission"), 1);
}

TEST(KavoADLib, LandscapeInitSendsItsOrientationAndPagesOf15) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    g.game().RunFrames(1);  // loads the first scene; the facade starts the library next frame
    // The library has not been started yet, so the test sets the full number of tries itself
    // before its own Init.
    g.lib().retry = 3;
    g.lib().Init(KavoADLib::Brand::_KAVO, KavoADLib::Orientation::Landscape, {1280, 720}, "fr");
    g.game().RunFrames(2);
    ASSERT_FALSE(g.AdListRequests().empty());
    EXPECT_EQ(g.lib().addListCnt, 15);
    EXPECT_EQ(g.AdListRequests()[0]->fields[2].second, "Landscape");
    // "fr" has no ad language of its own and falls back to KO. Fields 2 and 3 are the orientation
    // and the language, by the order the form test fixes.
    EXPECT_EQ(g.AdListRequests()[0]->fields[3].second, "KO");
}

TEST(KavoADLib, AdLanguageCodes) {
    // A region after ja or en changes nothing, while for zh it decides: CN and Hans give ZH-CHS,
    // TW and Hant give ZH-CHT. A bare "zh" matches neither and ends in the KO fallback, like an
    // unknown or empty language.
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "JA"},         {"ja-JP", "JA"},      {"ko", "KO"},       {"zh-CN", "ZH-CHS"}, {"zh-Hans", "ZH-CHS"},
        {"zh-TW", "ZH-CHT"},  {"zh-Hant-HK", "ZH-CHT"}, {"en", "EN"},   {"en-GB", "EN"},     {"zh", "KO"},
        {"fr", "KO"},         {"", "KO"},
    };
    for (auto [lang, code] : cases) EXPECT_EQ(KavoADLib::AdLanguageCode(lang), code) << lang;
}

TEST(KavoADLib, ReplyIsSortedFilteredAndItsPicturesQueued) {
    BootedGame g;
    // Set before the first frame, because the filter asks for installed apps while the reply is
    // being read, within the three frames below.
    g.services().adBridge->installed = {"com.sample.starbakery"};
    g.game().RunFrames(3);
    KavoADLib& lib = g.lib();
    ASSERT_TRUE(lib.isUseKavoAd());
    // Star Bakery is installed: gone from every list; the mid list is left empty.
    ASSERT_EQ(lib.mFrontAdInfoArr.size(), 1u);
    EXPECT_EQ(lib.mFrontAdInfoArr[0].appId, "front_b");
    EXPECT_TRUE(lib.mMidAdInfoArr.empty());
    ASSERT_EQ(lib.mMainAdInfoArr.size(), 2u);
    EXPECT_EQ(lib.mMainAdInfoArr[0].appId, "main_c");  // first order 0 before 1
    EXPECT_EQ(lib.mMainAdInfoArr[1].appId, "main_b");
    ASSERT_EQ(lib.mEndAdInfoArr.size(), 2u);
    EXPECT_EQ(lib.mAppInfo.appId, "heartline");
    EXPECT_FALSE(lib.mAppInfo.appNotice);
    EXPECT_EQ(lib.mCachingImgNos, (std::array<int, 4>{0, 1, 0, 1}));
    std::vector<std::string> expected{"http://127.0.0.1/kavoAd/img/front_b.png", "http://127.0.0.1/kavoAd/img/icon_c.png",
                                      "http://127.0.0.1/kavoAd/img/icon_b.png", "http://127.0.0.1/kavoAd/img/end_a.png",
                                      "http://127.0.0.1/kavoAd/img/end_b.png", "http://127.0.0.1/kavoAd/img/end_big.png"};
    // The order counts too: the front picture, the main icons in sorted order (c before b), then
    // the end pictures. A picture queued twice, or one of a filtered ad, would make the list
    // differ.
    EXPECT_EQ(lib.imageCache.requested, expected);
}

TEST(KavoADLib, SortAndNumberReading) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    g.game().RunFrames(1);
    // The sort goes by appFirstOrder upwards, then by orderNo downwards: c has 0 and leads, b (1,
    // 9) comes before a (1, 5), and d with 2 is last. The entry that is no object is dropped, so
    // five entries give four ads.
    auto list = nlohmann::json::parse(R"([
        {"appId": "a", "appFirstOrder": 1, "orderNo": 5},
        {"appId": "b", "appFirstOrder": 1, "orderNo": 9},
        {"appId": "c", "appFirstOrder": 0, "orderNo": 1},
        {"appId": "d", "appFirstOrder": 2.9, "orderNo": 7.9, "appRepeatCount": "3", "appReservation": "y"},
        "not an ad"
    ])");
    auto ads = g.lib().ReadAdList("main", list);
    ASSERT_EQ(ads.size(), 4u);
    EXPECT_EQ(ads[0].appId, "c");
    EXPECT_EQ(ads[1].appId, "b");
    EXPECT_EQ(ads[2].appId, "a");
    // Fractions are cut off, not rounded: 7.9 reads as 7 and 2.9 as 2.
    EXPECT_EQ(ads[3].orderNo, 7);
    EXPECT_EQ(ads[3].appFirstOrder, 2);
    EXPECT_EQ(ads[3].appRepeatCount, 0);  // a text is no number
    EXPECT_FALSE(ads[3].appReservation);  // only the exact "Y"
}

TEST(KavoADLib, RepliesWithoutUsableDataFail) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    g.game().RunFrames(1);
    // A usable reply is an object whose "data" is an object with a text "appId". Each body breaks
    // one step of that: no JSON, an array, no data, no appId, a number as appId, a text as data.
    for (const char* body : {"", "not json", "[]", R"({"code":"Y"})", R"({"data":{}})", R"({"data":{"appId":7}})",
                             R"({"data":"x"})"})
        EXPECT_FALSE(g.lib().ReadReply(body)) << body;
    // Missing lists read as empty.
    EXPECT_TRUE(g.lib().ReadReply(R"({"data":{"appId":"x"}})"));
    EXPECT_TRUE(g.lib().mMainAdInfoArr.empty());
}

// A name is shown under its icon in two lines at most: the list keeps it to what they hold,
// in characters as a player counts them and in marks on each, with "…" where it was cut.
TEST(KavoADLib, NamesAreKeptToWhatTheirPlaceShows) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    g.game().RunFrames(1);
    const std::string dots = "\u2026";
    // The place holds 24 characters and the "…" takes one of them, so 25 letters become 23 plus
    // "…". Characters are counted, not bytes: an emoji of four UTF-8 bytes counts once. Marks have
    // their own limit of 4 on a letter, so a single letter with 5100 of them is cut as well.
    struct Case {
        const char* what;
        std::string name, kept;
    } cases[] = {
        {"a real name", "Starlit Bakery", "Starlit Bakery"},
        {"as long as the place holds", Repeated("x", 24), Repeated("x", 24)},
        {"one character more", Repeated("x", 25), Repeated("x", 23) + dots},
        {"ten thousand characters", Repeated("Abcdefghij", 1000), Repeated("Abcdefghij", 2) + "Abc" + dots},
        {"one letter under thousands of marks", "a" + Repeated("\u0301", 5100), "a" + Repeated("\u0301", 4) + dots},
        {"emoji", Repeated("\U0001F984", 500), Repeated("\U0001F984", 23) + dots},
        {"Chinese", Repeated("星", 30), Repeated("星", 23) + dots},
    };
    nlohmann::json list = nlohmann::json::array();
    for (const Case& c : cases) list.push_back({{"appId", c.what}, {"appName", c.name}});
    auto ads = g.lib().ReadAdList("main", list);
    ASSERT_EQ(ads.size(), std::size(cases));
    // Compared by position: no case has order numbers, so all tie in the sort and must keep the
    // order in which they were put in.
    for (size_t i = 0; i < ads.size(); ++i) EXPECT_EQ(ads[i].appName, cases[i].kept) << cases[i].what;
}

TEST(KavoADLib, AdFreeTest) {
    struct Case {
        std::optional<int> quolm, adFree;
        bool expected;
    };
    // A stored QuolmAd_Free decides alone, so 0 there wins over Ad_Free 1. Only when it is missing
    // does Ad_Free count, and then just the value 1: 2 gives false.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false}, {std::nullopt, 1, true}, {0, 1, false}, {1, std::nullopt, true},
        {std::nullopt, 2, false},
    };
    for (const auto& c : cases) {
        // A new game for each case, as a missing key and a stored 0 mean different things and keys
        // of the case before must not remain.
        BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
        g.game().RunFrames(1);
        auto& prefs = g.engine().preferences();
        if (c.quolm) prefs.SetInt("QuolmAd_Free", *c.quolm);
        if (c.adFree) prefs.SetInt("Ad_Free", *c.adFree);
        EXPECT_EQ(g.lib().GetAdFree(), c.expected);
    }
    BootedGame g;
    g.game().RunFrames(1);
    // Works here because QuolmAd_Free is not stored; a 0 there would still make GetAdFree return
    // false.
    g.lib().SetAdFree();
    EXPECT_EQ(g.engine().preferences().GetInt("Ad_Free"), 1);
    EXPECT_TRUE(g.lib().GetAdFree());
}

}  // namespace
}  // namespace hl
