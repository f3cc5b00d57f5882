// Scenario: in the hub, the top bar's offerwall button opens the stand-in wall; completed
// offers come back as the gold message and the gold. Then a test caller's rewarded video, and
// the two video messages (offline, no ad in time), with a screenshot of each message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using CommonDefine::eScene;
using CommonDefine::eSpecialRewardType;

struct OfferwallLanguage {
    const char* device;  // the device's language setting
    const char* tag;     // in the screenshot names
    const char* gotGold;
};

class OfferwallVideoScenario : public ::testing::TestWithParam<OfferwallLanguage> {
protected:
    OfferwallVideoScenario() : g({.language = GetParam().device}) {}

    int Gold() { return std::stoi(g.root()->goodsManager->canBuyValue()); }
    const CommonPopupRequest& LastMessage() { return g.root()->popupManager->commonPopups.back(); }
    // After the popup's opening tween, so the picture shows the message itself.
    void Shot(const std::string& name) {
        g.game().RunFrames(30);
        fs::path dir = fs::path(HL_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        EXPECT_TRUE(g.game().WriteScreenshot(dir / (name + "_" + GetParam().tag + ".png"))) << name;
    }
    [[nodiscard]] bool CloseMessage() {
        return test::PassedSteps([&] {
            RPopupController* pop = g.root()->popupManager->CurPopup();
            ASSERT_TRUE(pop);
            pop->gameObject()->SendMessage("OnOK");
            g.game().RunFrames(5);
            EXPECT_TRUE(g.root()->popupManager->IsNullList());
        });
    }

    test::BootedGame g;
};

TEST_P(OfferwallVideoScenario, OffersPayGoldAndVideosAnswerTheirCaller) {
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    ASSERT_TRUE(g.scenes().OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(g.RunUntilScene("Scene_WaitRoom"));
    g.game().Advance(1.5);  // the offerwall handler comes a second after start-up

    // The offerwall: one completed visit of 30 points.
    auto& wall = *g.services().offerwall;
    wall.pointsPerVisit = 30;
    const int gold = Gold();
    ASSERT_TRUE(g.game().Tap("GameBase/TopBar/FreeCharge/TapJoyBtn"));
    ASSERT_TRUE(g.game().RunUntil([&] { return !g.root()->popupManager->commonPopups.empty(); }, 2));
    EXPECT_EQ(LastMessage().message, GetParam().gotGold);
    EXPECT_EQ(Gold(), gold + 30);
    EXPECT_EQ(wall.balance, 0);
    EXPECT_EQ(DataManager::Get().characterData->GetMissionCount(eSpecialRewardType::OfferWall), 1);
    Shot("offerwall_get_gold");
    ASSERT_TRUE(CloseMessage());

    // A video for a test caller, watched to its reward. Later loads find no ad.
    auto& video = *g.services().video;
    video.fill = false;
    std::vector<std::string> calls;
    RSDKManager& sdk = *g.root()->SDKManager;
    auto ask = [&] {
        sdk.DoShowVideo([&] { calls.push_back("done"); }, [&] { calls.push_back("closed"); },
                        [&] { calls.push_back("not shown"); });
    };
    ask();
    g.game().Advance(1.5);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(DataManager::Get().characterData->GetMissionCount(eSpecialRewardType::MovAds), 1);
    EXPECT_EQ(g.root()->popupManager->commonPopups.size(), 1u);  // no message for a watched video

    // Offline: the network message.
    g.services().device->SetNetworkReachable(false);
    ask();
    EXPECT_EQ(LastMessage().message, LocalizeText("NETWORK_CHECK_ALERT"));
    Shot("video_network_check");
    ASSERT_TRUE(CloseMessage());

    // No ad within 5 s: the no-ad message.
    g.services().device->SetNetworkReachable(true);
    ask();
    g.game().Advance(5.1);
    EXPECT_EQ(LastMessage().message, LocalizeText("FREE_AD_ALERT"));
    Shot("video_free_ad");
    ASSERT_TRUE(CloseMessage());
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "not shown", "not shown"}));
    EXPECT_EQ(video.shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, OfferwallVideoScenario,
                         ::testing::Values(OfferwallLanguage{"en", "en", "You got 30 gold!"},
                                           OfferwallLanguage{"zh-TW", "tw", "獲得30金幣！"}),
                         [](const auto& p) { return std::string(p.param.tag); });

}  // namespace
}  // namespace hl
