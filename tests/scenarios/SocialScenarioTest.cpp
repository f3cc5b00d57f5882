// The title's promotion popups and the shop's event page in the booted game, by taps: the
// title offers its start popups, the soundtrack's box is ticked, the book and goods popups
// are closed, the previous game is opened from its button; then on the event page the official
// page is visited and the event picture shared once, checked in the gold and the posting
// stand-in's outbox. The page is opened on its own template: the shop that hosts it in its
// event tab is not part of this build. Screenshots of the four popups and the page in both
// languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/image/Image.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/PromoPopups.h"
#include "game/ads/SocialScreens.h"
#include "game/ads/SocialShare.h"
#include "game/framework/furniture/WidgetKit.h"
#include "engine/ui/Panel.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

class SocialScenario : public ServedGame {
protected:
    void Boot(const std::string& language) {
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
        game->engine().preferences().SetInt("Permission", 1);
        game->engine().preferences().SetString("LoginType", "Guest");
        suffix = language == "en" ? "en" : "tw";
    }
    RPopupManager& Popups() { return *GameBase::FindInstance()->popupManager; }
    template <class T>
    T* Front() {
        RPopupController* p = Popups().CurPopup();
        return p ? p->gameObject()->GetComponent<T>() : nullptr;
    }
    // Taps a button of the popup in front once its opening animation has ended.
    void TapFront(const std::string& button) {
        game->RunFrames(30);
        RPopupController* p = Popups().CurPopup();
        ASSERT_NE(p, nullptr);
        GameObject* b = p->gameObject()->Find(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(game->Tap(PathOf(b))) << button;
        game->RunFrames(3);
    }
    static std::string PathOf(GameObject* o) {
        std::string path;
        for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
        return path;
    }
    void CloseNotice() {
        game->RunFrames(30);
        RPopupController* p = Popups().CurPopup();
        ASSERT_NE(p, nullptr);
        p->gameObject()->SendMessage("OnOK");
        game->RunFrames(3);
    }
    int Gold() { return SaveText::ToInt(GameBase::FindInstance()->goodsManager->canBuyValue()); }
    void CloseHouseAd() {
        KavoADLib* lib = KavoADLib::Instance();
        ASSERT_TRUE(lib);
        if (game->RunUntil([&] { return lib->IsAdFrontActive() || lib->IsNoticeActive(); }, 3, 10)) {
            ASSERT_TRUE(game->Tap(lib->IsNoticeActive() ? "KavoADRoot/KavoADLib/Canvas/ADNotice/Close"
                                                        : "KavoADRoot/KavoADLib/Canvas/ADFront/Close"));
            game->Advance(0.5);
        }
    }

    void Play(const std::string& language) {
        Boot(language);
        ASSERT_TRUE(ReachScene("Scene_Intro"));
        game->RunFrames(5);
        ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
        ASSERT_TRUE(ReachScene("Scene_Main"));
        CloseHouseAd();
        ASSERT_TRUE(KavoADLib::Instance()->isUseKavoAd());

        // The start popups, one after the other: soundtrack, book, goods.
        ASSERT_NE(Front<OSTAlbumAdPopup>(), nullptr);
        Shot("social_ost_" + suffix + ".png");
        TapFront("Window/CheckBox");
        EXPECT_EQ(DataManager::Get().GetData("isShowOstAlbum", ""), "True");
        TapFront("Window/OkBtn");
        ASSERT_NE(Front<BookAdPop>(), nullptr);
        Shot("social_book_" + suffix + ".png");
        TapFront("Window/CloseBtn");
        ASSERT_NE(Front<CharacterGoodsPop>(), nullptr);
        TapFront("Window/NextBtn");
        Shot("social_goods_" + suffix + ".png");
        TapFront("Window/CloseBtn");
        EXPECT_EQ(Popups().CurPopup(), nullptr);

        // The previous game from its title button.
        ASSERT_TRUE(game->Tap("Main/PrevGameBtn"));
        game->RunFrames(3);
        ASSERT_NE(Front<PrevADPop>(), nullptr);
        Shot("social_prevgame_" + suffix + ".png");
        TapFront("Window/GoBtn");
        EXPECT_EQ(DataManager::Get().GetData(game->engine().settings().GetString("social.prevGame.key"), ""), "true");
        TapFront("Window/CloseBtn");

        // The event page, on its own over the title.
        GameObject* main = game->engine().Find("Main");
        ASSERT_NE(main, nullptr);
        GameObject* holder = main->CreateChild("EventPageHolder");
        holder->AddComponent<Panel>()->depth = 800;
        // As the shop's white card would hold it.
        art::Dim(holder, 0.55f);
        art::Box(art::Node(holder, "Card", {0, 20}), "card", {660, 820}, art::kWhite);
        GameObject* page = game->engine().templates().Instantiate(kChargeEventPagePath, holder);
        ASSERT_NE(page, nullptr);
        page->SetActive(true);
        services.adBridge->granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
        Shot("social_eventpage_" + suffix + ".png", 10);

        const int gold = Gold();
        const int landing = game->engine().settings().GetInt("social.landingPage.gold");
        ASSERT_TRUE(game->Tap("Main/EventPageHolder/ChargeEventPage/LandingBtn"));
        game->Advance(0.3);
        EXPECT_EQ(Gold(), gold + landing);
        CloseNotice();
        auto* share = page->Find("Share/ShareBtn")->GetComponent<TwitterShareUnit>();
        ASSERT_TRUE(game->Tap("Main/EventPageHolder/ChargeEventPage/Share/ShareBtn"));
        game->RunFrames(6);
        EXPECT_EQ(Gold(), gold + landing + share->rewardValue);
        ASSERT_EQ(services.social->posts.size(), 1u);
        EXPECT_EQ(services.social->posts[0].text, LocalizeText("TWITTER_EVENT_SHARE") + LocalizeText("SHARE_URL_ALL"));
        auto picture = DecodePng(services.social->posts[0].png);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 600);
        CloseNotice();
        // The marks say both are done; a second share posts and pays nothing.
        ASSERT_TRUE(game->Tap("Main/EventPageHolder/ChargeEventPage/Share/ShareBtn"));
        game->RunFrames(6);
        EXPECT_EQ(services.social->posts.size(), 2u);
        EXPECT_EQ(Gold(), gold + landing + share->rewardValue);
        Shot("social_eventpage_done_" + suffix + ".png", 10);
    }

    PlatformServices services;
    std::string suffix;
};

TEST_F(SocialScenario, TitlePopupsThenTheEventPageInEnglish) { Play("en"); }
TEST_F(SocialScenario, TitlePopupsThenTheEventPageInChinese) { Play("zh-TW"); }

}  // namespace
}  // namespace hl::test
