// Coupons and timed events as a player meets them, in English and in Traditional Chinese,
// in-process against the local web services with the downloaded bundles: at the title the
// coupon button, a typed code, OK, the rewards tapped through, a refused code with its alert,
// then the timed events at the next visit of the title, one popup each. Screenshots of the
// coupon popup, the refusal and an event popup are written in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/CouponID.h"
#include "game/rewards/CouponPop.h"
#include "game/rewards/RewardPopups.h"
#include "game/rewards/TimeEventManager.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using eScene = CommonDefine::eScene;

// One language's run: device goes to the boot, suffix ends the screenshot names and the test's own
// name, and the other three are compared character for character with what the popups hold, so a
// change to the translated texts or amounts must be made here too.
struct CouponLanguage {
    const char* device;
    const char* suffix;
    const char* gold;
    const char* tickets;
    const char* eventDesc;
};

class CouponScenario : public ServedGame, public ::testing::WithParamInterface<CouponLanguage> {
protected:
    // The guest is seeded into the data folder before the test body calls BootServed, so the save
    // is already there when the game starts.
    void SetUp() override {
        ASSERT_TRUE(SeedAdFreeGuest(data.path()));
    }
    bool Until(const std::function<bool()>& done) { return RunPaced(*game, done, 90, 1); }
    RPopupManager& popups() { return *GameBase::FindInstance()->popupManager; }
    // Null both when no popup is open and when the front one has no T, so a wait can poll it until
    // the expected popup comes to the front.
    template <class T>
    T* Front() {
        RPopupController* pop = popups().CurPopup();
        return pop ? pop->gameObject()->GetComponent<T>() : nullptr;
    }
    // Taps a button of the front popup.
    [[nodiscard]] bool TapFront(const char* button) {
        // The ASSERT macros return from a void function, so the steps sit in a lambda and
        // PassedSteps turns their outcome into the bool that the caller asserts.
        return PassedSteps([&] {
            RPopupController* pop = popups().CurPopup();
            ASSERT_NE(pop, nullptr);
            GameObject* b = pop->gameObject()->Find(button);
            ASSERT_NE(b, nullptr) << button;
            ASSERT_TRUE(game->Tap(b->Path())) << button;
            // Callers look at the front popup right after this returns, so the tap gets a few
            // frames to take effect first.
            game->RunFrames(3);
        });
    }
    // Needs the title scene with its coupon button free to tap. The code is only typed, not sent:
    // the caller taps OK. Null means the coupon popup did not come to the front.
    CouponPop* TypeCode(const std::string& code) {
        EXPECT_TRUE(game->Tap("Main/CouponBtn"));
        game->RunFrames(2);
        auto* pop = Front<CouponPop>();
        if (!pop) return nullptr;
        // TypeText names no target, so the field is tapped first to receive the text.
        EXPECT_TRUE(game->Tap(pop->input->gameObject()->Path()));
        game->TypeText(code);
        return pop;
    }
    // "coupon_pop" becomes coupon_pop_en.png or coupon_pop_tw.png, so the two runs don't overwrite
    // each other's pictures.
    std::string Suffixed(const std::string& name) { return name + "_" + GetParam().suffix + ".png"; }
    int Goods(const char* key) { return SaveText::ToInt(DataManager::Get().GetData(key, "0")); }
};

TEST_P(CouponScenario, CouponAtTheTitleThenARefusalThenTheEventsAtTheNextVisit) {
    const CouponLanguage& lang = GetParam();
    ASSERT_TRUE(BootServed(false, lang.device));
    AudioSystem::Install(game->engine(), std::make_unique<NullAudioBackend>());
    ASSERT_TRUE(ReachScene("Scene_Intro"));
    ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
    ASSERT_TRUE(ReachScene("Scene_Main"));
    ASSERT_TRUE(LoadBundles());
    // The start asked the service for this installation's user id.
    ASSERT_TRUE(Until([] { return !CouponID::UserID().empty(); }));
    // Without this wait the next check could pass merely because the events' answer had not
    // arrived.
    ASSERT_TRUE(Until([] { return !TimeEventManager::Instance()->IsBusy(); }));
    EXPECT_EQ(popups().CurPopup(), nullptr);  // no event is listed yet

    CouponPop* pop = TypeCode("GIFT-GOLD-0500");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->input->value(), "GIFT-GOLD-0500");
    Shot(Suffixed("coupon_pop"));
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    // The reward depends on the service's answer, so this waits on a condition instead of a fixed
    // number of frames.
    ASSERT_TRUE(Until([&] { return Front<ItemRewardPop>() != nullptr; }));
    EXPECT_EQ(Front<ItemRewardPop>()->rewardItemName, lang.gold);
    EXPECT_EQ(Front<ItemRewardPop>()->couponDescTitle, LocalizeText("COUPON_REWARD_TITLE"));
    game->RunFrames(30);
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    // One coupon gives two rewards, shown one after the other: closing the gold brings up the
    // tickets.
    ASSERT_NE(Front<ItemRewardPop>(), nullptr);
    EXPECT_EQ(Front<ItemRewardPop>()->rewardItemName, lang.tickets);
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    EXPECT_EQ(popups().CurPopup(), nullptr);
    EXPECT_EQ(Goods("CanBuyValue"), 500);
    EXPECT_EQ(Goods("CanGotyaValue"), 3);

    pop = TypeCode("LATE-OVER-2025");
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    ASSERT_TRUE(Until([&] { return Front<CommonPop>() != nullptr; }));
    EXPECT_EQ(popups().commonPopups.back().message, LocalizeText("Text_CEA"));
    // The refusal must also take down the loading cover, not just show its alert.
    EXPECT_FALSE(GameBase::FindInstance()->loadingObj->IsShown());
    Shot(Suffixed("coupon_refusal"));
    ASSERT_TRUE(TapFront("Window/Btns/OkBtn"));
    EXPECT_EQ(popups().CurPopup(), nullptr);

    // The service starts listing its events; the title asks at its next visit.
    server.SetListEvents(true);
    GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_Record, false);
    // Waiting for the other scene first makes sure the later wait for Scene_Main sees a new entry
    // and not the title that was just left.
    ASSERT_TRUE(ReachScene("Scene_Record"));
    GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_Main, false);
    ASSERT_TRUE(ReachScene("Scene_Main"));
    ASSERT_TRUE(Until([&] { return Front<GetEventItemRewardPop>() != nullptr; }));
    EXPECT_EQ(Front<GetEventItemRewardPop>()->itemDesc, lang.eventDesc);
    EXPECT_EQ(Front<GetEventItemRewardPop>()->iconSpriteName, "image_gold_2");
    Shot(Suffixed("event_pop"));
    const char* icons[] = {"image_gold_2", "ticket_0", "image_key_1"};
    // The order matters: each OK must bring the next popup to the front, and after the third none
    // may remain.
    for (const char* icon : icons) {
        ASSERT_NE(Front<GetEventItemRewardPop>(), nullptr) << icon;
        EXPECT_EQ(Front<GetEventItemRewardPop>()->iconSpriteName, icon);
        ASSERT_TRUE(TapFront("Window/OkBtn"));
    }
    EXPECT_EQ(popups().CurPopup(), nullptr);
    // The coupon's 500 gold and 3 tickets plus the events' 500 and 3; the refused code added
    // nothing.
    EXPECT_EQ(Goods("CanBuyValue"), 1000);
    EXPECT_EQ(Goods("CanGotyaValue"), 6);
    EXPECT_EQ(Goods("CanOpenKeyValue"), 2);
    // The rewards are tapped away before the manager is necessarily done, so the requests are
    // counted only once it is idle. Three popups were shown, yet two confirmations are expected.
    ASSERT_TRUE(Until([] { return !TimeEventManager::Instance()->IsBusy(); }));
    EXPECT_EQ(server.Requests(LocalServer::kEventConfirm).size(), 2u);
    EXPECT_TRUE(TimeEventManager::GrantedEvents().empty());
}

// The last argument names each run by its suffix; GoogleTest needs these names to be unique and
// made of letters, digits or underscores, which "zh-TW" would not be.
INSTANTIATE_TEST_SUITE_P(Languages, CouponScenario,
                         ::testing::Values(CouponLanguage{"en", "en", "500 Gold", "3 Gotya tickets", "Received a reward."},
                                           CouponLanguage{"zh-TW", "tw", "500金幣", "轉蛋券3張", "已獲得獎勵"}),
                         [](const ::testing::TestParamInfo<CouponLanguage>& i) { return std::string(i.param.suffix); });

}  // namespace
}  // namespace hl::test
