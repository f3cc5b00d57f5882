// The tester's figure page in the booted game: in test mode, with the bundles downloaded
// from the local web services, the page shows the heroine and two boys in their saved looks;
// its buttons dress them through the look events; screenshots of two looks are written, and
// one of every boy wearing his accessories.
#include <gtest/gtest.h>

#include "engine/ui/UISystem.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/looks/FigureTestPage.h"
#include "game/playerdata/DataManager.h"
#include "tests/game/looks/FigureTestSupport.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

class FigurePageScenario : public ServedGame {
protected:
    void SetUp() override { ASSERT_TRUE(BootServed(true)); }
};

TEST_F(FigurePageScenario, TheTesterDressesTheHeroineAndTwoBoys) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(root->isTestMode);
    ASSERT_TRUE(LoadBundles());

    ASSERT_TRUE(root->sceneManager->OnChangeScene(CommonDefine::eScene::TestScene, true));
    ASSERT_TRUE(ReachScene("TestScene"));
    // The test scene offers the figure page; opening it puts the date preview aside.
    ASSERT_TRUE(game->Tap("TestSceneUi/Page_Figures"));
    const GameObject* preview = game->Find("TestSceneUi");
    EXPECT_TRUE(!preview || !preview->activeInHierarchy());
    GameObject* page = game->Find("TestPageRoot/FigurePage");
    ASSERT_NE(page, nullptr);
    auto* unit = page->GetComponent<FigureTestPage>();
    game->RunFrames(2);
    ASSERT_TRUE(unit->girl && unit->boyA && unit->boyB);
    const GameObject* girl = unit->girl->gameObject();
    const GameObject* boyA = unit->boyA->gameObject();
    const GameObject* boyB = unit->boyB->gameObject();
    EXPECT_EQ(Picture(girl, "Default/NormalItemGroup/Top"), "g_top_basic.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_1.png");
    EXPECT_EQ(Picture(boyB, "Default/Pose_0/Top"), "b2_top_1.png");
    Shot("figures_first_look.png");

    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/GirlSpringSet"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpinOffLook"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpinOffAcc"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/BoySpecialLook"));
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/NextEmotion"));
    game->RunFrames(2);
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "2,2,2,2,2");
    EXPECT_EQ(Stored("LookType_boy_2"), "SpinOffLook");
    EXPECT_EQ(Stored("WearSpinOffAcc_boy_2"), "True");
    EXPECT_EQ(Stored("LookType_boy_1"), "SpecialLook");
    EXPECT_EQ(Picture(girl, "Default/NormalItemGroup/Top"), "g_top_spring.png");
    EXPECT_EQ(Picture(girl, "Default/Face"), "g1_face_1.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_3.png");
    EXPECT_EQ(Picture(boyB, "Default/Pose_0/Top"), "b2_top_4.png");
    EXPECT_TRUE(boyB->Find("Default/Pose_0/SpinOffAcc")->activeInHierarchy());
    Shot("figures_second_look.png");

    // A couple look with boy_1: her outfit becomes the couple picture, his the couple look.
    ASSERT_TRUE(game->Tap("TestPageRoot/FigurePage/CoupleLook"));
    game->RunFrames(2);
    EXPECT_EQ(Stored("GirlLookType"), "CoupleLook");
    EXPECT_EQ(Stored("CoupleLookBoyType"), "boy_1");
    EXPECT_EQ(Picture(girl, "Default/SetItemGroup/SetLook"), "g_set_couple_1_1.png");
    EXPECT_EQ(Picture(boyA, "Default/Pose_0/Top"), "b1_top_3.png");
    Shot("figures_couple_look.png");
}

TEST_F(FigurePageScenario, EveryBoyWearsHisAccessoriesOnHisFigure) {
    using B = CommonDefine::eCharacterType;
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::TestScene, true));
    ASSERT_TRUE(ReachScene("TestScene"));
    ASSERT_TRUE(game->Tap("TestSceneUi/Page_Figures"));
    GameObject* page = game->Find("TestPageRoot/FigurePage");
    ASSERT_NE(page, nullptr);
    page->Find("Figures")->SetActive(false);
    // Above: his default look with the spin-off accessory and the default one; below: the
    // special look with its pin, whole body.
    for (int b = 0; b < 6; ++b) {
        const auto boy = static_cast<B>(EnumValue(B::boy_1) + b);
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, true);
        for (int row = 0; row < 2; ++row) {
            GameObject* o = MakeFigure(boy, page);
            ASSERT_NE(o, nullptr);
            o->localPosition = {-300.0f + 120 * b, row == 0 ? 330.0f : -150.0f};
            o->localScale = {0.3f, 0.3f};
            game->RunFrames(1);
            auto* unit = o->GetComponent<BoyObjectUnit>();
            if (row == 0) {
                unit->SetPose(CommonDefine::eBoyPoseType::Pose_0, false);
                EXPECT_TRUE(o->Find("Default/Pose_0/SpinOffAcc")->activeInHierarchy()) << EnumName(boy);
            } else {
                unit->SetPose(CommonDefine::eBoyPoseType::Pose_WholeBody, false);
                unit->SetBoyLook(boy, CommonDefine::eBoyLookType::SpecialLook, 0, true);
                unit->SetEmotion(0);
                EXPECT_EQ(unit->decoPrefabRoot->childCount(), 1u) << EnumName(boy);
            }
        }
    }
    game->RunFrames(2);
    Shot("figures_boys_accessories.png");
}

}  // namespace
}  // namespace hl::test
