// The vendor services' fakes and desktop stand-ins: scripted outcomes, answers only on a later
// frame, the cloud snapshot's file, the outbox, and purchases granted once per order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Base64.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class VendorServicesTest : public ::testing::Test {
protected:
    // Declared first because the two members below are initialised from its engine, and members
    // are built in the order they are declared.
    test::TestGame game;
    PlatformServices fakes = InstallFakeServices(game.engine());
    Engine& e = game.engine();
};

TEST_F(VendorServicesTest, ServicesAreReachableByTheirInterfaces) {
    // Compares addresses: the interface has to lead to the very object held in fakes, or scripting
    // a fake would not change what a caller of the interface gets.
    EXPECT_EQ(e.GetService<CloudSaveService>(), fakes.cloud.get());
    EXPECT_EQ(e.GetService<RewardedVideoService>(), fakes.video.get());
    EXPECT_EQ(e.GetService<OfferwallService>(), fakes.offerwall.get());
    EXPECT_EQ(e.GetService<SocialPostService>(), fakes.social.get());
    EXPECT_EQ(e.GetService<AdBridgeService>(), fakes.adBridge.get());
    EXPECT_EQ(e.GetService<PurchaseService>(), fakes.purchases.get());
    EXPECT_EQ(e.GetService<Device>(), fakes.device.get());
}

TEST_F(VendorServicesTest, CloudSignInLoadAndSaveAnswerOnALaterFrame) {
    CloudSaveService& cloud = *e.GetService<CloudSaveService>();
    std::vector<std::string> got;
    auto onLoad = [&](const CloudSnapshot& s) {
        // Folds a snapshot into one string, so order and content are checked together: "ok:none"
        // is a success without content, "fail:not signed in:none" a failure with its reason.
        got.push_back(std::string(s.ok ? "ok" : "fail:" + s.status) + (s.data ? ":" + std::string(s.data->begin(), s.data->end()) : ":none"));
    };
    // A load while signed out is not dropped; it is answered on the next frame like any other,
    // with a failure.
    cloud.Load("KavoGamesSaveFile", onLoad);  // signed out
    fakes.cloud->signInAnswer = false;
    cloud.SignIn([&](bool ok) { got.push_back(ok ? "signed in" : "sign-in refused"); });
    EXPECT_TRUE(got.empty());  // never inside the call
    game.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"fail:not signed in:none", "sign-in refused"}));
    EXPECT_FALSE(cloud.IsSignedIn());

    got.clear();
    fakes.cloud->signInAnswer = true;
    cloud.SignIn([&](bool ok) { got.push_back(ok ? "signed in" : "sign-in refused"); });
    game.RunFrames(1);
    // A name that was never saved loads as a success without data, so a caller can tell a new
    // player from a failed service.
    cloud.Load("KavoGamesSaveFile", onLoad);  // never written
    cloud.Save("KavoGamesSaveFile", Bytes("#a@1"), "03/05/2018 9:07:44", {},
               [&](bool ok, const std::string& status) { got.push_back("saved:" + std::string(ok ? "ok" : status)); });
    game.RunFrames(1);
    cloud.Load("KavoGamesSaveFile", onLoad);
    // Set between two loads that are answered in the same frame. The first still succeeds, so its
    // outcome was settled when Load was called, not when the answer arrived.
    fakes.cloud->failLoads = true;
    cloud.Load("KavoGamesSaveFile", onLoad);
    // failLoads is still on, yet the status names the bad snapshot name, so the name is checked
    // ahead of the scripted failure.
    cloud.Load("../escape", onLoad);
    game.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"signed in", "ok:none", "saved:ok", "ok:#a@1", "fail:service error:none",
                                             "fail:invalid snapshot name:none"}));
    EXPECT_EQ(fakes.cloud->Stored("KavoGamesSaveFile")->description, "03/05/2018 9:07:44");
}

TEST(DesktopServicesTest, CloudSnapshotRoundTripsThroughItsFileAcrossRuns) {
    test::TempDir data;
    // Holds zero bytes, so a save or load that treated the content as a C string would bring back
    // less.
    const std::vector<uint8_t> content = {0x23, 0x00, 0x61, 0x00, 0x40, 0x00, 0x31, 0x00};
    {
        // The inner scope ends this game and its services before the second game opens the same
        // folder, as a restart would.
        test::TestGame game({.dataDir = data.path()});
        auto s = InstallDesktopServices(game.engine());
        s.cloud->SignIn({});
        game.RunFrames(1);
        bool saved = false;
        s.cloud->Save("KavoGamesSaveFile", content, "12/18/2026 9:00:00", Bytes("png"),
                      [&](bool ok, const std::string&) { saved = ok; });
        game.RunFrames(1);
        EXPECT_TRUE(saved);
        EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "cloud" / "KavoGamesSaveFile.data"));
        bool refused = true;
        s.cloud->Save("../../outside", content, "x", {}, [&](bool ok, const std::string&) { refused = !ok; });
        game.RunFrames(1);
        EXPECT_TRUE(refused);
        EXPECT_FALSE(std::filesystem::exists(data.path() / "outside.data"));
    }
    // Shares nothing with the first game but the folder, so what it loads must have come from
    // disk. It signs in for itself before loading.
    test::TestGame game({.dataDir = data.path()});
    auto s = InstallDesktopServices(game.engine());
    std::optional<CloudSnapshot> loaded;
    s.cloud->SignIn({});
    game.RunFrames(1);
    s.cloud->Load("KavoGamesSaveFile", [&](const CloudSnapshot& snap) { loaded = snap; });
    game.RunFrames(1);
    // Checks the answer, its status and its data in that order, since the lines below dereference
    // both optionals.
    ASSERT_TRUE(loaded && loaded->ok && loaded->data);
    EXPECT_EQ(*loaded->data, content);
    EXPECT_EQ(loaded->description, "12/18/2026 9:00:00");
}

TEST(DesktopServicesTest, OversizedSnapshotFilesAreRefusedBeforeTheyAreRead) {
    test::TempDir data;
    test::TestGame game({.dataDir = data.path()});
    auto s = InstallDesktopServices(game.engine());
    s.cloud->SignIn({});
    game.RunFrames(1);
    const auto folder = data.path() / "cloud";
    std::filesystem::create_directories(folder);
    // Writes the file in blocks of 1 MiB with a shorter last one: 200 MiB takes 200 writes, 16
    // bytes take one, and 0 bytes leave an empty file. Truncating matters because the cases reuse
    // the same two names, and the second must not find the first one's 200 MiB.
    auto put = [&](const char* ext, size_t bytes, char fill) {
        std::ofstream out(folder / (std::string("KavoGamesSaveFile") + ext), std::ios::binary | std::ios::trunc);
        const std::string block(1 << 20, fill);
        for (size_t left = bytes; left > 0; left -= std::min(left, block.size()))
            out.write(block.data(), static_cast<std::streamsize>(std::min(left, block.size())));
    };
    // Stays empty if no answer came within the frame, which keeps a missing answer apart from a
    // refusal.
    auto load = [&] {
        std::optional<CloudSnapshot> loaded;
        s.cloud->Load("KavoGamesSaveFile", [&](const CloudSnapshot& snap) { loaded = snap; });
        game.RunFrames(1);
        return loaded;
    };
    // ok speaks of the content alone: the two cases with bad metadata still load their 16 bytes,
    // and only the oversized content fails.
    struct Case {
        const char* what;
        size_t dataBytes, metaBytes;
        char metaFill;
        bool ok;
    } cases[] = {
        {"content of 200 MB", 200u << 20, 0, '[', false},
        {"a description of 10 MB of brackets", 16, 10u << 20, '[', true},
        {"a description nested deep within its limit", 16, kMaxSnapshotMetaBytes, '[', true},
    };
    for (const Case& c : cases) {
        put(".data", c.dataBytes, 'x');
        put(".json", c.metaBytes, c.metaFill);
        // Made after both files are written and right before the load, to keep the writing out of
        // the measurement.
        test::PeakMemory peak;
        auto loaded = load();
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(loaded->ok, c.ok) << c.what;
        // Damaged metadata reads as no description; the content is still worth loading.
        EXPECT_EQ(loaded->description, "") << c.what;
        if (c.ok) {
            ASSERT_TRUE(loaded->data) << c.what;
            EXPECT_EQ(loaded->data->size(), c.dataBytes) << c.what;
        } else {
            EXPECT_FALSE(loaded->data) << c.what;
            EXPECT_NE(loaded->status.find("too large"), std::string::npos) << c.what << ": " << loaded->status;
        }
        // Reading in the 200 MiB file, or building something for each of millions of nested
        // brackets, would go far past this limit even if the load then gave the right answer.
        EXPECT_LT(peak.RiseKiB(), test::PeakMemory::kFewMiB) << c.what;
    }
}

TEST_F(VendorServicesTest, RewardedVideoReportsItsEventsInOrderOnALaterFrame) {
    RewardedVideoService& video = *e.GetService<RewardedVideoService>();
    std::vector<std::string> events;
    RewardedVideoEvents ev;
    ev.loaded = [&] { events.push_back("loaded"); };
    ev.failedToLoad = [&](const std::string& m) { events.push_back("failed:" + m); };
    ev.opening = [&] { events.push_back("opening"); };
    ev.started = [&] { events.push_back("started"); };
    ev.rewarded = [&] { events.push_back("rewarded"); };
    ev.closed = [&] { events.push_back("closed"); };
    int id = video.AddListener(ev);
    // Sets one callback and leaves the others empty, so the events it has no callback for must
    // pass it by without a call.
    int second = video.AddListener({.closed = [&] { events.push_back("second listener closed"); }});

    // With no fill, the load ends in failedToLoad and IsLoaded stays false.
    fakes.video->fill = false;
    video.Load("unit-1");
    game.RunFrames(1);
    EXPECT_FALSE(video.IsLoaded());
    video.Show();  // nothing loaded: nothing happens
    fakes.video->fill = true;
    video.Load("unit-1");
    EXPECT_FALSE(video.IsLoaded());
    game.RunFrames(1);
    EXPECT_TRUE(video.IsLoaded());
    video.Show();
    // Show was called just above, but its events are not here yet; they come with the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"failed:No fill", "loaded"}));
    game.RunFrames(1);
    // Showing uses the video up, so another showing needs another Load.
    EXPECT_FALSE(video.IsLoaded());

    // The player leaves early: the second showing goes from "started" to "closed" with no
    // "rewarded" between them.
    fakes.video->watchToReward = false;
    // Removed before the second showing, which is why its line appears once in the list below,
    // after the first listener's "closed".
    video.RemoveListener(second);
    video.Load("unit-1");
    game.RunFrames(1);
    video.Show();
    game.RunFrames(1);
    video.RemoveListener(id);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:No fill", "loaded", "opening", "started", "rewarded", "closed",
                                                "second listener closed", "loaded", "opening", "started", "closed"}));
    // Counts requests, not videos: the one that found no fill is among the three.
    EXPECT_EQ(fakes.video->loadRequests.size(), 3u);
}

TEST_F(VendorServicesTest, HeldVideoLoadsArriveOnlyWhenReleased) {
    RewardedVideoService& video = *e.GetService<RewardedVideoService>();
    int loaded = 0;
    video.AddListener({.loaded = [&] { ++loaded; }});
    // While this is set a load gets no answer, however many frames pass; the ten frames below show
    // it.
    fakes.video->holdLoads = true;
    video.Load("unit-1");
    game.RunFrames(10);
    EXPECT_EQ(loaded, 0);
    // Releasing the load only queues its answer, so the count is still 0 right after the call and
    // becomes 1 a frame later.
    fakes.video->FinishPendingLoads();
    EXPECT_EQ(loaded, 0);
    game.RunFrames(1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(VendorServicesTest, OfferwallVisitCreditsPointsThatAreReadAndSpent) {
    OfferwallService& wall = *e.GetService<OfferwallService>();
    std::vector<std::string> events;
    wall.AddListener({
        .connected = [&] { events.push_back("connected"); },
        .requestSucceeded = [&](const std::string& p, bool available) {
            // Success here means only that the request was answered; the flag tells whether there
            // is anything to show.
            events.push_back("request:" + p + (available ? ":content" : ":empty"));
        },
        .requestFailed = [&](const std::string& p, const std::string& err) { events.push_back("failed:" + p + ":" + err); },
        .contentDismissed = [&](const std::string& p) { events.push_back("dismissed:" + p); },
        .balance = [&](const std::string& c, int b) { events.push_back("balance:" + c + ":" + std::to_string(b)); },
    });
    // Fails with a reason instead of waiting for the connection, so a caller has to ask again once
    // connected.
    wall.RequestContent("offerwall_unit");  // not connected yet
    wall.Connect("0f8fad5b-d9cb-469f-a165-70867728950e");
    game.RunFrames(1);
    EXPECT_TRUE(wall.IsConnected());
    // The points are credited by the visit, so the balance asked for after ShowContent is 0 + 30 =
    // 30.
    fakes.offerwall->pointsPerVisit = 30;
    wall.RequestContent("offerwall_unit");
    game.RunFrames(1);
    wall.ShowContent("offerwall_unit");
    game.RunFrames(1);
    wall.GetCurrencyBalance();
    game.RunFrames(1);
    wall.SpendCurrency(30);
    // Asked in the same frame as the spend, yet it reports 0, so the spend already counts: 30 -
    // 30.
    wall.GetCurrencyBalance();
    // The next request still succeeds but brings nothing, and ShowContent then adds neither a
    // dismissal nor points.
    fakes.offerwall->contentAvailable = false;
    wall.RequestContent("offerwall_unit");
    game.RunFrames(1);
    wall.ShowContent("offerwall_unit");  // no content came: nothing to show
    game.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:offerwall_unit:not connected", "connected", "request:offerwall_unit:content",
                                                "dismissed:offerwall_unit", "balance:points:30", "balance:points:0",
                                                "request:offerwall_unit:empty"}));
    EXPECT_EQ(fakes.offerwall->spent, (std::vector<int>{30}));
}

// A spend is answered with the amount taken, and never takes more than the balance.
TEST_F(VendorServicesTest, OfferwallSpendIsConfirmedOrRefused) {
    OfferwallService& wall = *e.GetService<OfferwallService>();
    std::vector<std::string> events;
    wall.AddListener({
        .spent = [&](const std::string& c, int n) { events.push_back("spent:" + c + ":" + std::to_string(n)); },
        .spendFailed = [&](const std::string& err) { events.push_back("refused:" + err); },
    });
    // Set directly, without a connection or a visit, as only spending is tested here.
    fakes.offerwall->balance = 30;
    // 40 is more than the 30 held, so it is refused whole rather than cut down to 30.
    wall.SpendCurrency(40);
    // Spending nothing counts as a refusal too, with the same message as too large a sum.
    wall.SpendCurrency(0);
    fakes.offerwall->spendError = "server down";
    wall.SpendCurrency(30);
    EXPECT_TRUE(events.empty());  // answers come on a later frame
    game.RunFrames(1);
    // Cleared only after the refusals arrived. The same 30 then goes through, which shows that the
    // failed spend had taken nothing.
    fakes.offerwall->spendError.clear();
    wall.SpendCurrency(30);
    game.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"refused:not enough currency", "refused:not enough currency",
                                                "refused:server down", "spent:points:30"}));
    // Refused spends leave no entry, so one of the four calls is recorded.
    EXPECT_EQ(fakes.offerwall->spent, std::vector<int>{30});
    EXPECT_EQ(fakes.offerwall->balance, 0);
}

TEST_F(VendorServicesTest, SocialPostResultsFollowTheScript) {
    SocialPostService& social = *e.GetService<SocialPostService>();
    std::vector<std::string> got;
    auto onPost = [&](const SocialPostResult& r) {
        switch (r.status) {
        case SocialPostResult::Status::Success: got.push_back("success"); break;
        case SocialPostResult::Status::Failure: got.push_back("failure:" + std::to_string(r.errorCode) + ":" + r.errorMessage); break;
        case SocialPostResult::Status::Cancelled: got.push_back("cancelled"); break;
        }
    };
    fakes.social->logInSucceeds = false;
    // The second argument carries the reason when the log-in is refused and the player's name when
    // it succeeds.
    social.LogIn([&](bool ok, const std::string& who) { got.push_back((ok ? "in:" : "refused:") + who); });
    game.RunFrames(1);
    EXPECT_FALSE(social.IsLoggedIn());
    fakes.social->logInSucceeds = true;
    social.LogIn([&](bool ok, const std::string& who) { got.push_back((ok ? "in:" : "refused:") + who); });
    game.RunFrames(1);
    EXPECT_TRUE(social.IsLoggedIn());
    // Two scripted results for three posts: they are used up in order, and the third post, with
    // none left, succeeds.
    fakes.social->nextResults = {{SocialPostResult::Status::Failure, "", 187, "Status is a duplicate."},
                                 {SocialPostResult::Status::Cancelled}};
    social.Post({"first", {}}, onPost);
    social.Post({"second", {}}, onPost);
    social.Post({"third", Bytes("png")}, onPost);
    // Still just the two log-in answers; no post has answered inside its call.
    EXPECT_EQ(got.size(), 2u);
    game.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"refused:log-in refused", "in:local-player", "failure:187:Status is a duplicate.",
                                             "cancelled", "success"}));
    ASSERT_EQ(fakes.social->posts.size(), 1u);  // only what was posted
    EXPECT_EQ(fakes.social->posts[0].text, "third");
}

TEST_F(VendorServicesTest, APictureSentAsBase64IsPostedDecodedAndAnUnreadableOneFails) {
    SocialPostService& social = *e.GetService<SocialPostService>();
    std::vector<SocialPostResult> got;
    // The picture goes in as Base64 text, with the byte field before it left empty; the fake's
    // record below holds the decoded bytes.
    social.Post({"readable", {}, EncodeBase64(Bytes("\x89PNG"))}, [&](const SocialPostResult& r) { got.push_back(r); });
    // The asterisk is not in the Base64 alphabet, so decoding fails. The post ends with error 400
    // and leaves no record, rather than going out without its picture.
    social.Post({"unreadable", {}, "not*base64"}, [&](const SocialPostResult& r) { got.push_back(r); });
    game.RunFrames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].status, SocialPostResult::Status::Success);
    EXPECT_EQ(got[1].status, SocialPostResult::Status::Failure);
    EXPECT_EQ(got[1].errorCode, 400);
    ASSERT_EQ(fakes.social->posts.size(), 1u);
    EXPECT_EQ(fakes.social->posts[0].text, "readable");
    EXPECT_EQ(fakes.social->posts[0].png, Bytes("\x89PNG"));
}

TEST(DesktopServicesTest, PostGoesToTheOutboxWithItsPicture) {
    test::TestGame game;
    auto s = InstallDesktopServices(game.engine());
    std::optional<SocialPostResult> result;
    s.social->Post({"Look at my room! http://127.0.0.1/share", Bytes("\x89PNG")}, [&](const SocialPostResult& r) { result = r; });
    game.RunFrames(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, SocialPostResult::Status::Success);
    // On success, detail holds the path of the text file that was written.
    std::filesystem::path text = result->detail;
    EXPECT_EQ(text.parent_path(), game.dataDir() / "outbox");
    std::ifstream in(text);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "Look at my room! http://127.0.0.1/share");
    auto png = text;
    // The picture lies beside the text under the same name, so the one path leads to both.
    png.replace_extension(".png");
    // Four bytes: the escaped 0x89 and the three letters after it.
    EXPECT_EQ(std::filesystem::file_size(png), 4u);
}

TEST(DesktopServicesTest, AdBridgeAnswersFromSettingsAtOnce) {
    test::TestGame game({.settings = {{"vendor.adbridge.installedApps", "com.example.one,com.example.two"},
                                      {"vendor.adbridge.permissionsGranted", "false"}}});
    auto s = InstallDesktopServices(game.engine());
    AdBridgeService& bridge = *game.engine().GetService<AdBridgeService>();
    EXPECT_TRUE(bridge.IsInstalledApplication("com.example.two"));
    // Whole entries of the comma-separated setting are compared; being the start of a listed name
    // is not enough.
    EXPECT_FALSE(bridge.IsInstalledApplication("com.example"));
    EXPECT_FALSE(bridge.CheckPermission());
    bridge.RequestPermission();
    // No frame is run in between: the request changes the answer at once.
    EXPECT_TRUE(bridge.CheckPermission());
    const std::string both = "android.permission.GET_ACCOUNTS,android.permission.WRITE_EXTERNAL_STORAGE";
    EXPECT_FALSE(bridge.CheckPermissionArr(both));
    bridge.RequestPermissionArr("android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_TRUE(bridge.CheckPermissionArr("android.permission.WRITE_EXTERNAL_STORAGE"));
    // A list passes only when each permission in it is granted. One of the two was requested, so
    // that one passes alone and the pair still fails.
    EXPECT_FALSE(bridge.CheckPermissionArr(both));
    bridge.AppInstallReady("7", "mid", "com.example.three");
    EXPECT_EQ(s.adBridge->calls.back(), "appInstallReady(7,mid,com.example.three)");
    // The log counts from 0: two app lookups, a check, a request and another check fill entries 0
    // to 4, so the first list check is entry 5.
    EXPECT_EQ(s.adBridge->calls[5], "checkPermissionArr(" + both + ")");
}

struct PurchaseCase {
    const char* name;
    // Loaded into the fake's nextResults before the first purchase; left empty, the fake grants
    // the purchase.
    std::vector<PurchaseResult> script;
    std::vector<std::string> expected;  // status:product, one per purchase
};

std::string Describe(const PurchaseResult& r) {
    switch (r.status) {
    case PurchaseResult::Status::Success: return "granted:" + r.productId;
    case PurchaseResult::Status::Failure: return "failed:" + r.productId + ":" + r.error;
    case PurchaseResult::Status::Cancelled: return "cancelled:" + r.productId;
    case PurchaseResult::Status::AlreadyGranted: return "already:" + r.productId;
    }
    // Reached only by a value outside the four statuses. With no default in the switch, compilers
    // can warn when a new status is left out.
    return "?";
}

TEST(PurchaseServiceTest, ProductIsGrantedOnlyOnSuccessAndOncePerOrder) {
    using S = PurchaseResult::Status;
    // The last two cases need an order id to be one word. The ledger keeps an order as a line of
    // words, "pending GPA.1 gold_1000", which a blank or newline inside the id would break up.
    const std::vector<PurchaseCase> cases = {
        {"plain success", {}, {"granted:gold_100"}},
        {"store failure", {{S::Failure, "", "", "billing unavailable"}}, {"failed:gold_100:billing unavailable"}},
        {"player cancels", {{S::Cancelled}}, {"cancelled:gold_100"}},
        {"same order reported twice", {{S::Success, "", "GPA.1"}, {S::Success, "", "GPA.1"}},
         {"granted:gold_100", "already:gold_100"}},
        {"success without an order id", {{S::Success, "", "\n"}}, {"failed:gold_100:no order id"}},
        {"an order id of two words", {{S::Success, "", "GPA 1"}}, {"failed:gold_100:no order id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame game;
        auto s = InstallFakeServices(game.engine());
        for (auto r : c.script) s.purchases->nextResults.push_back(r);
        std::vector<std::string> got;
        // Makes as many purchases as there are expected answers, each finished by its own frame,
        // since a purchase made while another is open is refused as busy.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            s.purchases->Purchase("gold_100", [&](const PurchaseResult& r) { got.push_back(Describe(r)); });
            // Before the frame runs there are only the answers of earlier rounds: none in round 0,
            // one in round 1.
            EXPECT_TRUE(got.size() == i);  // never inside the call
            game.RunFrames(1);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(PurchaseServiceTest, SecondPurchaseWhileOneIsOpenIsRefused) {
    test::TestGame game;
    auto s = InstallFakeServices(game.engine());
    std::vector<std::string> got;
    s.purchases->Purchase("a", [&](const PurchaseResult& r) { got.push_back(Describe(r)); });
    s.purchases->Purchase("b", [&](const PurchaseResult& r) { got.push_back(Describe(r)); });
    EXPECT_TRUE(got.empty());
    game.RunFrames(1);
    // The refusal is queued like any answer and arrives behind the first purchase's result, in the
    // order of the calls.
    EXPECT_EQ(got, (std::vector<std::string>{"granted:a", "failed:b:busy"}));
    // The refused purchase never got as far as being asked, so only the first is recorded.
    EXPECT_EQ(s.purchases->asked, (std::vector<std::string>{"a"}));
}

// The stand-ins' questions name what the player buys or earns as the game shows it.
TEST(DesktopServicesTest, StandInBoxesNameTheProductAndTheCurrency) {
    test::TestGame game;
    std::vector<std::string> asked;
    // Stands in for the player: it keeps the wording and answers 0 to every question, which the
    // balance at the end shows to be a completed visit.
    AskPlayer ask = [&](const Question& q) {
        asked.push_back(q.message);
        return std::optional<int>(0);
    };
    auto queue = ServiceResultQueue::For(game.engine());
    StandInPurchases store(queue, {}, ask);
    store.Purchase("Tamsel2_pk_glo_limitedgold", {}, "Limited Gold Pack");
    // Finishes the first purchase, or the second would be refused as busy and ask nothing.
    game.RunFrames(1);
    store.Purchase("gold_100", {});
    game.RunFrames(1);
    StandInOfferwall wall(queue, ask);
    wall.pointsPerVisit = 30;
    wall.currency = "gold";
    wall.Connect("user");
    game.RunFrames(1);
    wall.RequestContent("offerwall_unit");
    game.RunFrames(1);
    wall.ShowContent("offerwall_unit");
    game.RunFrames(1);
    // One question for each purchase and one for the wall; checked first because the lines below
    // index the list.
    ASSERT_EQ(asked.size(), 3u);
    // rfind with position 0 can match only at the start, so this tests how the message begins.
    EXPECT_EQ(asked[0].rfind("Buy Limited Gold Pack?", 0), 0u) << asked[0];
    EXPECT_EQ(asked[0].find("Tamsel2"), std::string::npos) << asked[0];
    EXPECT_EQ(asked[1].rfind("Buy gold_100?", 0), 0u) << asked[1];  // no name given: the id
    EXPECT_NE(asked[2].find("for 30 gold?"), std::string::npos) << asked[2];
    EXPECT_EQ(wall.balance, 30);

    // The same wording depends on the currency, which the installed desktop services take from
    // this setting.
    test::TestGame desktop({.settings = {{"vendor.offerwall.desktopCurrency", "gold"}}});
    EXPECT_EQ(InstallDesktopServices(desktop.engine()).offerwall->currency, "gold");
}

TEST(DesktopServicesTest, GrantedOrdersAreRememberedAcrossRuns) {
    test::TempDir data;
    using S = PurchaseResult::Status;
    std::vector<std::string> got;
    // Each round builds and ends a whole game; the data folder and the list of answers are all
    // that outlive it.
    for (int run = 0; run < 2; ++run) {
        test::TestGame game({.dataDir = data.path(), .settings = {{"vendor.purchase.desktopAnswer", "buy"}}});
        auto s = InstallDesktopServices(game.engine());
        // Both runs report the same order id. The first grants it, and the second has to find it
        // in what the first left on disk.
        s.purchases->nextResults.push_back({S::Success, "", "GPA.7"});
        s.purchases->Purchase("pass", [&](const PurchaseResult& r) { got.push_back(Describe(r)); });
        game.RunFrames(1);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"granted:pass", "already:pass"}));
}

TEST(DesktopServicesTest, HeadlessStandInsTakeTheirAnswersFromSettings) {
    // The answer is written with a capital here and still gives a cancelled purchase.
    test::TestGame game({.settings = {{"vendor.purchase.desktopAnswer", "Cancel"},
                                      {"vendor.video.desktopAnswer", "close"},
                                      {"vendor.offerwall.desktopAnswer", "complete"},
                                      {"vendor.offerwall.desktopPoints", "25"}}});
    auto s = InstallDesktopServices(game.engine());
    std::vector<std::string> got;
    s.purchases->Purchase("gold", [&](const PurchaseResult& r) { got.push_back(Describe(r)); });
    s.video->AddListener({.rewarded = [&] { got.push_back("rewarded"); }, .closed = [&] { got.push_back("closed"); }});
    s.video->Load("unit");
    s.offerwall->Connect("user");
    // Delivers the loaded video and the connection, without which Show and RequestContent below
    // would have nothing to work with.
    game.RunFrames(1);
    s.video->Show();
    s.offerwall->RequestContent("offerwall_unit");
    game.RunFrames(1);
    s.offerwall->ShowContent("offerwall_unit");
    game.RunFrames(1);
    // "close" ends the video without a reward, so "closed" stands alone after the cancelled
    // purchase.
    EXPECT_EQ(got, (std::vector<std::string>{"cancelled:gold", "closed"}));
    // One completed visit credits the 25 points named in the settings.
    EXPECT_EQ(s.offerwall->balance, 25);
}

}  // namespace
}  // namespace hl
