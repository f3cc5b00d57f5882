// The game's side of coupons and timed events, on the whole game at the title with the fake
// client: the coupon popup's checks before sending, the rewards granted through the coupon
// table, the alerts for each code, the event rewards of each kind with a popup of their own,
// the title asking at each visit, and the popup's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Device.h"
#include "engine/text/TextMarkup.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/CheckCouponManager.h"
#include "game/rewards/CouponPop.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/RewardPopups.h"
#include "game/rewards/TimeEventCheckManager.h"
#include "tests/game/rewards/CouponClientFixture.h"
#include "tests/support/TitleGame.h"

namespace hl::test {
namespace {

using eScene = CommonDefine::eScene;

std::string Answer(const std::string& code, const std::string& rest = "") {
    return R"({"code":")" + code + R"(","desc":"said")" + rest + "}";
}

std::string EventList(const std::string& compList) {
    return R"({"code":"310000","data":[{"evtId":"E1","evtName":"Sale","evtStartTime":"","evtEndTime":"","appId":"A1","compList":)" +
           compList + "}]}";
}

// The game at the title whose services answer from these texts.
struct Answers {
    std::string userId = "u1";
    std::string events = R"({"code":"310000","data":[]})";
    std::string check = Answer("NUC", R"(,"data":[{"compIdx":0,"compCnt":500},{"compIdx":2,"compCnt":1}])");
    std::string use = Answer("Y");
    std::string confirm = Answer("Y");
};

class CouponTitleTest : public ::testing::Test {
protected:
    void Boot(BootOptions o = {}) {
        title = std::make_unique<TitleGame>(std::move(o), [this](BootedGame& g) {
            auto backend = std::make_unique<NullAudioBackend>();
            sounds = backend.get();
            AudioSystem::Install(g.engine(), std::move(backend));
            FakeHttpClient& http = g.http();
            http.On(CouponID::kUserIdPath, [this](FakeHttpRequest& r, size_t) {
                r.Answer(200, R"({"code":"Y","desc":")" + answers.userId + R"("})");
            });
            http.On(TimeEventManager::kCheckPath, [this](FakeHttpRequest& r, size_t) { r.Answer(200, answers.events); });
            http.On(TimeEventManager::kConfirmPath, [](FakeHttpRequest& r, size_t) { r.Answer(200, R"({"code":"310000"})"); });
            http.On(CouponManager::kCheckPath, [this](FakeHttpRequest& r, size_t) { r.Answer(200, answers.check); });
            http.On(CouponManager::kUsePath, [this](FakeHttpRequest& r, size_t) { r.Answer(200, answers.use); });
            http.On(CouponManager::kConfirmPath, [this](FakeHttpRequest& r, size_t) { r.Answer(200, answers.confirm); });
            if (serveAtBoot) serveAtBoot(http);
        });
        ASSERT_NE(title->main, nullptr);
        game().RunFrames(5);
    }
    TestGame& game() { return title->g.game(); }
    FakeHttpClient& http() { return title->g.http(); }
    GameBase* root() { return title->g.root(); }
    RPopupManager& popups() { return title->popups(); }
    RPopupController* Front() { return popups().CurPopup(); }
    template <class T>
    T* FrontAs() {
        RPopupController* pop = Front();
        return pop ? pop->gameObject()->GetComponent<T>() : nullptr;
    }
    [[nodiscard]] bool CloseFront() {
        return PassedSteps([&] {
            ASSERT_NE(Front(), nullptr);
            Front()->OnClosePopup();
            game().RunFrames(3);
        });
    }
    int Goods(const char* key) { return SaveText::ToInt(DataManager::Get().GetData(key, "0")); }
    std::vector<std::string> Effects() { return sounds->EffectIds(); }
    bool LoadingShown() { return root()->loadingObj->IsShown(); }
    // Opens the coupon popup with the title's button and types the code.
    CouponPop* OpenCouponPop(const std::string& code) {
        EXPECT_TRUE(game().Tap("Main/CouponBtn"));
        game().RunFrames(2);
        auto* pop = FrontAs<CouponPop>();
        if (!pop) return nullptr;
        EXPECT_TRUE(game().Tap(PathOf(pop->input->gameObject())));
        game().TypeText(code);
        return pop;
    }
    static std::string PathOf(GameObject* o) {
        std::string path;
        for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
        return path;
    }
    [[nodiscard]] bool TapOk(CouponPop* pop) {
        return PassedSteps([&] {
            ASSERT_TRUE(game().Tap(PathOf(pop->gameObject()->Find("Window/OkBtn"))));
            game().RunFrames(5);
        });
    }
    // Leaves the title for the record and comes back: a new visit.
    [[nodiscard]] bool VisitTheTitleAgain() {
        return PassedSteps([&] {
            title->g.scenes().OnChangeScene(eScene::Scene_Record, false);
            ASSERT_TRUE(title->g.RunUntilScene("Scene_Record"));
            title->g.scenes().OnChangeScene(eScene::Scene_Main, false);
            ASSERT_TRUE(title->g.RunUntilScene("Scene_Main"));
        });
    }
    // Redeems a code through the popup, or straight through the client.
    [[nodiscard]] bool Redeem(const std::string& code, bool viaPopup) {
        return PassedSteps([&] {
            if (!viaPopup) {
                CouponManager::Instance()->CouponCheck(code);
                game().RunFrames(5);
                return;
            }
            CouponPop* pop = OpenCouponPop(code);
            ASSERT_NE(pop, nullptr);
            ASSERT_TRUE(TapOk(pop));
        });
    }

    Answers answers;
    // Answers of the test's own, in place before the title's first visit asks anything.
    std::function<void(FakeHttpClient&)> serveAtBoot;
    NullAudioBackend* sounds = nullptr;
    std::unique_ptr<TitleGame> title;
};

TEST_F(CouponTitleTest, ARedeemedCouponIsGrantedThroughTheCouponTableWithItsPopups) {
    Boot();
    ASSERT_EQ(CouponID::UserID(), "u1");
    CouponPop* pop = OpenCouponPop("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->testObj->activeSelf());
    EXPECT_FALSE(title->g.lib().mMainIcon->activeSelf());
    ASSERT_TRUE(TapOk(pop));
    const auto checks = http().RequestsTo(CouponManager::kCheckPath);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0]->url().find("couponNum=GIFT-GOLD-0500"), std::string::npos);
    EXPECT_FALSE(LoadingShown());

    // Kind 0 is reward row 0 (gold), kind 2 row 7 (the fairy set), both under the coupon title.
    auto* reward = FrontAs<ItemRewardPop>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->couponDescTitle, "Coupon Reward");
    EXPECT_EQ(reward->rewardItemName, "500 Gold");
    EXPECT_EQ(Goods("CanBuyValue"), 500);
    ASSERT_TRUE(CloseFront());
    reward = FrontAs<ItemRewardPop>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardItemName, "Fairy Set");
    EXPECT_EQ(DataManager::Get().GetData("rewardPack", ""), "FairyCoupon");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(http().RequestsTo(CouponManager::kConfirmPath).size(), 1u);
}

TEST_F(CouponTitleTest, OfflineOkExplainsAndSendsNothing) {
    Boot();
    title->g.services().device->SetNetworkReachable(false);
    CouponPop* pop = OpenCouponPop("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapOk(pop));
    ASSERT_EQ(popups().commonPopups.size(), 1u);
    EXPECT_EQ(popups().commonPopups[0].message, LocalizeText("NETWORK_CHECK_ALERT"));
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(FrontAs<CouponPop>(), pop);  // the entry stays open

    EXPECT_TRUE(http().RequestsTo(CouponManager::kCheckPath).empty());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(title->g.lib().mMainIcon->activeSelf());
    ASSERT_TRUE(game().Tap(PathOf(pop->gameObject()->Find("Window/CancelBtn"))));
    game().RunFrames(3);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_TRUE(title->g.lib().mMainIcon->activeSelf());
}

TEST_F(CouponTitleTest, TheTestButtonGrantsRowSevenOnlyInTestMode) {
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        BootOptions o;
        o.testMode = testMode;
        Boot(o);
        CouponPop* pop = OpenCouponPop("");
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->testObj->activeSelf(), testMode);
        // Called by name as a hidden button would be, the handler checks the mode itself.
        pop->gameObject()->SendMessage("OnTest");
        game().RunFrames(3);
        auto* reward = FrontAs<ItemRewardPop>();
        EXPECT_EQ(reward != nullptr, testMode);
        EXPECT_EQ(DataManager::Get().GetData("rewardPack", ""), testMode ? "FairyCoupon" : "");
        title.reset();
    }
}

struct AlertCase {
    const char* code;
    const char* desc;
    std::string message;  // empty: the localized key below
    const char* key;
};

TEST_F(CouponTitleTest, EachCodeHasItsAlert) {
    Boot();
    const AlertCase cases[] = {
        {"CUBU", "d", "", "Text_CUBU"},
        {"CUA", "d", "", "Text_CUA"},
        {"CEA", "d", "", "Text_CEA"},
        {"IC", "d", "", "COUPON_NUM_FAIL"},
        {"NEU", "d", "", "Text_NEU"},
        {"N", "d", "", "Text_N"},
        {CouponManager::kNoUserID, "d", "", "NETWORK_FAIL"},
        {CouponManager::kNoPackageName, "d", "", "Text_N"},
        {CouponManager::kNoReward, "d", "", "COUPON_NO_REWARD"},
        {"XQ", "Strange answer", "Strange answer\n(XQ)", ""},
        {CouponManager::kConnectionError, CouponManager::kConnectionErrorDesc, "", "NETWORK_FAIL"},
        {"", "Nothing", "Nothing\n()", ""},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string expected = c.message.empty() ? LocalizeText(c.key) : c.message;
        EXPECT_NE(expected, c.key);  // the key is in the table
        EXPECT_EQ(CheckCouponManager::FailMessage(c.code, c.desc), expected);
    }
    // The service's own texts show as they came, never as mark-up.
    const std::string shown = CheckCouponManager::FailMessage("[ff0000]X", "[b]bold[/b]");
    EXPECT_NE(shown, "[b]bold[/b]\n([ff0000]X)");
    EXPECT_EQ(StripMarkup(shown), "[b]bold[/b]\n([ff0000]X)");
    // A refusal as the player meets it: the overlay goes and the alert says why.
    answers.check = Answer("CEA");
    CouponPop* pop = OpenCouponPop("LATE-OVER-2025");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapOk(pop));
    ASSERT_TRUE(game().RunUntil([&] { return !popups().commonPopups.empty(); }));
    EXPECT_EQ(http().RequestsTo(CouponManager::kCheckPath).size(), 1u);
    EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("Text_CEA"));
    EXPECT_EQ(popups().commonPopups.back().title, "COMMON_ALERT");
    EXPECT_FALSE(LoadingShown());
}

// A service that is down, answers 500, garbage or nothing: the player reads the game's own
// network message in the game's language, never the client's description.
TEST_F(CouponTitleTest, AServiceNeverReachedIsToldInTheGamesLanguage) {
    for (const char* lang : {"en", "zh-TW"}) {
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(lang) + " mode " + std::to_string(mode));
            BootOptions o;
            o.language = lang;
            Boot(o);
            http().On(CouponManager::kCheckPath, [mode](FakeHttpRequest& r, size_t) {
                if (mode == 0) r.Answer(500, R"({"code":"N","desc":"down"})");
                else if (mode == 1) r.Answer(200, "<html>garbage</html>");
                else r.Answer(200, "");
            });
            CouponPop* pop = OpenCouponPop("GIFT-GOLD-0500");
            ASSERT_NE(pop, nullptr);
            ASSERT_TRUE(TapOk(pop));
            ASSERT_TRUE(game().RunUntil([&] { return !popups().commonPopups.empty(); }));
            const std::string shown = popups().commonPopups.back().message;
            EXPECT_EQ(shown, LocalizeText("NETWORK_FAIL"));
            EXPECT_EQ(shown.find(CouponManager::kConnectionErrorDesc), std::string::npos);
            EXPECT_EQ(shown.find(CouponManager::kConnectionError), std::string::npos);
            // No Hangul syllable: their UTF-8 lead bytes are 0xEA to 0xED.
            EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](char ch) {
                const auto b = static_cast<unsigned char>(ch);
                return b >= 0xEA && b <= 0xED;
            }));
            EXPECT_FALSE(LoadingShown());
            title.reset();
        }
    }
}

// The id could not be had at start: the next redeem asks for it again, with repeats of its
// own, and once the service is back a redeem goes through.
TEST_F(CouponTitleTest, AnIdMissedAtStartIsAskedForAgainByTheNextRedeem) {
    bool idDown = true;
    size_t idAsks = 0;
    Boot();
    http().On(CouponID::kUserIdPath, [&](FakeHttpRequest& r, size_t) {
        ++idAsks;
        if (idDown) r.Answer(500, "");
        else r.Answer(200, R"({"code":"Y","desc":"u7"})");
    });
    CouponID::DeleteUserID();
    CouponID::Instance()->getUserID();
    game().RunFrames(10);
    ASSERT_TRUE(CouponID::UserID().empty());
    EXPECT_EQ(idAsks, 4u);

    // Still down: this redeem makes its own four attempts, then the network alert.
    CouponPop* pop = OpenCouponPop("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapOk(pop));
    ASSERT_TRUE(game().RunUntil([&] { return !popups().commonPopups.empty(); }));
    EXPECT_EQ(idAsks, 8u);
    EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("NETWORK_FAIL"));
    EXPECT_TRUE(http().RequestsTo(CouponManager::kCheckPath).empty());
    EXPECT_FALSE(LoadingShown());
    ASSERT_TRUE(CloseFront());

    // Back again: the redeem fetches the id and the coupon is granted.
    idDown = false;
    pop = OpenCouponPop("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapOk(pop));
    ASSERT_TRUE(game().RunUntil([&] { return FrontAs<ItemRewardPop>() != nullptr; }));
    EXPECT_EQ(CouponID::UserID(), "u7");
    EXPECT_EQ(http().RequestsTo(CouponManager::kCheckPath).size(), 1u);
    EXPECT_EQ(Goods("CanBuyValue"), 500);
}

// The service spends the code at the first use and that answer never arrives in time. However
// the game hears of it afterwards (a repeat of the use, a later redeem, a later start), the
// reward is given exactly once, and from then on the code is simply used.
TEST_F(CouponTitleTest, AUseWhoseAnswerCameTooLateIsGrantedExactlyOnce) {
    enum class After { RepeatHearsUsed, RedeemAgain, StartAgain };
    const char* code = "GIFT-GOLD-0500";
    for (After after : {After::RepeatHearsUsed, After::RedeemAgain, After::StartAgain}) {
        SCOPED_TRACE(static_cast<int>(after));
        TempDir data;
        BootOptions o;
        o.dataDir = data.path();
        bool spent = false;
        bool healthy = after == After::RepeatHearsUsed;
        serveAtBoot = [&](FakeHttpClient& http) {
            http.On(CouponManager::kCheckPath, [&](FakeHttpRequest& r, size_t) {
                r.Answer(200, spent ? Answer("CUA") : Answer("NUC", R"(,"data":[{"compIdx":0,"compCnt":500}])"));
            });
            http.On(CouponManager::kUsePath, [&](FakeHttpRequest& r, size_t) {
                // The first use is spent on the service; its answer is held.
                if (!spent) {
                    spent = true;
                    return;
                }
                if (healthy) r.Answer(200, Answer("CUA"));
                else r.Fail("Timeout was reached");
            });
        };
        Boot(o);
        const int before = Goods("CanBuyValue");
        CouponPop* pop = OpenCouponPop(code);
        ASSERT_NE(pop, nullptr);
        ASSERT_TRUE(TapOk(pop));
        ASSERT_TRUE(spent);
        if (after == After::StartAgain) {
            // The game is gone before any answer came.
            title.reset();
            healthy = true;
            Boot(o);
        } else {
            // The client gives the held answer up at its time limit, as the real one does.
            http().RequestsTo(CouponManager::kUsePath).front()->Fail("Timeout was reached");
            game().RunFrames(5);
        }
        if (after == After::RedeemAgain) {
            ASSERT_TRUE(game().RunUntil([&] { return !popups().commonPopups.empty(); }));
            EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("NETWORK_FAIL"));
            EXPECT_EQ(Goods("CanBuyValue"), before);
            ASSERT_TRUE(CloseFront());
            healthy = true;
            ASSERT_TRUE(Redeem(code, true));
        }
        // Started again, the title's visit settles the kept use by itself.
        ASSERT_TRUE(game().RunUntil([&] { return FrontAs<ItemRewardPop>() != nullptr; }));
        EXPECT_EQ(Goods("CanBuyValue"), before + 500);
        ASSERT_TRUE(CloseFront());
        EXPECT_FALSE(DataManager::Get().HasData(CouponManager::PendingUseKey(code)));

        // Granted once: the next redeem of the code only says it was used.
        const size_t alerts = popups().commonPopups.size();
        ASSERT_TRUE(Redeem(code, after != After::StartAgain));
        ASSERT_TRUE(game().RunUntil([&] { return popups().commonPopups.size() > alerts; }));
        EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("Text_CUA"));
        EXPECT_EQ(Goods("CanBuyValue"), before + 500);
        title.reset();
        serveAtBoot = nullptr;
    }
}

// The game is killed while the use is on its way. At the next start nobody types the code:
// the title's visit settles the kept use by itself, granted once whether the use had reached
// the service or not, and while the service cannot be reached nothing is said and the record
// waits for the next visit.
TEST_F(CouponTitleTest, AUseLostToAKillIsSettledByItselfAtTheNextStart) {
    enum class Service { SpentTheCode, NeverHeardTheUse, DownAtFirst };
    const char* code = "GIFT-GOLD-0500";
    for (Service service : {Service::SpentTheCode, Service::NeverHeardTheUse, Service::DownAtFirst}) {
        SCOPED_TRACE(static_cast<int>(service));
        TempDir data;
        BootOptions o;
        o.dataDir = data.path();
        bool spent = false;
        bool down = false;
        bool holdUses = true;
        serveAtBoot = [&](FakeHttpClient& http) {
            http.On(CouponManager::kCheckPath, [&](FakeHttpRequest& r, size_t) {
                if (down) r.Fail("Couldn't connect to server");
                else r.Answer(200, spent ? Answer("CUA") : Answer("NUC", R"(,"data":[{"compIdx":0,"compCnt":500}])"));
            });
            http.On(CouponManager::kUsePath, [&](FakeHttpRequest& r, size_t) {
                if (holdUses) {  // the game is killed before this answer comes
                    spent = service != Service::NeverHeardTheUse;
                    return;
                }
                r.Answer(200, spent ? Answer("CUA") : Answer("Y"));
                spent = true;
            });
        };
        Boot(o);
        const int before = Goods("CanBuyValue");
        CouponPop* pop = OpenCouponPop(code);
        ASSERT_NE(pop, nullptr);
        ASSERT_TRUE(TapOk(pop));
        ASSERT_EQ(http().RequestsTo(CouponManager::kUsePath).size(), 1u);
        title.reset();

        holdUses = false;
        down = service == Service::DownAtFirst;
        Boot(o);
        if (down) {
            game().RunFrames(20);
            EXPECT_EQ(http().RequestsTo(CouponManager::kCheckPath).size(), 4u);
            EXPECT_TRUE(popups().commonPopups.empty());
            EXPECT_EQ(Front(), nullptr);
            EXPECT_FALSE(LoadingShown());
            EXPECT_TRUE(DataManager::Get().HasData(CouponManager::PendingUseKey(code)));
            // The next visit finds the service back.
            down = false;
            ASSERT_TRUE(VisitTheTitleAgain());
        }
        ASSERT_TRUE(game().RunUntil([&] { return FrontAs<ItemRewardPop>() != nullptr; }));
        EXPECT_EQ(Goods("CanBuyValue"), before + 500);
        ASSERT_TRUE(CloseFront());
        game().RunFrames(5);
        EXPECT_FALSE(DataManager::Get().HasData(CouponManager::PendingUseKey(code)));
        EXPECT_TRUE(popups().commonPopups.empty());
        EXPECT_EQ(http().RequestsTo(CouponManager::kConfirmPath).size(), 1u);

        // Once granted, a later visit asks nothing more, and the code is simply used.
        const size_t checks = http().RequestsTo(CouponManager::kCheckPath).size();
        ASSERT_TRUE(VisitTheTitleAgain());
        game().RunFrames(5);
        EXPECT_EQ(http().RequestsTo(CouponManager::kCheckPath).size(), checks);
        ASSERT_TRUE(Redeem(code, false));
        ASSERT_TRUE(game().RunUntil([&] { return !popups().commonPopups.empty(); }));
        EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("Text_CUA"));
        EXPECT_EQ(Goods("CanBuyValue"), before + 500);
        title.reset();
        serveAtBoot = nullptr;
    }
}

TEST_F(CouponTitleTest, AConfirmThatGivesUpIsToldAfterTheRewardPopups) {
    Boot();
    answers.confirm = Answer("N");
    CouponPop* pop = OpenCouponPop("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapOk(pop));
    game().RunFrames(10);
    EXPECT_EQ(http().RequestsTo(CouponManager::kConfirmPath).size(), 4u);
    EXPECT_TRUE(popups().commonPopups.empty());
    ASSERT_TRUE(CloseFront());
    EXPECT_TRUE(popups().commonPopups.empty());
    ASSERT_TRUE(CloseFront());
    game().RunFrames(3);
    ASSERT_EQ(popups().commonPopups.size(), 1u);
    EXPECT_EQ(popups().commonPopups[0].message, LocalizeText("Text_N"));
}

TEST_F(CouponTitleTest, RewardsTheGameCannotGrantAreSkipped) {
    Boot();
    auto* check = root()->gameObject()->GetComponent<CheckCouponManager>();
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->rewardInfoList.size(), 3u);
    const std::vector<CouponServerData::Reward> rewards = {{0, 500, ""}, {2, 1, ""}, {3, 1, ""}, {1, 0, ""}, {1, -5, ""}, {-1, 5, ""}};
    game().log().Clear();
    auto list = check->RewardList(rewards);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].canGetDataIndex, 0);
    EXPECT_EQ(list[0].getValue, 500);
    EXPECT_EQ(list[1].canGetDataIndex, 7);
    EXPECT_EQ(list[1].itemDesc, "Coupon Reward");
    EXPECT_EQ(game().log().Count("has no coupon-table record; skipped"), 2);
    EXPECT_EQ(game().log().Count("; skipped"), 4);

    // Records that name no row the reward table can grant.
    check->rewardInfoList = {{"x"}, {"99"}, {""}};
    EXPECT_TRUE(check->RewardList({{0, 1, ""}, {1, 1, ""}, {2, 1, ""}}).empty());
    EXPECT_TRUE(game().log().Contains("reward row 99 is not in the reward table"));

    // Nothing left to grant: an alert, no popups and no grant.
    check->OnCouponReward({{1, 1, ""}});
    game().RunFrames(2);
    EXPECT_EQ(FrontAs<ItemRewardPop>(), nullptr);
    ASSERT_EQ(popups().commonPopups.size(), 1u);
    EXPECT_EQ(popups().commonPopups[0].message, LocalizeText("COUPON_NO_REWARD"));
}

TEST_F(CouponTitleTest, EventRewardsArePaidEachWithItsOwnQueuedPopup) {
    answers.events = EventList(
        R"([{"compIdx":0,"compCnt":500},{"compIdx":1,"compCnt":3},{"compIdx":2,"compCnt":2},{"compIdx":5,"compCnt":1},)"
        R"({"compIdx":0,"compCnt":0},{"compIdx":1,"compCnt":-3}])");
    Boot();
    EXPECT_EQ(Goods("CanBuyValue"), 500);
    EXPECT_EQ(Goods("CanGotyaValue"), 3);
    EXPECT_EQ(Goods("CanOpenKeyValue"), 2);
    EXPECT_TRUE(game().log().Contains("TimeEventCheckManager: unknown reward kind 5; skipped"));
    EXPECT_EQ(game().log().Count("with the amount"), 2);
    EXPECT_EQ(http().RequestsTo(TimeEventManager::kConfirmPath).size(), 1u);

    struct Shown {
        const char* icon;
        const char* info;
        const char* sound;
    };
    const Shown shown[] = {{"image_gold_2", "500 Gold", "effect_gold"},
                           {"ticket_0", "3 Gotya tickets", "effect_openmarble"},
                           {"image_key_1", "2 Album Keys", nullptr}};
    size_t heard = 0;
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.icon);
        auto* pop = FrontAs<GetEventItemRewardPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->iconSpriteName, s.icon);
        EXPECT_EQ(pop->getItemInfo, s.info);
        EXPECT_EQ(pop->itemDesc, "Received a reward.");
        EXPECT_EQ(pop->itemGetInfoLabel->text(), s.info);
        EXPECT_EQ(pop->audioSound, s.sound ? s.sound : "");
        // Its own sound played when it opened.
        const auto effects = Effects();
        const std::vector<std::string> played(effects.begin() + static_cast<long>(heard), effects.end());
        if (s.sound) {
            EXPECT_NE(std::find(played.begin(), played.end(), s.sound), played.end());
        }
        heard = effects.size();
        ASSERT_TRUE(CloseFront());
    }
    EXPECT_EQ(Front(), nullptr);
    // The filled templates went once the queue had made their popups.
    EXPECT_EQ(root()->gameObject()->Find("EventRewardPops")->childCount(), 0u);
}

TEST_F(CouponTitleTest, EachTitleVisitAsksForTheEvents) {
    Boot();
    EXPECT_EQ(http().RequestsTo(TimeEventManager::kCheckPath).size(), 1u);
    ASSERT_TRUE(VisitTheTitleAgain());
    game().RunFrames(3);
    EXPECT_EQ(http().RequestsTo(TimeEventManager::kCheckPath).size(), 2u);
}

TEST(EventRewardPop, TheDescriptionFollowsTheDevicesLanguage) {
    TestGame game;
    InstallFakeServices(game.engine());
    struct Case {
        const char* device;
        const char* desc;
    };
    const Case cases[] = {{"en", "Received a reward."},
                          {"zh-TW", "已獲得獎勵"},
                          {"zh-Hant-HK", "已獲得獎勵"},
                          {"zh-CN", "Received a reward."},
                          {"ko", "Received a reward."}};
    for (const Case& c : cases) {
        game.engine().settings().Set("device.language", c.device);
        EXPECT_EQ(TimeEventCheckManager::RewardDescription(), c.desc) << c.device;
    }
}

}  // namespace
}  // namespace hl::test
