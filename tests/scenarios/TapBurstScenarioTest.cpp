// Bursts of taps as a player's mouse gives them, in both languages: a triple click on the
// hint shop's Yes buys one hint and never the hint under the closing box; a double click on
// the Gotya result's OK starts none of the day's free draws; fast taps through the prologue's
// last pages leave the special attendance calendar up to be seen. Pointer events at real
// points (away from the middle of the pictures), the press and the release in frames of their
// own; a deliberate tap after a look still reaches what lies under a box that went away.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Collider.h"
#include "engine/ui/UISystem.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/gacha/GotyaDailyBonusController.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/UIData.h"
#include "game/story/ChoiceHint.h"
#include "tests/support/HubPaths.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;

constexpr double kFrame = 1.0 / 60;

class TapBurstScenario : public ServedGame, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Lang() const { return GetParam(); }
    std::string Suffix() const { return Lang() == "en" ? "_en" : "_tw"; }
    // A point on an object's tap area, away from its middle.
    static Vec2 PointOn(GameObject* o) {
        const Rect r = o->GetComponent<Collider>()->WorldRect();
        return {r.x + r.w * 0.3f, r.y + r.h * 0.65f};
    }
    static bool Covers(GameObject* o, Vec2 at) { return o->GetComponent<Collider>()->WorldRect().Contains(at); }
    void Pause(double seconds) { game->Advance(seconds, kFrame); }
    std::string FrontMessage() {
        auto* pop = FrontAs<CommonPop>();
        return pop && pop->mentLabel ? pop->mentLabel->text() : "";
    }
};

TEST_P(TapBurstScenario, ATripleClickOnTheHintShopsYesBuysOneHint) {
    ASSERT_TRUE(EnterHubPastThePrologue("0", Lang()));
    ASSERT_TRUE(CloseStartPopups());
    const int price = DataManager::Get().characterData->GetBuyHintValue();
    GameBase::FindInstance()->goodsManager->canBuyValue(std::to_string(10 * price));
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "HubButtons/HintBtn"));
    game->RunFrames(30);
    auto* shop = FrontAs<WaitRoomBuyHintSelectionPop>();
    ASSERT_NE(shop, nullptr);
    GameObject* ren = shop->unitRoot->GetChild(1);
    GameObject* haru = shop->unitRoot->GetChild(3);
    ASSERT_EQ(ren->name, "HintUnit_boy_2");
    ASSERT_EQ(haru->name, "HintUnit_boy_4");
    game->Click(PointOn(ren));
    game->RunFrames(30);
    ASSERT_NE(FrontMessage().find(ChoiceHint::BoyHintName(eCharacterType::boy_2)), std::string::npos) << FrontMessage();
    GameObject* yes = FrontPopup()->gameObject()->Find("Window/Btns/OkBtn");
    ASSERT_NE(yes, nullptr);
    const Vec2 at = PointOn(yes);
    // Once the box has gone, Haru's row stands where its Yes stood.
    ASSERT_TRUE(Covers(haru, at));
    Pause(1);
    game->ClickBurst(at, 3, 0.06);
    game->RunFrames(30);
    StoryData& story = *DataManager::Get().storyData;
    EXPECT_TRUE(story.IsBuySelectionHint(eCharacterType::boy_2));
    EXPECT_FALSE(story.IsBuySelectionHint(eCharacterType::boy_4));
    EXPECT_EQ(Gold(), 9 * price);
    EXPECT_EQ(FrontPopup(), shop->gameObject()->GetComponent<RPopupController>()) << FrontName();
    Shot("tapburst_hint" + Suffix() + ".png", 30);
    // A deliberate tap, once the player has looked, is Haru's row's.
    Pause(1);
    game->Click(at);
    game->RunFrames(30);
    EXPECT_NE(FrontMessage().find(ChoiceHint::BoyHintName(eCharacterType::boy_4)), std::string::npos) << FrontMessage();
    EXPECT_EQ(Gold(), 9 * price);
}

TEST_P(TapBurstScenario, ADoubleClickOnTheGotyaResultsOkStartsNoFreeDraw) {
    ASSERT_TRUE(EnterHubPastThePrologue("0", Lang()));
    GameBase::FindInstance()->goodsManager->canGotyaValue("1");
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_Gotya, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_Gotya"));
    ASSERT_TRUE(CloseStartPopups());
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    ASSERT_NE(scene, nullptr);
    UIData& ui = *DataManager::Get().UIdata;
    ASSERT_EQ(ui.dailyBonusGotya(), 0);
    ASSERT_TRUE(game->Tap("Scene_Gotya/Gotya/Buttons/GotyaOnceBtn"));
    GotyaResultController* result = scene->gotyaResultCtrl.get();
    ASSERT_TRUE(game->RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 10));
    Pause(1);
    GameObject* ok = game->Find("Scene_Gotya/Gotya/GotyaResultCtrl/GotyaResult/Window/Btns/OkBtn");
    GameObject* free = game->Find("Scene_Gotya/Gotya/FreeDraw/FreeBtn");
    ASSERT_TRUE(ok && free);
    const Vec2 at = PointOn(ok);
    ASSERT_TRUE(Covers(free, at)) << "OK stands over the free draw";
    game->ClickBurst(at, 2, 0.1);
    game->RunFrames(60);
    EXPECT_FALSE(result->resultRoot->activeSelf());
    EXPECT_EQ(ui.dailyBonusGotya(), 0);
    EXPECT_EQ(SaveText::ToInt(GameBase::FindInstance()->goodsManager->canGotyaValue()), 0);
    EXPECT_TRUE(scene->IsUseGotyaBtn());
    Shot("tapburst_gotya" + Suffix() + ".png", 30);
    // The free draw, tapped when meant, runs.
    Pause(1);
    game->Click(at);
    ASSERT_TRUE(game->RunUntil([&] { return result->resultItemRoot->activeSelf(); }, 10));
    EXPECT_EQ(ui.dailyBonusGotya(), 1);
}

TEST_P(TapBurstScenario, FastTapsThroughThePrologueLeaveTheCalendarToBeSeen) {
    ASSERT_TRUE(BootServed(false, Lang(), true));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    DataManager& store = DataManager::Get();
    store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
    store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
    MainSceneManager::GoNextScene(eScene::Scene_WaitRoom);
    ASSERT_TRUE(ReachScene("Scene_Story"));
    // Where the calendar's OK will stand: a player's taps on the lower screen, as fast as
    // they come, through the prologue and on for two seconds in the hub.
    const Vec2 at{-60, -330};
    auto inStory = [&] { return Active() == "Scene_Story"; };
    for (int taps = 0; taps < 2000 && inStory(); ++taps) {
        game->Click(at);
        Pause(0.15);
    }
    ASSERT_FALSE(inStory()) << "the prologue did not end";
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom", 30, 0));
    for (int taps = 0; taps < 12; ++taps) {
        game->Click(at);
        Pause(0.15);
    }
    ASSERT_EQ(FrontName(), "SpecialAttendPop");
    EXPECT_EQ(store.Read(UIKeys::kSpecialAttendDayCheck), 0) << "day 1 is opened";
    GameObject* window = FrontPopup()->gameObject();
    GameObject* ok = window->Find("Window/OkBtn");
    GameObject* video = window->Find("Window/VideoBtn");
    ASSERT_TRUE(ok && video);
    EXPECT_TRUE(Covers(ok, at)) << "the taps stood on its OK";
    EXPECT_TRUE(video->activeInHierarchy()) << "its video offer is still there";
    Shot("tapburst_calendar" + Suffix() + ".png", 30);
    // Seen, it closes to a deliberate tap, and the day's prize follows.
    Pause(1);
    game->Click(at);
    game->RunFrames(30);
    EXPECT_EQ(FrontName(), "SepecialAttendPrizePop");
}

INSTANTIATE_TEST_SUITE_P(Languages, TapBurstScenario, ::testing::Values("en", "zh-TW"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param[0] == 'e' ? "en" : "tw"); });

}  // namespace
}  // namespace hl::test
