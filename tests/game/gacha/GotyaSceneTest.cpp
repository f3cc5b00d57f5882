// The gacha scene's draw flow: the ticket check, the batch and its bookkeeping order, the
// alerts, the video redraw in its three endings and the blocked back key.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CloudSaveManager.h"
#include "tests/game/gacha/GachaFixture.h"

namespace hl::test {
namespace {

class GotyaScene : public GachaFixture {};

TEST_F(GotyaScene, TicketCheckAtBothPrices) {
    // A stand-in shop popup: the alert's OK opens it on its gacha-ticket page.
    GameObject* shopObj = g.engine().CreateObject("ShopTemplate");
    shopObj->SetActive(false);
    auto* shop = shopObj->AddComponent<ChargeGoodsPop>();
    goods().goodsPop = shop;
    struct Case {
        int tickets;
        bool six;
        bool draws;
        int left;
    };
    const Case cases[] = {{0, false, false, 0}, {1, false, true, 0}, {3, false, true, 2},
                          {4, true, false, 4},  {5, true, true, 0},  {7, true, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tickets " + std::to_string(c.tickets) + (c.six ? " six-draw" : " single"));
        SetTickets(c.tickets);
        const size_t alerts = AlertCount();
        c.six ? scene->OnGotyaMultipleBtn() : scene->OnGotyaOnceBtn();
        RunBatch();
        EXPECT_EQ(Tickets(), c.left);
        // A batch blocks the back key; the alert leaves it free, so it answers the alert.
        EXPECT_EQ(BackBlocked(), c.draws);
        if (c.draws) {
            ASSERT_TRUE(ResultShown());
            EXPECT_EQ(result->resultCount(), c.six ? 6 : 1);
            EXPECT_EQ(scene->curGotyaItemTypeList.size(), c.six ? 6u : 1u);
            result->OnOkBtn();
        } else {
            ASSERT_EQ(AlertCount(), alerts + 1);
            EXPECT_EQ(LastAlert()->message, LocalizeText("GOTYA_TICKET_ALERT"));
            EXPECT_EQ(LastAlert()->okMethod, "OnGotyaAlertOK");
            // Its button names where it leads: the shop, the way to more tickets.
            EXPECT_EQ(LastAlert()->okCaption, "GOTYA_TICKET_TO_SHOP");
            EXPECT_EQ(LocalizeText(LastAlert()->okCaption), "To the Shop");
            EXPECT_EQ(LastAlert()->cancelMethod, "OnGotyaAlertClose");
            EXPECT_EQ(LastAlert()->cancelCaption, "COMMON_CLOSE");
            EXPECT_FALSE(scene->IsUseGotyaBtn());
            EXPECT_FALSE(ResultShown());
            // The alert's OK frees the buttons and the back key and opens the shop.
            shop->selectChargeType = CommonDefine::eChargeType::package;
            scene->OnGotyaAlertOK();
            EXPECT_EQ(shop->selectChargeType, CommonDefine::eChargeType::gotya);
        }
        EXPECT_TRUE(scene->IsUseGotyaBtn());
        EXPECT_FALSE(BackBlocked());
    }
}

// Short of tickets, the player may say no: the alert's Close and the back key close it with
// nothing bought and no shop, and the scene reacts again, its free draw included.
TEST_F(GotyaScene, TheTicketAlertCanBeClosedWithoutGoingToTheShop) {
    GameObject* shopObj = g.engine().CreateObject("ShopTemplate");
    shopObj->SetActive(false);
    goods().goodsPop = shopObj->AddComponent<ChargeGoodsPop>();
    RPopupManager& popups = *g.root()->popupManager;
    const std::vector<std::pair<const char*, std::function<void()>>> answers = {
        {"its Close button", [&] { ASSERT_TRUE(g.game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/CancelBtn")); }},
        {"the back key", [&] { g.game().PressBack(); }},
    };
    for (const auto& [way, answer] : answers) {
        SCOPED_TRACE(way);
        SetTickets(0);
        scene->OnGotyaMultipleBtn();
        RunBatch();
        ASSERT_NE(popups.CurPopup(), nullptr);
        ASSERT_EQ(LastAlert()->message, LocalizeText("GOTYA_TICKET_ALERT"));
        EXPECT_EQ(LocalizeText(LastAlert()->cancelCaption), "Close");
        ASSERT_NO_FATAL_FAILURE(answer());
        g.game().RunFrames(2);
        EXPECT_EQ(popups.CurPopup(), nullptr);
        EXPECT_EQ(g.root()->popupRoot->childCount(), 0u);
        EXPECT_TRUE(scene->IsUseGotyaBtn());
        EXPECT_FALSE(BackBlocked());
        EXPECT_EQ(Tickets(), 0);
    }
    // The free draw that waited still runs.
    scene->bonusCtrl->OnBonusGotya();
    RunBatch();
    EXPECT_TRUE(ResultShown());
}

// The ticket alert's other pair of methods, called by name as a popup would: OK is the
// alert's OK; cancel shows album keys, one per draw asked for, without a ticket spent.
TEST_F(GotyaScene, TheAlertPopMethodsByName) {
    GameObject* shopObj = g.engine().CreateObject("ShopTemplate");
    shopObj->SetActive(false);
    auto* shop = shopObj->AddComponent<ChargeGoodsPop>();
    goods().goodsPop = shop;
    SetTickets(4);
    scene->OnGotyaMultipleBtn();
    RunBatch();
    ASSERT_EQ(LastAlert()->message, LocalizeText("GOTYA_TICKET_ALERT"));
    shop->selectChargeType = CommonDefine::eChargeType::package;
    ASSERT_TRUE(scene->gameObject()->SendMessage("OnGotyaAlertPopOK"));
    EXPECT_EQ(shop->selectChargeType, CommonDefine::eChargeType::gotya);
    EXPECT_TRUE(scene->IsUseGotyaBtn());
    EXPECT_FALSE(BackBlocked());

    scene->OnGotyaMultipleBtn();
    RunBatch();
    const int keysAsked = scene->albumKeyMngr->m_CompGotyaKeyCount;
    ASSERT_TRUE(scene->gameObject()->SendMessage("OnGotyaAlertPopCancel"));
    EXPECT_EQ(scene->curGotyaItemTypeList, std::vector<eGotyaItemType>(6, eGotyaItemType::AlbumKey));
    EXPECT_EQ(scene->albumKeyMngr->m_CompGotyaKeyCount, keysAsked + 6);
    RunBatch();
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(result->resultCount(), 6);
    EXPECT_EQ(Tickets(), 4);
}

TEST_F(GotyaScene, TheSixDrawIsOfferedUnlessTheSaveSaysNo) {
    EXPECT_EQ(Saved(GotyaSceneManager::CAN_MULTIPLE), "<absent>");
    EXPECT_TRUE(scene->IsCanMultipleGotya());
    for (const auto& [text, can] : std::vector<std::pair<std::string, bool>>{
             {"False", false}, {"True", true}, {"false", false}, {"true", true}}) {
        SCOPED_TRACE(text);
        Save(GotyaSceneManager::CAN_MULTIPLE, text);
        EXPECT_EQ(scene->IsCanMultipleGotya(), can);
    }
}

TEST_F(GotyaScene, BatchSavesThenSpendsThenCountsThenUploads) {
    auto* cloud = g.services().cloud.get();
    CloudSaveManager::Instance()->Login();
    ASSERT_TRUE(g.game().RunUntil([&] { return CloudSaveManager::Instance()->IsLogin(); }));
    cloud->holdSaves = true;
    std::vector<std::string> order;
    auto uploads = [&] { return cloud->heldSaves() + static_cast<size_t>(cloud->saveCount); };
    const size_t before = uploads();
    int tag = 0;
    EventManager::EVENT_DO_SAVE_GOTYA_RESULT.Subscribe(this, ++tag, [&] {
        order.push_back("save tickets=" + std::to_string(Tickets()));
    });
    EventManager::EVENT_CANGOTYAVALUE.Subscribe(this, ++tag, [&](std::string change, std::string) {
        order.push_back("spend " + change + " mission=" + std::to_string(GotyaMission()));
    });
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Subscribe(this, ++tag, [&] {
        order.push_back("mission=" + std::to_string(GotyaMission()) + " uploads=" + std::to_string(uploads() - before));
    });
    SetTickets(5);
    order.clear();
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaMultipleBtn();
    RunBatch();
    EventManager::EVENT_DO_SAVE_GOTYA_RESULT.Unsubscribe(this, 1);
    EventManager::EVENT_CANGOTYAVALUE.Unsubscribe(this, 2);
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Unsubscribe(this, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"save tickets=5", "spend -5 mission=0", "mission=6 uploads=0"}));
    EXPECT_EQ(uploads() - before, 1u);
    EXPECT_EQ(Keys(), 6);
}

TEST_F(GotyaScene, OneDrawPerFrame) {
    SetTickets(5);
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaMultipleBtn();
    EXPECT_TRUE(scene->gotyaLoadingObj->activeSelf());
    EXPECT_EQ(scene->albumKeyMngr->m_CompGotyaKeyCount, 1);  // the first draw runs at once
    g.game().RunFrames(1);
    EXPECT_EQ(scene->albumKeyMngr->m_CompGotyaKeyCount, 2);
    RunBatch();
    EXPECT_FALSE(scene->gotyaLoadingObj->activeSelf());
    EXPECT_EQ(Keys(), 6);
}

TEST_F(GotyaScene, EmptyBatchOnlyAlerts) {
    SetTickets(5);
    AllWeights("0");
    const int keys = Keys();
    scene->OnGotyaMultipleBtn();
    RunBatch();
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_EQ(LastAlert()->message, LocalizeText("GOTYA_HAVE_ALL_ITEM_ALERT"));
    EXPECT_EQ(Tickets(), 5);
    EXPECT_EQ(GotyaMission(), 0);
    EXPECT_EQ(Keys(), keys);
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(BackBlocked());
    EXPECT_FALSE(scene->IsUseGotyaBtn());
}

TEST_F(GotyaScene, NoNetworkAlertsAndStillDraws) {
    g.services().device->SetNetworkReachable(false);
    SetTickets(1);
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaOnceBtn();
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_EQ(LastAlert()->message, LocalizeText("NETWORK_CHECK_ALERT"));
    EXPECT_EQ(LastAlert()->okMethod, "");
    EXPECT_EQ(scene->albumKeyMngr->m_CompGotyaKeyCount, 0);  // the draw waits a frame
    RunBatch();
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(Keys(), 1);
}

TEST_F(GotyaScene, FreeDrawSpendsNothingAndOffersNoVideo) {
    SetTickets(0);
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaOnceFreeBtn();
    RunBatch();
    ASSERT_TRUE(ResultShown());
    EXPECT_FALSE(result->showMovADBtn->activeSelf());
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(GotyaMission(), 1);
}

class GotyaRedraw : public GotyaScene {
protected:
    // A paid six-draw of album keys shown, then its video button tapped.
    [[nodiscard]] bool DrawSixAndAskForVideo() {
        return PassedSteps([&] {
            SetTickets(5);
            OnlyPool(eGotyaItemType::AlbumKey);
            scene->OnGotyaMultipleBtn();
            RunBatch();
            ASSERT_TRUE(ResultShown());
            ASSERT_TRUE(result->showMovADBtn->activeSelf());
            ASSERT_EQ(Keys(), 6);
            video().KavoVideoAdFinished = nullptr;
            result->OnShowADBtn();
            ASSERT_TRUE(video().KavoVideoAdFinished);  // the redraw asked for a video
            EXPECT_FALSE(ResultShown());
            EXPECT_FALSE(scene->IsUseGotyaBtn());
            EXPECT_TRUE(BackBlocked());
        });
    }
    int ResultEnds() { return ends; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GotyaScene::SetUp());
        EventManager::EVENT_GOTYA_RESULT_END.Subscribe(this, 7, [this] { ++ends; });
    }
    void TearDown() override { EventManager::EVENT_GOTYA_RESULT_END.Unsubscribe(this, 7); }
    int ends = 0;
};

TEST_F(GotyaRedraw, CompletedVideoTakesTheBatchBackAndDrawsAgainFree) {
    ASSERT_TRUE(DrawSixAndAskForVideo());
    // The redraw draws from the other pool, so the take-back shows.
    OnlyPool(eGotyaItemType::InviteTicket);
    video().KavoVideoAdFinished();
    RunBatch();
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(GotyaMission(), 12);
    ASSERT_TRUE(ResultShown());
    EXPECT_FALSE(result->showMovADBtn->activeSelf());  // no second video
    EXPECT_EQ(result->resultCount(), 6);
    EXPECT_TRUE(BackBlocked());
    EXPECT_EQ(ResultEnds(), 0);
    int invited = 0;
    for (const char* boy : {"boy_1", "boy_2", "boy_3", "boy_4", "boy_5", "boy_6"})
        invited += Saved(std::string(boy) + "_isInvite") == "true";
    EXPECT_EQ(invited, 6);
    result->OnOkBtn();
    EXPECT_EQ(ResultEnds(), 1);
    EXPECT_FALSE(BackBlocked());
}

TEST_F(GotyaRedraw, CancelledAndNeverShownVideosKeepTheFirstBatch) {
    for (bool neverShown : {false, true}) {
        SCOPED_TRACE(neverShown ? "never shown" : "cancelled");
        ASSERT_TRUE(DrawSixAndAskForVideo());
        const int endsBefore = ResultEnds();
        if (neverShown)
            video().KavoVideoAdNotShown();
        else
            video().KavoVideoAdClosed();
        EXPECT_EQ(ResultEnds(), endsBefore + 1);
        EXPECT_TRUE(scene->IsUseGotyaBtn());
        EXPECT_FALSE(BackBlocked());
        EXPECT_FALSE(scene->eventMovComplete);
        EXPECT_FALSE(scene->eventMovCancel);
        // A late completion of the same video changes nothing.
        video().KavoVideoAdFinished();
        RunBatch();
        EXPECT_FALSE(ResultShown());
        EXPECT_EQ(Keys(), 6);
        // The next batch does not hand the kept prizes out again.
        SetTickets(1);
        scene->OnGotyaOnceBtn();
        RunBatch();
        EXPECT_EQ(Keys(), 7);
        result->OnOkBtn();
        goods().canOpenKeyValue("0");
    }
}

TEST_F(GotyaScene, BackKeyDuringABatchLeavesNothing) {
    SetTickets(5);
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaMultipleBtn();
    g.game().PressBack();
    g.game().RunFrames(2);
    EXPECT_EQ(g.ActiveScene(), "Scene_Gotya");
    RunBatch();
    ASSERT_TRUE(ResultShown());
    g.game().PressBack();
    RunBatch();
    EXPECT_EQ(g.ActiveScene(), "Scene_Gotya");
    EXPECT_TRUE(ResultShown());
    result->OnOkBtn();
    EXPECT_FALSE(BackBlocked());
}

TEST_F(GotyaScene, DrawButtonsLieUnderTheResult) {
    SetTickets(10);
    OnlyPool(eGotyaItemType::AlbumKey);
    ASSERT_TRUE(g.game().Tap("GotyaOnceBtn"));
    RunBatch();
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Tickets(), 9);
    // A tap on the draw button lands on the panel's backdrop.
    g.game().Tap("GotyaOnceBtn");
    RunBatch();
    EXPECT_EQ(Tickets(), 9);
    EXPECT_EQ(Keys(), 1);
    ASSERT_TRUE(g.game().Tap("Scene_Gotya/Gotya/GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn"));
    EXPECT_FALSE(ResultShown());
}

// A still gacha screen keeps its tree: the engine reuses the draw plan only while nothing
// structural changes, so an idle screen must not touch the tree frame after frame.
TEST_F(GotyaScene, StillScreenLeavesTheTreeAlone) {
    g.game().Advance(3);  // openings and tweens settle
    const uint64_t before = Engine::TreeVersion();
    g.game().RunFrames(150);  // past the end of a mood, where the next one starts
    EXPECT_EQ(Engine::TreeVersion(), before);
}

class GotyaTestMode : public GachaFixture {
protected:
    GotyaTestMode() : GachaFixture(BootOptions{.testMode = true}) {}
};

TEST_F(GotyaScene, TestPanelHiddenOutsideTestMode) {
    EXPECT_FALSE(scene->isTestMode);
    EXPECT_FALSE(scene->testRateObj->activeSelf());
}

TEST_F(GotyaTestMode, TestWeightsReplaceTheConfiguredOnes) {
    EXPECT_TRUE(scene->isTestMode);
    EXPECT_TRUE(scene->testRateObj->activeSelf());
    // The tester types a weight into a pool's field.
    ASSERT_TRUE(g.game().Tap("Scene_Gotya/Gotya/TestRate/SpecialClothPoolRate"));
    g.game().TypeText("42", true);
    EXPECT_EQ(scene->specialClothMngr->gotyaRate->rateValue, 42);
    EXPECT_EQ(scene->specialClothMngr->GetGotyaRateInfo().gotyaRate, "42");
    for (auto& pool : result->gotyaItemArr)
        pool->gotyaRate->OnChangeValue(pool->gotyaRateInfo.gotyaItemType == eGotyaItemType::AlbumKey ? "5" : "0");
    SetTickets(1);
    scene->OnGotyaOnceBtn();
    RunBatch();
    EXPECT_EQ(scene->curGotyaItemTypeList, std::vector<eGotyaItemType>{eGotyaItemType::AlbumKey});
}

}  // namespace
}  // namespace hl::test
