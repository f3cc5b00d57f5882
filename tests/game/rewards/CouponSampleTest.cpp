// The clients' sample screens: the code form as a table, the message screen's callback, and
// the scene opened from the tester's page in test mode only, redeeming against the local
// services with its Korean messages drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Label.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/testtools/TestPages.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/CouponID.h"
#include "game/rewards/CouponSample.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

// The expected rows fix the rule: dashes are dropped first, and only if exactly twelve characters
// remain are they cut into groups of four. "GI-FTGOLD05-00" loses its two dashes, leaves twelve
// characters and comes back as "GIFT-GOLD-0500". Any other length returns the text just as typed,
// its own dashes included, so the thirteen characters of "GIFTGOLD05001" are not touched.
TEST(CouponSampleCode, TwelveCharactersComeInThreeDashedGroups) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    // The Korean row keeps the count on characters, not bytes: its twelve syllables take 36 bytes
    // in UTF-8, so counting or cutting by bytes would leave it ungrouped or split a syllable.
    const Case cases[] = {
        {"GIFTGOLD0500", "GIFT-GOLD-0500"},
        {"GIFT-GOLD-0500", "GIFT-GOLD-0500"},
        {"GI-FTGOLD05-00", "GIFT-GOLD-0500"},
        {"-GIFTGOLD0500-", "GIFT-GOLD-0500"},
        {"AB-CD", "AB-CD"},  // four characters once the dashes are gone: as typed
        {"GIFTGOLD05001", "GIFTGOLD05001"},
        {"GIFT GOLD 05", "GIFT- GOL-D 05"},  // blanks count as characters
        {"쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰", "쿠폰쿠폰-쿠폰쿠폰-쿠폰쿠폰"},
        {"", ""},
        {"---", "---"},
    };
    for (const Case& c : cases) EXPECT_EQ(couponPopup::CodeCheck(c.typed), c.sent) << c.typed;
}

// An empty callback does not replace one set earlier, so the counter passed with "first" survives
// two more calls and runs at the first OK. That click also hides the object and uses the callback
// up.
TEST(CouponSampleMessage, KeepsAnEarlierCallbackAndRunsItOnce) {
    TestGame game;
    GameObject* o = game.engine().CreateObject("Message");
    auto* message = o->AddComponent<OkPopUpManager>();
    message->messageLabel = o->CreateChild("Text")->AddComponent<Label>();
    message->btnLabel = o->CreateChild("Btn")->AddComponent<Label>();
    int runs = 0;
    message->setOkPopUp("first", [&] { ++runs; }, "");
    message->setOkPopUp("second", {}, "Go");
    EXPECT_EQ(message->messageLabel->text(), "second");
    EXPECT_EQ(message->btnLabel->text(), "Go");
    // The two empty texts are treated differently: the message keeps "second", while the button
    // drops "Go" and falls back to its default word.
    message->setOkPopUp("", {}, "");
    EXPECT_EQ(message->messageLabel->text(), "second");  // an empty message leaves the last one
    EXPECT_EQ(message->btnLabel->text(), "확인");
    message->OKClick();
    EXPECT_FALSE(o->activeSelf());
    // Shown again before the second click, so the count staying at 1 comes from the spent callback
    // and not from the screen being hidden.
    o->SetActive(true);
    message->OKClick();
    EXPECT_EQ(runs, 1);
}

class CouponSampleScreens : public ServedGame {
protected:
    // Returns false when the page is not registered, the scene is not reached, or the sample's
    // root object does not appear within the limit. The page's entry is driven by the "Open"
    // message, without a tap.
    bool OpenFromTheTestersPage() {
        const TestPages::Page* page = TestPages::Of(game->engine()).Find("Coupons and events");
        if (!page || !ReachScene("Scene_Permission")) return false;
        GameObject* holder = game->engine().CreateObject("TesterPage");
        page->build(holder)->SendMessage("Open");
        return game->RunUntil([&] { return game->Find("CouponSampleUi") != nullptr; }, 5, 10);
    }
    // A missing or hidden label gives "no message", so a failed comparison prints something
    // readable and no null object is read.
    std::string Message() {
        GameObject* o = game->Find("CouponSampleUi/MessagePopup/Message");
        return o && o->IsLive() ? o->GetComponent<Label>()->text() : "no message";
    }
    // Types a code into the form and waits for the form to go away. The steps sit in a lambda
    // because the ASSERT macros can only return from a void function; PassedSteps turns their
    // outcome into the bool the caller must check.
    [[nodiscard]] bool Redeem(const std::string& typed) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap("CouponSampleUi/OpenCoupon"));
            GameObject* field = game->Find("CouponSampleUi/CouponInsert/CodeInput");
            ASSERT_TRUE(field && game->Tap("CouponSampleUi/CouponInsert/CodeInput"));
            // Emptied first, because the same test redeems twice and text left from the first code
            // would otherwise run into the second.
            field->GetComponent<InputField>()->SetValue("");
            game->TypeText(typed);
            ASSERT_TRUE(game->Tap("CouponSampleUi/CouponInsert/OkBtn"));
            ASSERT_TRUE(RunPaced(*game, [&] { return !game->Find("CouponSampleUi/CouponInsert")->activeSelf(); }, 60, 1));
            game->RunFrames(3);
        });
    }
    // The game's own listener answers too (its alert, its reward popups): closed, so the
    // sample's screens are what shows.
    void CloseGamePopups() {
        RPopupManager& popups = *GameBase::FindInstance()->popupManager;
        // The count starts again at each popup closed, since another may open a few frames later.
        // The loop ends after five rounds of two frames when there is nothing to close, or ten
        // frames after the last one closed.
        for (int quiet = 0; quiet < 5; ++quiet) {
            if (RPopupController* front = popups.CurPopup()) {
                front->OnClosePopup();
                quiet = 0;
            }
            game->RunFrames(2);
        }
    }
};

// The page itself is found outside test mode too; it is opening the scene that must do nothing.
TEST_F(CouponSampleScreens, OpenOnlyInTestMode) {
    ASSERT_TRUE(BootServed(false));
    const TestPages::Page* page = TestPages::Of(game->engine()).Find("Coupons and events");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    page->build(game->engine().CreateObject("TesterPage"))->SendMessage("Open");
    // An absence cannot be waited for, so a fixed run of frames gives the scene its chance to
    // appear before the check.
    game->RunFrames(30);
    EXPECT_EQ(game->Find("CouponSampleUi"), nullptr);
}

// One refused code and one good code go through the same open scene. Each message must be
// dismissed with its own button before the next step can reach what lies under it.
TEST_F(CouponSampleScreens, RedeemAndRefusalShowTheirKoreanMessages) {
    ASSERT_TRUE(BootServed(true));
    ASSERT_TRUE(OpenFromTheTestersPage());
    // The user id the start asked for.
    ASSERT_TRUE(RunPaced(*game, [] { return !CouponID::UserID().empty(); }, 60, 1));

    ASSERT_TRUE(Redeem("giftgold0500"));  // grouped, and the service knows no lower-case code
    // The last request is read to see what really left the form: "giftgold0500" was grouped to
    // "gift-gold-0500" with its letter case unchanged.
    const auto checks = server.Requests(LocalServer::kCouponCheck);
    ASSERT_FALSE(checks.empty());
    EXPECT_NE(checks.back().query.find("couponNum=gift-gold-0500"), std::string::npos) << checks.back().query;
    EXPECT_EQ(Message(), "쿠폰번호가 잘못 입력되었습니다.\n확인 후 다시 입력해주세요!");
    CloseGamePopups();
    Shot("coupon_sample_refusal.png", 5);
    ASSERT_TRUE(game->Tap("CouponSampleUi/MessagePopup/OkBtn"));

    ASSERT_TRUE(Redeem("GIFTGOLD0500"));
    // Kind 0 shows its gold line over kind 1's reward screen.
    ASSERT_TRUE(RunPaced(*game, [&] { return Message() == "500 엽전을 획득했습니다."; }, 60, 1)) << Message();
    // One code carries two prizes, 500 gold and item 100024, and the log must show that both were
    // handled although only one message is in front.
    EXPECT_TRUE(game->log().Contains("골드 지급 : 500"));
    EXPECT_TRUE(game->log().Contains("아이템 지급 : 100024"));
    EXPECT_TRUE(game->log().Contains("close"));
    CloseGamePopups();
    // Exactly 500 also shows that the prize was added once, although both the game's listener and
    // the sample handle the same answer.
    EXPECT_EQ(DataManager::Get().GetData("CanBuyValue", ""), "500");  // the game paid it
    Shot("coupon_sample_gold.png", 5);
    // The gold message lies over the reward screen, so it is dismissed before the reward screen's
    // title and entries are checked and drawn.
    ASSERT_TRUE(game->Tap("CouponSampleUi/MessagePopup/OkBtn"));
    GameObject* reward = game->Find("CouponSampleUi/RewardPopup");
    ASSERT_TRUE(reward && reward->activeSelf());
    EXPECT_EQ(reward->Find("Title")->GetComponent<Label>()->text(), "사전예약 보상");
    EXPECT_EQ(reward->Find("Layout/PreOrderReward") != nullptr, true);
    EXPECT_EQ(reward->Find("Layout/Text") != nullptr, true);
    Shot("coupon_sample_reward.png", 5);
}

}  // namespace
}  // namespace hl::test
