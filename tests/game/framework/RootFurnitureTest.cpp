// Tests of the screen furniture on the root object: loading overlay, top bar, fades, the
// particle camera switch and the shared particle effects.
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

using CommonDefine::eScene;

// Starts each test on a booted game with popup support, whose root object carries the furniture
// under test.
class Furniture : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // half-started game.
    void SetUp() override { ASSERT_TRUE(g.Boot()); }
    // An ASSERT inside the lambda leaves just the lambda, so the outcome is handed back as a bool.
    // Callers must assert it, or the test would go on in the wrong scene.
    [[nodiscard]] bool Change(eScene s) {
        return test::PassedSteps([&] {
            ASSERT_TRUE(g.root().sceneManager->OnChangeScene(s, false));
            ASSERT_TRUE(g.booted().RunUntilScene(std::string(EnumName(s))));
        });
    }
    test::PopupGame g;
};

TEST_F(Furniture, LoadingOverlayStaysHiddenInTheScenesThatRefuseIt) {
    LoadingObject& loading = *g.root().loadingObj;
    loading.SetLoading(true);
    EXPECT_TRUE(loading.objRoot->activeSelf());
    // The game is still in the permission scene, so the next request is refused. The refusal also
    // takes down an overlay that is already up.
    loading.dontShowScene = {eScene::Scene_Permission};
    loading.SetLoading(true);
    EXPECT_FALSE(loading.objRoot->activeSelf());
    loading.dontShowScene.clear();
    // With the list empty again the overlay comes back, so the hiding checked below is due to the
    // false argument and not to the list.
    loading.SetLoading(true);
    loading.SetLoading(false);
    EXPECT_FALSE(loading.objRoot->activeSelf());
}

TEST_F(Furniture, FreeChargeButtonsNeedTheAdList) {
    TopBarManager& bar = *g.root().topBarManager;
    g.booted().lib().isInitSuccess = false;
    // The same request is made with the flag off and then on: without the ad list, asking for the
    // buttons leaves them hidden.
    bar.SetFreeChargeGroup(true);
    EXPECT_FALSE(bar.freeChargeObj->activeSelf());
    g.booted().lib().isInitSuccess = true;
    bar.SetFreeChargeGroup(true);
    EXPECT_TRUE(bar.freeChargeObj->activeSelf());
    bar.SetFreeChargeGroup(false);
    EXPECT_FALSE(bar.freeChargeObj->activeSelf());
}

TEST_F(Furniture, TheRecordSceneHidesTheShopLabel) {
    TopBarManager& bar = *g.root().topBarManager;
    ASSERT_TRUE(Change(eScene::Scene_Record));
    EXPECT_FALSE(bar.m_Inapp_Label->gameObject()->activeSelf());
    EXPECT_EQ(g.game().log().CountExact("Current SceneName :Scene_Record"), 1);
    // Leaving the record scene must bring the label back, as the bar belongs to the root object
    // and outlives the scene.
    ASSERT_TRUE(Change(eScene::Scene_WaitRoom));
    EXPECT_TRUE(bar.m_Inapp_Label->gameObject()->activeSelf());
    // The hub shows the bar with its currencies.
    EXPECT_TRUE(bar.m_TopBarObj->activeSelf());
    EXPECT_TRUE(bar.goodsObj->activeSelf());
}

TEST_F(Furniture, TheBarsBackButtonIsTheBackKey) {
    // The first argument shows the bar, the second its currencies; here the bar is up without
    // them.
    g.root().topBarManager->SetTopBarGroup(true, false);
    EXPECT_FALSE(g.root().topBarManager->goodsObj->activeSelf());
    g.popups().OpenPopupForce(g.MakeTemplate("Pop"), false);
    g.game().RunFrames(1);
    // The tap must take the same way as the back key, which closes the open popup and leaves the
    // queue empty.
    ASSERT_TRUE(g.game().Tap("BackBtn"));
    EXPECT_TRUE(g.popups().IsNullList());
}

TEST_F(Furniture, ChargeButtonsOpenTheShopOnTheirTabs) {
    auto* shop = g.engine().CreateObject("Shop")->AddComponent<ChargeGoodsPop>();
    // Starts on a tab that neither button leads to, so each check below can pass only if the tap
    // really changed it.
    shop->selectChargeType = CommonDefine::eChargeType::gold;
    g.root().goodsManager->goodsPop = shop;
    g.root().topBarManager->SetTopBarGroup(true, true);
    ASSERT_TRUE(g.game().Tap("GoldChargeBtn"));
    EXPECT_EQ(shop->selectChargeType, CommonDefine::eChargeType::package);
    ASSERT_TRUE(g.game().Tap("GotyaChargeBtn"));
    EXPECT_EQ(shop->selectChargeType, CommonDefine::eChargeType::gotya);
}

TEST_F(Furniture, AFadeInRestartsWhenStartedAgainAndHidesWhenDone) {
    RPageEffectManager& fx = *g.root().pageEffectManager;
    // Lets a fade from the start-up run out, so the test begins with the effect hidden.
    g.game().Advance(1);
    EXPECT_FALSE(fx.effectRoot->activeSelf());
    auto* black = fx.effectRoot->GetComponent<Panel>();
    fx.StartEffect(RPageEffectManager::eEffectType::FadeIn);
    EXPECT_TRUE(fx.effectRoot->activeSelf());
    EXPECT_FLOAT_EQ(black->alpha, 1.f);
    g.game().Advance(0.25);
    EXPECT_LT(black->alpha, 0.6f);
    // Started in the middle of the first fade: the alpha must jump back to full instead of going
    // on from where it was.
    fx.StartEffect(RPageEffectManager::eEffectType::FadeIn);
    EXPECT_FLOAT_EQ(black->alpha, 1.f);
    // The first fade would be 0.55 s old by now and finished. That the effect still shows proves
    // the restart gave it its full length; 0.2 s later it is done.
    g.game().Advance(0.3);
    EXPECT_TRUE(fx.effectRoot->activeSelf());
    g.game().Advance(0.2);
    EXPECT_FALSE(fx.effectRoot->activeSelf());
    EXPECT_FALSE(fx.effectTweener[0]->IsRunning());
}

TEST_F(Furniture, PopupsSwitchTheParticleCameraAndTheEmptyQueueSwitchesItBackOn) {
    RPageEffectManager& fx = *g.root().pageEffectManager;
    fx.SetParticleCamEnable(false);  // nothing registered: nothing happens
    GameObject* cam = g.engine().CreateObject("ParticleCam");
    GameObject* holder = g.engine().CreateObject("SceneCam");
    // The camera object is switched off while its field is filled in, because it registers its
    // particle camera when it becomes active.
    holder->SetActive(false);
    holder->AddComponent<RParticleCam>()->particleCam = cam;
    holder->SetActive(true);
    ASSERT_EQ(fx.m_CurParticleCam.get(), cam);

    auto* keepsCam = g.MakeTemplate("KeepsCam");
    keepsCam->isUseParticleCam = true;
    auto* plain = g.popups().OpenPopupForce(g.MakeTemplate("Plain"), true);
    EXPECT_FALSE(cam->activeSelf());  // the template's value, not the argument
    // The argument does reach the opened popup's own field, but the camera was switched by the
    // template's value.
    EXPECT_TRUE(plain->isUseParticleCam);
    // The opposite mix: the template wants the camera and the argument does not, and again the
    // template decides.
    g.popups().OpenPopupForce(keepsCam, false);
    EXPECT_TRUE(cam->activeSelf());
    g.popups().CurPopup()->OnClosePopup();
    // The second close empties the queue, after which the camera has to be on.
    g.popups().CurPopup()->OnClosePopup();
    EXPECT_TRUE(cam->activeSelf());
}

TEST_F(Furniture, SharedParticlesPlayFromTheirStart) {
    CommonParticleManager& particles = *g.root().commonParticleManager;
    ASSERT_EQ(particles.commonParticleArr.size(), 3u);
    particles.PlaySystemParticle(CommonParticleManager::eCommonParticle::InviteBoy);
    g.game().Advance(0.5);
    // Playing again after half a second must restart the effect, which is why the count is 2 and
    // the time is back at 0.
    particles.PlaySystemParticle(CommonParticleManager::eCommonParticle::InviteBoy);
    // Undefine stands for no effect: it is ignored and must not add to the counts of the effects
    // checked below.
    particles.PlaySystemParticle(CommonParticleManager::eCommonParticle::Undefine);
    ParticleSystem& invite = *particles.commonParticleArr[2];
    EXPECT_EQ(invite.playCount(), 2);
    EXPECT_TRUE(invite.IsPlaying());
    EXPECT_DOUBLE_EQ(invite.time(), 0);
    EXPECT_EQ(particles.commonParticleArr[0]->playCount(), 0);
}

}  // namespace
}  // namespace hl
