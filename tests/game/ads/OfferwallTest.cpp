// Tests of the offerwall wrapper and the Tapjoy handler against the scripted offerwall: the
// user id, the handler's start, the placement, the dismissal and the points paid once.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/RSDKManager.h"
#include "game/ads/TapjoyHandler.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

using CommonDefine::eSpecialRewardType;

// Boots the real game up to the permission scene and listens beside the game's own listener. Each
// report stores the points and the mission count seen at that moment, so entry i of both lists
// belongs to the same report.
class Offerwall : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
        // The handler is made one second after the wrapper, so 1.1 seconds is just enough; the
        // tests may then use tapjoyHandler() without a null check.
        g.game().Advance(1.1);
        ASSERT_NE(wrapper().tapjoyHandler(), nullptr);
        KavoOfferwallAds::Event_OfferwallSuccess.Subscribe(this, 0, [this](int points) {
            reports.push_back(points);
            missionsSeen.push_back(Missions());
        });
    }
    // The event is static and outlives the fixture, while the listener holds a pointer to it. Left
    // subscribed, it would be called on a destroyed object by the next test that raises the event.
    void TearDown() override { KavoOfferwallAds::Event_OfferwallSuccess.Unsubscribe(this, 0); }

    KavoOfferwallAds& wrapper() { return *KavoOfferwallAds::Instance(); }
    StandInOfferwall& wall() { return *g.services().offerwall; }
    // The balance is kept as text; stoi throws if the text does not start with a number or the
    // number does not fit an int.
    int Gold() { return std::stoi(g.root()->goodsManager->canBuyValue()); }
    int Missions() { return DataManager::Get().characterData->GetMissionCount(eSpecialRewardType::OfferWall); }
    // The top bar's Tapjoy button, then the wall answered as scripted.
    void Visit(int points) {
        wall().pointsPerVisit = points;
        g.root()->SDKManager->FreeCharge(3);
        g.game().RunFrames(10);
    }

    test::BootedGame g;
    std::vector<int> reports;
    std::vector<int> missionsSeen;
};

TEST_F(Offerwall, HandlerStartsASecondAfterTheWrapperWithTheStoredUserId) {
    // The pattern is 32 hex digits in groups of 8-4-4-4-12 with four hyphens, which gives the 36
    // characters checked further down.
    const std::string id = g.engine().preferences().GetString("SYSTEM_GUID");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(wall().userId, id);
    EXPECT_TRUE(wall().IsConnected());
    TapjoyHandler& handler = *wrapper().tapjoyHandler();
    EXPECT_EQ(handler.gameObject()->name, "TapjoyHandler");
    EXPECT_EQ(handler.gameObject()->parent(), wrapper().gameObject());
    EXPECT_EQ(handler.offerwallPlacement, std::optional<std::string>("offerwall_unit"));
    EXPECT_EQ(wrapper().getUserId(), id);  // made once
    // An empty stored id counts as no id: the next getUserId() makes another one and writes it
    // back, so later calls agree with the store.
    g.engine().preferences().SetString("SYSTEM_GUID", "");
    const std::string fresh = wrapper().getUserId();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(g.engine().preferences().GetString("SYSTEM_GUID"), fresh);
}

TEST(OfferwallStart, TapBeforeTheHandlerIsMadeDoesNothing) {
    test::BootedGame g;
    // Two frames are far short of the second the handler needs, so the wrapper exists and its
    // handler is still null. The tap is dropped, not kept for later, as the empty request list
    // shows.
    g.game().RunFrames(2);
    ASSERT_NE(KavoOfferwallAds::Instance(), nullptr);
    EXPECT_EQ(KavoOfferwallAds::Instance()->tapjoyHandler(), nullptr);
    KavoOfferwallAds::Instance()->ShowOfferwall2();
    g.game().RunFrames(5);
    EXPECT_TRUE(g.services().offerwall->requests.empty());
}

TEST_F(Offerwall, DismissalWithABalancePaysItOnceAsGold) {
    const int gold = Gold();
    // Trace of 30 points: the wall is dismissed, the balance of 30 is reported once, the same 30
    // is spent at the service, leaving 0, and the gold rises by 30.
    Visit(30);
    EXPECT_EQ(wall().requests, std::vector<std::string>{"offerwall_unit"});
    EXPECT_EQ(wall().shown, std::vector<std::string>{"offerwall_unit"});
    EXPECT_EQ(reports, std::vector<int>{30});
    EXPECT_EQ(wall().spent, std::vector<int>{30});
    EXPECT_EQ(wall().balance, 0);
    EXPECT_EQ(Gold(), gold + 30);
    ASSERT_EQ(g.root()->popupManager->commonPopups.size(), 1u);
    EXPECT_EQ(g.root()->popupManager->commonPopups[0].message, "You got 30 gold!");
    // The facade listens first: a later listener already sees the mission step.
    EXPECT_EQ(missionsSeen, std::vector<int>{1});
    // A second visit that earns nothing: no report, nothing spent.
    Visit(0);
    EXPECT_EQ(reports, std::vector<int>{30});
    EXPECT_EQ(wall().spent, std::vector<int>{30});
    EXPECT_EQ(Gold(), gold + 30);
}

TEST_F(Offerwall, OnlyTheNamedPlacementIsShownAndAWallWithoutOffersSaysSo) {
    const auto& popups = g.root()->popupManager->commonPopups;
    // This request goes straight to the service, past the wrapper, so content arrives under a name
    // the handler did not ask for and must be ignored.
    g.services().offerwall->RequestContent("other_unit");
    g.game().RunFrames(3);
    EXPECT_TRUE(wall().shown.empty());
    EXPECT_TRUE(popups.empty());  // nobody asked for that one
    wall().contentAvailable = false;
    Visit(30);
    EXPECT_TRUE(wall().shown.empty());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, "The Tapjoy offerwall has no offers right now.\nPlease try again later.");
    wall().contentAvailable = true;
    // A failed request and an empty wall look the same to the player: one more popup with the same
    // words. The list is held by reference, so it grows from 1 to 2 here.
    wall().requestError = "timed out";
    Visit(30);
    EXPECT_TRUE(wall().shown.empty());
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].message, popups[0].message);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Offerwall, BalanceStaysWithTheServiceWhileNobodyListens) {
    RSDKManager* sdk = g.root()->SDKManager.get();
    KavoOfferwallAds::Event_OfferwallSuccess.Unsubscribe(this, 0);
    // The game's own listener has to go as well, otherwise it would still take the points. With no
    // taker GivePointForUser answers false, and the balance is then left unspent so that no points
    // are lost.
    KavoOfferwallAds::Event_OfferwallSuccess.Unsubscribe(sdk, &RSDKManager::OfferwallSuccess);
    EXPECT_FALSE(KavoOfferwallAds::GivePointForUser(5));
    const int gold = Gold();
    Visit(30);
    EXPECT_TRUE(wall().spent.empty());
    EXPECT_EQ(wall().balance, 30);
    EXPECT_EQ(Gold(), gold);
    KavoOfferwallAds::Event_OfferwallSuccess.Subscribe(sdk, &RSDKManager::OfferwallSuccess);
    // The 30 left from the first visit and the 20 earned now are spent as one sum of 50, and the
    // visit after it finds nothing more to pay.
    Visit(20);  // the kept balance comes with the next visit, once
    EXPECT_EQ(wall().spent, std::vector<int>{50});
    EXPECT_EQ(Gold(), gold + 50);
    Visit(0);
    EXPECT_EQ(Gold(), gold + 50);
}

TEST_F(Offerwall, FailedSpendPaysNothingAndTheBalanceComesLater) {
    const int gold = Gold();
    // Points are paid only after the service confirms the spending. Paying first would hand out
    // the same 30 again on the next visit, because the failed spend leaves them in the balance.
    wall().spendError = "server down";
    Visit(30);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(wall().balance, 30);
    EXPECT_TRUE(g.game().log().Contains("Tapjoy: spending the balance failed: server down"));
    wall().spendError.clear();
    // This visit earns nothing itself; the 30 paid here are the ones the failed spend left behind.
    Visit(0);
    EXPECT_EQ(reports, std::vector<int>{30});
    EXPECT_EQ(Gold(), gold + 30);
    Visit(0);
    EXPECT_EQ(reports, std::vector<int>{30});
}

TEST(OfferwallUserId, EmptyStoredIdIsReplacedAtStart) {
    test::BootedGame g;
    // The store is emptied before the game runs, so the start itself has to replace the id and
    // hand the same one to the offerwall.
    g.engine().preferences().SetString("SYSTEM_GUID", "");
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.game().Advance(1.1);
    EXPECT_EQ(g.engine().preferences().GetString("SYSTEM_GUID").size(), 36u);
    EXPECT_EQ(g.services().offerwall->userId, g.engine().preferences().GetString("SYSTEM_GUID"));
}

}  // namespace
}  // namespace hl
