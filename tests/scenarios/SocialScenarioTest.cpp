// The title's promotion popups and the shop's event page in the booted game, by taps: the
// title offers its start popups, the soundtrack's box is ticked, the book and goods popups
// are closed, the previous game is opened from its button; then in the hub the currency shop
// is opened from the top bar and switched to its event tab, where the official page is visited
// (gold once) and the event picture shared once, checked in the gold and the posting
// stand-in's outbox. Screenshots of the four popups and the event tab in both languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/image/Image.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/PromoPopups.h"
#include "game/ads/SocialShare.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/ChargeShop.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

class SocialScenario : public ServedGame {
protected:
    [[nodiscard]] bool Boot(const std::string& language) {
        return PassedSteps([&] {
            ASSERT_TRUE(server.Start());
            TestGameOptions o;
            o.installGame = true;
            o.titlePromoPopups = true;
            o.language = language;
            o.dataDir = data.path();
            o.settings = server.ServiceSettings();
            game = std::make_unique<TestGame>(o);
            InstallHttpClient(game->engine());
            services = InstallFakeServices(game->engine());
            InstallBundleCache(game->engine());
            game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
            game->engine().preferences().SetString(DataManager::LOGIN_TYPE.name, "Guest");
            suffix = language == "en" ? "en" : "tw";
        });
    }
    [[nodiscard]] bool CloseNotice() {
        return PassedSteps([&] {
            game->RunFrames(30);
            RPopupController* p = Popups().CurPopup();
            ASSERT_NE(p, nullptr);
            p->gameObject()->SendMessage("OnOK");
            game->RunFrames(3);
        });
    }

    [[nodiscard]] bool Play(const std::string& language) {
        return PassedSteps([&] {
            ASSERT_TRUE(Boot(language));
            ASSERT_TRUE(ReachScene("Scene_Intro"));
            game->RunFrames(5);
            ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
            ASSERT_TRUE(ReachScene("Scene_Main"));
            ASSERT_TRUE(CloseTitleAd());
            ASSERT_TRUE(KavoADLib::Instance()->isUseKavoAd());

            // The start popups, one after the other: soundtrack, book, goods.
            ASSERT_NE(FrontAs<OSTAlbumAdPopup>(), nullptr);
            Shot("social_ost_" + suffix + ".png");
            ASSERT_TRUE(TapFront("Window/CheckBox"));
            EXPECT_EQ(DataManager::Get().GetData("isShowOstAlbum", ""), "True");
            ASSERT_TRUE(TapFront("Window/OkBtn"));
            ASSERT_NE(FrontAs<BookAdPop>(), nullptr);
            Shot("social_book_" + suffix + ".png");
            ASSERT_TRUE(TapFront("Window/CloseBtn"));
            ASSERT_NE(FrontAs<CharacterGoodsPop>(), nullptr);
            ASSERT_TRUE(TapFront("Window/NextBtn"));
            Shot("social_goods_" + suffix + ".png");
            ASSERT_TRUE(TapFront("Window/CloseBtn"));
            EXPECT_EQ(Popups().CurPopup(), nullptr);

            // The previous game from its title button.
            ASSERT_TRUE(game->Tap("Main/PrevGameBtn"));
            game->RunFrames(3);
            ASSERT_NE(FrontAs<PrevADPop>(), nullptr);
            Shot("social_prevgame_" + suffix + ".png");
            ASSERT_TRUE(TapFront("Window/GoBtn"));
            EXPECT_EQ(DataManager::Get().GetData(game->engine().settings().GetString("social.prevGame.key"), ""), "true");
            ASSERT_TRUE(TapFront("Window/CloseBtn"));

            // The hub, then the shop from the top bar's gold "+", on its event tab.
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
            ASSERT_EQ(Popups().CurPopup(), nullptr);
            ASSERT_TRUE(game->Tap("GameBase/TopBar/Goods/GoldChargeBtn"));
            game->RunFrames(3);
            auto* shopPop = FrontAs<shop::ChargeGoodsPop>();
            ASSERT_NE(shopPop, nullptr);
            ASSERT_TRUE(TapFront("Window/TapGrid/Tap_eventPage"));
            ASSERT_TRUE(shopPop->tapGroupArr[3]->activeSelf());
            GameObject* page = shopPop->gameObject()->Find("Window/Tabs/EventGroup/ChargeEventPage");
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->activeInHierarchy());
            // The page keeps to the tab area: under the tab row, above the free-gold box.
            Rect pageRect, tabsRect, freeRect;
            ASSERT_TRUE(WidgetBounds(*page, pageRect));
            ASSERT_TRUE(WidgetBounds(*shopPop->gameObject()->Find("Window/TapGrid"), tabsRect));
            ASSERT_TRUE(WidgetBounds(*shopPop->gameObject()->Find("Window/FreeGroup"), freeRect));
            EXPECT_LT(pageRect.y + pageRect.h, tabsRect.y);
            EXPECT_GT(pageRect.y, freeRect.y + freeRect.h);
            // The picture shown is the one of the game's language, though the shop was built at the start.
            auto* preview = page->Find("Share/Preview")->GetComponent<Texture>();
            ASSERT_NE(preview->picture(), nullptr);
            auto expected = ReadPng(game->engine().resources().root() / ("Texture/Main/share_00_" + suffix + ".png"));
            ASSERT_TRUE(expected);
            EXPECT_EQ(preview->picture()->image().rgba, expected->rgba);
            services.adBridge->granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
            Shot("social_eventpage_" + suffix + ".png", 30);

            // The official page, paid once.
            const int gold = Gold();
            const int landing = game->engine().settings().GetInt("social.landingPage.gold");
            ASSERT_TRUE(TapFront("Window/Tabs/EventGroup/ChargeEventPage/LandingBtn"));
            game->Advance(0.3);
            EXPECT_EQ(Gold(), gold + landing);
            ASSERT_FALSE(services.launches->empty());
            EXPECT_EQ(services.launches->back().back(),
                      game->engine().settings().GetString(suffix == "en" ? "social.landingPage.urlEN" : "social.landingPage.urlTW"));
            ASSERT_TRUE(CloseNotice());
            // The event picture, shared once: the post in the stand-in's outbox and its gold.
            auto* share = page->Find("Share/ShareBtn")->GetComponent<TwitterShareUnit>();
            ASSERT_TRUE(TapFront("Window/Tabs/EventGroup/ChargeEventPage/Share/ShareBtn"));
            game->RunFrames(6);
            EXPECT_EQ(Gold(), gold + landing + share->rewardValue);
            ASSERT_EQ(services.social->posts.size(), 1u);
            EXPECT_EQ(services.social->posts[0].text, LocalizeText("TWITTER_EVENT_SHARE") + LocalizeText("SHARE_URL_ALL"));
            auto picture = DecodePng(services.social->posts[0].png);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width, 600);
            ASSERT_TRUE(CloseNotice());
            // The marks say both are done; a second visit of the page pays nothing.
            ASSERT_TRUE(TapFront("Window/Tabs/EventGroup/ChargeEventPage/LandingBtn"));
            game->Advance(0.3);
            EXPECT_EQ(Gold(), gold + landing + share->rewardValue);
            EXPECT_EQ(services.social->posts.size(), 1u);
            ASSERT_EQ(FrontAs<shop::ChargeGoodsPop>(), shopPop);
            Shot("social_eventpage_done_" + suffix + ".png", 30);
            // Something was done in the shop: it closes without the induce popup.
            ASSERT_TRUE(TapFront("Window/CloseBtn"));
            game->RunFrames(30);
            EXPECT_EQ(Popups().CurPopup(), nullptr);
        });
    }

    PlatformServices services;
    std::string suffix;
};

TEST_F(SocialScenario, TitlePopupsThenTheEventPageInEnglish) { ASSERT_TRUE(Play("en")); }
TEST_F(SocialScenario, TitlePopupsThenTheEventPageInChinese) { ASSERT_TRUE(Play("zh-TW")); }

}  // namespace
}  // namespace hl::test
