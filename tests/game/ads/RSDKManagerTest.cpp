// Tests of the ad facade: the one-time title check, the icon strip, videos, offerwalls, the
// agreement button and the network settings.
#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/KavoSDKSettings.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

using test::BootedGame;
using test::BootOptions;

// One process plays both starts: the first check shows the icon strip and writes the mark but no
// front ad, and the second start is imitated by setting the stored permission and the flag by
// hand.
TEST(RSDKManager, TitleCheckShowsTheFrontAdFromTheSecondSuccessfulStartOnce) {
    BootedGame first;
    ASSERT_TRUE(first.RunUntilScene("Scene_Permission"));
    RSDKManager& sdk = *first.root()->SDKManager;
    sdk.libaryCheck();
    EXPECT_FALSE(first.lib().IsAdFrontActive());  // never at the first start
    EXPECT_TRUE(first.lib().mMainIcon->activeSelf());
    EXPECT_EQ(first.engine().preferences().GetString("isFirstReqADF"), "true");

    // A later start of the same installation: shown once per run.
    first.engine().preferences().SetInt("Permission", 1);
    sdk.flag = true;
    sdk.libaryCheck();
    EXPECT_TRUE(first.lib().IsAdFrontActive());
    // The ad is closed and given 0.3 seconds first, so the last expectation speaks about the new
    // check and not about an ad still open. The flag is not set again, which is why this check
    // shows nothing.
    first.lib().HideADFront();
    first.game().Advance(0.3);
    sdk.libaryCheck();
    EXPECT_FALSE(first.lib().IsAdFrontActive());
}

TEST(RSDKManager, FailedStartLeavesTheFirstRequestMarkAlone) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    // Each request for the ad list fails, so the library never becomes ready. Neither the strip
    // nor the title check may act then, and the mark must stay unwritten, or the next good start
    // would no longer count as the first.
    g.http().On(KavoADLib::kAdListPath, [](test::FakeHttpRequest& r, size_t) { r.Fail("offline"); });
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.root()->SDKManager->iconAdView(true);
    g.root()->SDKManager->libaryCheck();
    EXPECT_FALSE(g.engine().preferences().HasKey("isFirstReqADF"));
    EXPECT_FALSE(g.lib().mMainIcon->activeSelf());
}

TEST(RSDKManager, IconStripStaysOffForAnAdFreePlayer) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    // The player is made ad-free before the strip is asked for, so the request to show it has to
    // be refused, not undone afterwards.
    g.lib().SetAdFree();
    g.root()->SDKManager->iconAdView(true);
    EXPECT_FALSE(g.lib().mMainIcon->activeSelf());
    g.root()->SDKManager->iconAdView(false);  // safe at any time
}

TEST(RSDKManager, FreeChargeOpensOnlyTheTapjoyWallAndSaysWhyForTheOthers) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    auto* wall = KavoOfferwallAds::Instance();
    ASSERT_NE(wall, nullptr);
    // Held by reference, so the sizes below follow the live list as popups are added.
    const auto& popups = g.root()->popupManager->commonPopups;
    // Before the Tapjoy handler is made (a second after start) its button says to wait.
    ASSERT_EQ(wall->tapjoyHandler(), nullptr);
    g.root()->SDKManager->FreeCharge(3);
    EXPECT_EQ(wall->tapjoyRequests, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, "The Tapjoy offerwall is not ready yet.\nPlease try again in a moment.");
    // Passes the one-second delay, so the handler exists and the refusals below are about the type
    // asked for, not about a wall that is still starting.
    g.game().Advance(1.1);
    // Type 3, the Tapjoy wall, is left out because it is the one that opens. Types 0 to 2 each get
    // their own message, while 7 and -1 lie outside the known types and pass silently.
    const struct {
        int type;
        const char* message;  // nullptr: nothing at all
    } cases[] = {{0, "The Tnk offerwall is not offered in this game."},
                 {1, "The Adpopcorn offerwall is not offered in this game."},
                 {2, "The Nas offerwall is not offered in this game."},
                 {7, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Taken anew for each row, so a row is judged by its own popup alone: one more where a
        // message is expected, none otherwise.
        const size_t before = popups.size();
        g.root()->SDKManager->FreeCharge(c.type);
        ASSERT_EQ(popups.size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(popups.back().message, c.message);
        }
    }
    EXPECT_EQ(wall->tapjoyRequests, 0);
    const size_t asked = popups.size();
    // The same button that asked the player to wait now sends exactly one request and adds no
    // popup.
    g.root()->SDKManager->FreeCharge(3);
    EXPECT_EQ(wall->tapjoyRequests, 1);
    EXPECT_EQ(popups.size(), asked);
    // Emptied so that entry 0 below is the announcement of the points.
    g.root()->popupManager->commonPopups.clear();
    // Points reported by a wall: one mission step, the announcement, the points as gold.
    DataManager& data = DataManager::Get();
    const int goldBefore = std::stoi(g.root()->goodsManager->canBuyValue());
    // The event is raised by hand, without a visit, to test the facade's listener alone. Gold
    // follows the points, 25 here, but the mission count goes up by one per report whatever its
    // size, so the later 5 points make it 2.
    KavoOfferwallAds::Event_OfferwallSuccess.Raise(25);
    ASSERT_EQ(g.root()->popupManager->commonPopups.size(), 1u);
    EXPECT_EQ(g.root()->popupManager->commonPopups[0].title, "COMMON_ALERT");
    EXPECT_EQ(g.root()->popupManager->commonPopups[0].message, "You got 25 gold!");
    EXPECT_EQ(std::stoi(g.root()->goodsManager->canBuyValue()), goldBefore + 25);
    EXPECT_EQ(data.characterData->GetMissionCount(CommonDefine::eSpecialRewardType::OfferWall), 1);
    KavoOfferwallAds::Event_OfferwallSuccess.Raise(5);
    EXPECT_EQ(data.characterData->GetMissionCount(CommonDefine::eSpecialRewardType::OfferWall), 2);
    // A rewarded video closed after its reward counts one video step.
    g.root()->SDKManager->QuolmVideoAdsFinished();
    EXPECT_EQ(data.characterData->GetMissionCount(CommonDefine::eSpecialRewardType::MovAds), 1);
}

TEST(RSDKManager, AgreementOkGoesToTheBrandCoverAndHidesThePanel) {
    BootedGame g({.permission = std::nullopt, .testMode = false, .answerWithSample = false});
    g.game().RunFrames(1);
    RSDKManager& sdk = *g.root()->SDKManager;
    // Shown by hand first, so that finding it hidden afterwards is the work of the button.
    sdk.accessPermissionObj->SetActive(true);
    sdk.OnAgreementOK();
    EXPECT_FALSE(sdk.accessPermissionObj->activeSelf());
    EXPECT_TRUE(g.RunUntilScene("Scene_BrandCover", 3));
}

TEST(KavoSDKSettings, NetworkKeysComeFromTheSettings) {
    test::TestGame game({.settings = {{"kavoSdk.VideoAdKey", "unit-42"}, {"kavoSdk.OfferwallTapjoyAPI", "true"}}});
    const auto s = KavoSDKSettings::Instance();
    EXPECT_EQ(s.VideoAdKey, "unit-42");
    EXPECT_TRUE(s.OfferwallTapjoyAPI);
    // Compared with the setting and its default of offerwall_unit, so the check holds whether or
    // not the settings name a placement.
    EXPECT_EQ(s.OfferwallTapjoyPlacementName, game.engine().settings().GetString("kavoSdk.OfferwallTapjoyPlacementName",
                                                                                 "offerwall_unit"));
    // No Tnk key is given above, and a missing key reads as an empty string.
    EXPECT_TRUE(s.OfferwallTnkKey.empty());
}

}  // namespace
}  // namespace hl
