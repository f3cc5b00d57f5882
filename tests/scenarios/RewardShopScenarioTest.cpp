// Buying on the hub, in English and in Traditional Chinese: with the bundles downloaded from
// the local web services, a package and then gold are bought through the purchase stand-in,
// the reward popups (and the set's look-changed popup) are tapped through and the top bar
// counts the new totals; screenshots of both reward popups and of the top bar are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Label.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardPopups.h"
#include "tests/support/BundleFailure.h"
#include "tests/support/SceneReady.h"
#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own: it is added to the game's root object only because a step has to be
// started on some component.
class LoaderHost : public ComponentT<LoaderHost> {};

// One language's run: the device language to boot with, the suffix for screenshots and test names,
// and the reward names the popups must show in that language.
struct RewardShopLanguage {
    const char* device;
    const char* suffix;
    const char* packageName;  // the first reward of the package
    const char* ticketName;
};

class RewardShopScenario : public ::testing::TestWithParam<RewardShopLanguage> {
protected:
    void SetUp() override {
        // The server is started first because the game's options take their service settings from
        // it.
        ASSERT_TRUE(server.Start());
        TestGameOptions o;
        o.installGame = true;
        o.language = GetParam().device;
        o.dataDir = data.path();
        o.settings = server.ServiceSettings();
        game = std::make_unique<TestGame>(o);
        InstallHttpClient(game->engine());
        services = InstallFakeServices(game->engine());
        InstallBundleCache(game->engine());
    }
    bool ReachScene(const std::string& name) {
        return ReachServedScene(*game, name, 30, 0);
    }
    void Shot(const std::string& name, int frames = 60) {
        game->RunFrames(frames);
        fs::create_directories(shots);
        // The language suffix keeps the two runs from overwriting each other: "reward_topbar"
        // becomes reward_topbar_en.png or reward_topbar_tw.png.
        EXPECT_TRUE(game->WriteScreenshot(shots / (name + "_" + GetParam().suffix + ".png"))) << name;
    }
    static std::string PathOf(GameObject* o) {
        std::string path;
        // Climbs from the object to its topmost parent and puts each name in front: OkBtn inside
        // Window inside Pop gives "Pop/Window/OkBtn". A null object gives an empty path.
        for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
        return path;
    }
    RPopupController* Front() { return GameBase::FindInstance()->popupManager->CurPopup(); }
    std::string FrontText() {
        RPopupController* pop = Front();
        auto* reward = pop ? pop->gameObject()->GetComponent<ItemRewardPop>() : nullptr;
        // The fallback text makes a failed comparison say what was in front, and saves callers a
        // null check.
        return reward ? reward->rewardItemName : "no reward popup";
    }
    // Taps the front popup's OK as a player would.
    [[nodiscard]] bool TapOk() {
        // Fatal assertions return from the function they stand in and need it to return void, so
        // they sit in a lambda. The result tells the caller whether to go on, hence the nodiscard.
        return PassedSteps([&] {
            RPopupController* pop = Front();
            ASSERT_NE(pop, nullptr);
            ASSERT_TRUE(game->Tap(PathOf(pop->gameObject()->Find("Window/OkBtn"))));
            game->RunFrames(2);
        });
    }
    std::string TopBar(const char* label) {
        GameObject* o = game->Find(std::string("GameBase/TopBar/Goods/") + label);
        Label* text = o ? o->GetComponent<Label>() : nullptr;
        return text ? text->text() : "no label";
    }

    // Members are destroyed in reverse order, so the game goes before the data folder it writes to
    // and before the server it talks to. Keep the server and the folder declared ahead of the
    // game.
    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir(),
                                         .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
    TempDir data;
    std::unique_ptr<TestGame> game;
    PlatformServices services;
    fs::path shots = fs::path(HL_BINARY_DIR) / "screenshots";
};

TEST_P(RewardShopScenario, BuysOnTheHubAndTheTopBarCounts) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    GameBase* root = GameBase::FindInstance();
    auto logic = std::make_shared<BundleManager::BundleLogic>();
    // Loading is spread over steps, so the handle is polled until it stops running. Stopping is
    // not success, which is why failed() is asked separately afterwards.
    StepHandle load = root->gameObject()->AddComponent<LoaderHost>()->StartStep(logic->LoadBundles());
    ASSERT_TRUE(game->AwaitOutside("the bundles", [&] { return !load.IsRunning(); }));
    ASSERT_FALSE(logic->failed()) << BundleFailure(*logic);
    ASSERT_TRUE(root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(30);
    // Both counters are checked at zero first, so that the later 10 and 1000 can only come from
    // the two purchases.
    EXPECT_EQ(TopBar("GoldValue"), "0");
    EXPECT_EQ(TopBar("GotyaValue"), "0");

    RInappManager* shop = root->SDKManager->inAppManager.get();
    ASSERT_NE(shop, nullptr);
    shop->InAppPurchase("Tamsel2_pk_glo_rabbit");
    game->RunFrames(3);
    // Comparing the whole list shows that one request was made, and for this product alone.
    EXPECT_EQ(services.purchases->asked, std::vector<std::string>{"Tamsel2_pk_glo_rabbit"});
    // The package's rewards come one popup at a time: the set first, then, after OK, the tickets.
    EXPECT_EQ(FrontText(), GetParam().packageName);
    Shot("reward_item_pop_look");
    ASSERT_TRUE(TapOk());
    EXPECT_EQ(FrontText(), GetParam().ticketName);
    Shot("reward_item_pop_goods");
    ASSERT_TRUE(TapOk());
    // In the hub the set is handed over at once: the look-changed popup follows.
    ASSERT_NE(Front(), nullptr);
    ASSERT_NE(Front()->gameObject()->GetComponent<ChangeLookPop>(), nullptr);
    ASSERT_TRUE(game->Tap(PathOf(Front()->gameObject()->Find("Window/Buttons/CloseBtn"))));
    game->RunFrames(2);
    // Nothing may be left in front here, or the next purchase's popup might not be the one TapOk
    // answers.
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(TopBar("GotyaValue"), "10");

    shop->InAppPurchase("Tamsel2_gold_1000");
    game->RunFrames(3);
    ASSERT_TRUE(TapOk());
    EXPECT_EQ(TopBar("GoldValue"), "1000");
    // The total and the change are separate labels; the change carries its sign.
    EXPECT_EQ(TopBar("GoldChange/Value"), "+1000");
    Shot("reward_topbar", 20);
    DataManager& store = DataManager::Get();
    EXPECT_EQ(store.GetData("buy_RabbitPK", ""), "true");
    EXPECT_EQ(store.GetData("buy_gold_1000", ""), "true");
    // The stored text is compared letter by letter: this key holds "True" with a capital, while
    // the two purchase keys above hold "true".
    EXPECT_EQ(store.GetData("PremiumSetReward", ""), "True");
    // The hub finished one copy of each key; the set's second copy waits for the next start.
    EXPECT_EQ(store.GetData("rewardPack", ""), "RabbitPK");

    // The plain reward popup, filled as its openers fill it.
    GetEventItemRewardPop* plain = store.goodsData->basicRewardPop.get();
    plain->iconSpriteName = "image_key_1";
    // One side is made a std::string so that the characters are compared; two plain char pointers
    // would be compared by address.
    plain->itemDesc = GetParam().device == std::string("en") ? "Received a reward." : "已獲得獎勵";
    plain->getItemInfo = "X3";
    root->popupManager->OpenPopupForce(plain, false);
    Shot("reward_event_pop");
    ASSERT_TRUE(TapOk());
    EXPECT_EQ(Front(), nullptr);
}

// Test names may hold only letters, digits and underscores, so the suffix "tw" names the run and
// not the device language "zh-TW", whose hyphen is not allowed.
INSTANTIATE_TEST_SUITE_P(Languages, RewardShopScenario,
                         ::testing::Values(RewardShopLanguage{"en", "en", "Premium Set", "10 Gotya tickets"},
                                           RewardShopLanguage{"zh-TW", "tw", "尊爵套裝", "轉蛋券10張"}),
                         [](const ::testing::TestParamInfo<RewardShopLanguage>& i) { return std::string(i.param.suffix); });

}  // namespace
}  // namespace hl::test
