// The gacha in the booted game, headless and by taps: with saved tickets a single draw, a
// six-draw, a redraw through a scripted video, OK; then the save holds the single draw's
// prize and the redraw's six, the tickets and the mission count. Then three free draws in a
// day and a six-draw's whole timeline. Screenshots of each result and of the eggs opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/UISystem.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/gacha/GotyaDailyBonusController.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaRoomListPool.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "Scene_Gotya/Gotya/";

class GotyaScenario : public ::testing::Test {
protected:
    void Shot(const std::string& name) {
        g.game().RunFrames(30);
        fs::create_directories(shots);
        EXPECT_TRUE(g.game().WriteScreenshot(shots / name)) << name;
    }
    bool Tap(const std::string& path) { return g.game().Tap(std::string(kScene) + path); }
    std::string Saved(const std::string& key) { return DataManager::Get().GetData(key, ""); }
    // Every prize the save holds, over the five pools.
    int SavedPrizes() {
        int n = static_cast<int>(GotyaRoomListPool::ReadList(Saved("InteriorHaveItemList")).size() +
                                 GotyaRoomListPool::ReadList(Saved("DecoItemHaveList")).size() +
                                 GotyaRoomListPool::ReadList(Saved("BoyHaveSpecialLookIndexList")).size() +
                                 GotyaRoomListPool::ReadList(Saved("GirlHaveSpecialLookIndexList")).size());
        n += SaveText::ToInt(Saved("CanOpenKeyValue"));
        for (int b = 1; b <= 6; ++b) n += Saved("boy_" + std::to_string(b) + "_isInvite") == "true";
        return n;
    }

    // Runs until the first egg has brought up the prize list.
    bool RowsShown(GotyaResultController* result) {
        return g.game().RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 5);
    }

    BootedGame g;
    fs::path shots = fs::path(HL_BINARY_DIR) / "screenshots";
};

TEST_F(GotyaScenario, SingleSixRedrawAndTheSave) {
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.root()->goodsManager->canGotyaValue("8");
    ASSERT_TRUE(g.scenes().OnChangeScene(CommonDefine::eScene::Scene_Gotya, true));
    ASSERT_TRUE(g.RunUntilScene("Scene_Gotya"));
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    ASSERT_NE(scene, nullptr);
    GotyaResultController* result = scene->gotyaResultCtrl.get();
    Shot("gotya_idle.png");

    ASSERT_TRUE(Tap("Buttons/GotyaOnceBtn"));
    ASSERT_TRUE(RowsShown(result));
    ASSERT_TRUE(result->resultRoot->activeSelf());
    EXPECT_EQ(result->resultCount(), 1);
    Shot("gotya_single.png");
    ASSERT_TRUE(Tap("GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn"));
    EXPECT_FALSE(result->resultRoot->activeSelf());
    EXPECT_EQ(SavedPrizes(), 1);

    ASSERT_TRUE(Tap("Buttons/GotyaMultipleBtn"));
    ASSERT_TRUE(RowsShown(result));
    ASSERT_TRUE(result->resultRoot->activeSelf());
    EXPECT_EQ(result->resultCount(), 6);
    EXPECT_EQ(SavedPrizes(), 7);
    Shot("gotya_six.png");

    // The scripted video service shows a video, watched to its reward.
    const int shows = g.services().video->shows;
    ASSERT_TRUE(Tap("GotyaResultCtrl/GotyaResult/Window/Btns/MovAdBtn"));
    ASSERT_TRUE(g.game().RunUntil([&] { return g.services().video->shows == shows + 1; }, 6, 30));
    g.game().RunFrames(90);  // the reward comes half a second after the close
    ASSERT_TRUE(RowsShown(result));
    EXPECT_EQ(result->resultCount(), 6);
    EXPECT_FALSE(result->showMovADBtn->activeSelf());
    Shot("gotya_redraw.png");
    ASSERT_TRUE(Tap("GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn"));

    // The single draw's prize and the redraw's six; the first six were taken back.
    EXPECT_EQ(SavedPrizes(), 7);
    EXPECT_EQ(Saved("CanGotyaValue"), "2");
    EXPECT_EQ(Saved("MissionGotya"), "13");
    EXPECT_FALSE(g.root()->backManager->isDontUseESC);
    EXPECT_TRUE(scene->IsUseGotyaBtn());
    // Every prize made it into the uploaded aggregate too.
    EXPECT_NE(Saved("SAVE_DATA").find("#MissionGotya@13"), std::string::npos);
}

TEST_F(GotyaScenario, ThreeFreeDrawsInADayThenASixDrawsTimeline) {
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.root()->goodsManager->canGotyaValue("5");
    ASSERT_TRUE(g.scenes().OnChangeScene(CommonDefine::eScene::Scene_Gotya, true));
    ASSERT_TRUE(g.RunUntilScene("Scene_Gotya"));
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    GotyaResultController* result = scene->gotyaResultCtrl.get();
    GotyaDailyBonusController* bonus = scene->bonusCtrl.get();
    ASSERT_NE(bonus, nullptr);
    auto info = [&] { return bonus->bonusValueInfoLabel->text(); };
    EXPECT_EQ(info(), LocalizeText("GOTYA_FREE_ALERT"));
    Shot("gotya_free_ready.png");

    for (int draw = 1; draw <= 3; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_TRUE(Tap("FreeDraw/FreeBtn"));
        ASSERT_TRUE(RowsShown(result));
        EXPECT_EQ(result->resultCount(), 1);
        EXPECT_FALSE(result->showMovADBtn->activeSelf());
        ASSERT_TRUE(Tap("GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn"));
        EXPECT_EQ(Saved("DailyBonusGotya"), std::to_string(draw));
        // Not again during the cooldown: the button shows its disabled state.
        EXPECT_FALSE(Tap("FreeDraw/FreeBtn"));
        if (draw == 1) Shot("gotya_free_countdown.png");
        if (draw < 3) {
            // The clock moves on past the cooldown while the scene stays open.
            g.game().Advance(11 * 60, 0.25);
            EXPECT_EQ(info(), LocalizeText("GOTYA_FREE_ALERT"));
        }
    }
    EXPECT_EQ(info(), LocalizeText("GOTYA_BONUS_END_ALERT"));
    EXPECT_EQ(bonus->gotyaTicketCountLabel[1]->text(), "Free draw 3/3");
    Shot("gotya_free_done.png");
    EXPECT_EQ(Saved("CanGotyaValue"), "5");

    // A six-draw, its whole timeline: the mascot, six eggs one after another, the rows with the
    // first egg's end, the closing effect at 4.5 s.
    ASSERT_TRUE(Tap("Buttons/GotyaMultipleBtn"));
    ASSERT_TRUE(g.game().RunUntil([&] { return result->resultRoot->activeSelf(); }, 5));
    const double shown = g.engine().frame().time;
    EXPECT_FALSE(result->resultItemRoot->activeSelf());
    g.game().Advance(0.7);
    fs::create_directories(shots);
    EXPECT_TRUE(g.game().WriteScreenshot(shots / "gotya_eggs_opening.png"));
    ASSERT_TRUE(RowsShown(result));
    EXPECT_LT(g.engine().frame().time - shown, 1.0);
    int effects = 0;
    EventManager::EVENT_GOTYA_EFFECT_END.Subscribe(this, 41, [&] { ++effects; });
    ASSERT_TRUE(g.game().RunUntil([&] { return effects > 0; }, 5));
    EventManager::EVENT_GOTYA_EFFECT_END.Unsubscribe(this, 41);
    EXPECT_NEAR(g.engine().frame().time - shown, 4.5, 0.05);
    EXPECT_EQ(result->ani_gotyaEffect->currentStateName(), "GotyaEffect");
    Shot("gotya_six_effect.png");
    // The flash ends with its clip; the list stays.
    g.game().Advance(1);
    EXPECT_FALSE(result->ani_gotyaEffect->gameObject()->children().front()->activeSelf());
    Shot("gotya_six_list.png");
    ASSERT_TRUE(Tap("GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn"));
    EXPECT_EQ(Saved("CanGotyaValue"), "0");
    EXPECT_TRUE(scene->IsUseGotyaBtn());
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

TEST(GotyaScenarioTw, SixDrawInTraditionalChinese) {
    BootedGame g(BootOptions{.language = "zh-TW"});
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.root()->goodsManager->canGotyaValue("5");
    ASSERT_TRUE(g.scenes().OnChangeScene(CommonDefine::eScene::Scene_Gotya, true));
    ASSERT_TRUE(g.RunUntilScene("Scene_Gotya"));
    ASSERT_TRUE(g.game().Tap("Scene_Gotya/Gotya/Buttons/GotyaMultipleBtn"));
    GotyaResultController* result = GotyaSceneManager::FindInstance()->gotyaResultCtrl.get();
    ASSERT_TRUE(g.game().RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 5));
    ASSERT_TRUE(result->resultRoot->activeSelf());
    EXPECT_EQ(result->resultItems[0]->itemTypeLabel->text().find("ITEM_"), std::string::npos);
    const fs::path shots = fs::path(HL_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(g.game().WriteScreenshot(shots / "gotya_six_tw.png"));
    EXPECT_EQ(DataManager::Get().GetData("CanGotyaValue", ""), "0");
}

}  // namespace
}  // namespace hl::test
