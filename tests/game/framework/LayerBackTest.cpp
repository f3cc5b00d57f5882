// Tests of layers and the back action: popups first, then layers, then scenes, and the block.
#include <gtest/gtest.h>

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

using CommonDefine::eScene;

// Each test gets a freshly booted game standing in Scene_SelectDate with Scene_WaitRoom behind it,
// so a back press that gets as far as the scenes shows up as a return to the wait room. Tests
// build layers switched off, switch them on, press back, then compare the manager's list and the
// active scene.
class LayerBack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Boot());
        // A scene with a history entry before it, so a scene step has somewhere to go.
        ASSERT_TRUE(g.root().sceneManager->OnChangeScene(eScene::Scene_WaitRoom, false));
        // The first change must have arrived before the second is asked for, or the wait room
        // would not be the scene that the second one leaves behind.
        ASSERT_TRUE(g.booted().RunUntilScene("Scene_WaitRoom"));
        ASSERT_TRUE(g.root().sceneManager->OnChangeScene(eScene::Scene_SelectDate, false));
        ASSERT_TRUE(g.booted().RunUntilScene("Scene_SelectDate"));
    }
    // A switched-off layer in the current scene.
    RLayerController* MakeLayer(const char* name, RLayerController* prev = nullptr) {
        GameObject* o = g.engine().CreateObject(name);
        // Off before the component is added, so the test's own SetActive(true) is the switch-on
        // that counts, and it finds every field already set.
        o->SetActive(false);
        auto* layer = o->AddComponent<RLayerController>();
        // The layer hides its own object when it steps back; a test that wants it to stay visible
        // clears this.
        layer->deactiveObj = o;
        layer->prevLayerObj = prev;
        return layer;
    }
    // Plain pointers in list order, so one comparison checks both which layers are in and their
    // sequence.
    std::vector<RLayerController*> List() {
        std::vector<RLayerController*> out;
        for (auto& l : g.root().layerManager->layerList) out.push_back(l.get());
        return out;
    }
    test::PopupGame g;
};

TEST_F(LayerBack, TheLaterLayerStepsBackAndTheEarlierStays) {
    auto* first = MakeLayer("Cabinet");
    auto* second = MakeLayer("Preview", first);
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    first->gameObject()->SetActive(false);  // the later layer covers the earlier one
    // Switching the first layer off took it out of the list, so only the second is left to answer
    // the back press.
    EXPECT_EQ(List(), std::vector<RLayerController*>{second});
    g.game().PressBack();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    // Nothing but the second layer's prevLayerObj leads to the first, so stepping back is what
    // switched it on and put it in the list again.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(List(), std::vector<RLayerController*>{first});
    EXPECT_EQ(g.ActiveSceneName(), "Scene_SelectDate");
}

TEST_F(LayerBack, TwoOpenLayersStepBackOneAtATime) {
    auto* first = MakeLayer("Cabinet");
    auto* second = MakeLayer("Preview");
    second->deactiveObj = Ref<GameObject>();  // steps back without hiding itself
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    // Switching on an object that is already on must not enter it twice: the list stays at two.
    second->gameObject()->SetActive(true);
    EXPECT_EQ(List(), (std::vector<RLayerController*>{first, second}));
    g.game().PressBack();
    EXPECT_EQ(List(), std::vector<RLayerController*>{first});
    // Leaving the list and hiding are separate: without a deactiveObj the layer is out, yet its
    // object is still on.
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(LayerBack, ALayerThatNeedsAPreviousOneAndHasNoneStaysOut) {
    auto* lone = MakeLayer("Lone");
    // The flag is set while prevLayerObj is null, so switching on does not enter the layer, and
    // the back press falls through to the scenes.
    lone->isHavePrev = true;
    lone->gameObject()->SetActive(true);
    EXPECT_TRUE(g.root().layerManager->IsNullList());
    g.game().PressBack();
    g.game().RunFrames(10);
    EXPECT_EQ(g.ActiveSceneName(), "Scene_WaitRoom");
}

TEST_F(LayerBack, ALayerStartsItsMusicUnlessItJoinsNothingByItself) {
    auto* withMusic = MakeLayer("WithMusic");
    withMusic->layerBGM = "bgm_b";
    auto* manual = MakeLayer("Manual");
    manual->layerBGM = "bgm_a";
    // With this flag, switching the object on does not put the layer in the list.
    manual->isDontUseAutoAddLayer = true;
    manual->gameObject()->SetActive(true);
    withMusic->gameObject()->SetActive(true);
    EXPECT_EQ(g.root().soundManager->curBGM(), "bgm_b");
    EXPECT_EQ(List(), std::vector<RLayerController*>{withMusic});
}

TEST_F(LayerBack, APopupClosesBeforeAnyLayer) {
    auto* layer = MakeLayer("Cabinet");
    layer->gameObject()->SetActive(true);
    g.popups().OpenPopupForce(g.MakeTemplate("Pop"), false);
    g.game().PressBack();
    // One press takes one step: the popup goes, while the layer under it keeps both its object and
    // its place.
    EXPECT_TRUE(g.popups().IsNullList());
    EXPECT_TRUE(layer->gameObject()->activeSelf());
    EXPECT_EQ(List(), std::vector<RLayerController*>{layer});
}

TEST_F(LayerBack, BlockedBackRaisesTheEventAndChangesNothing) {
    int escapes = 0;
    // The lambda holds a reference to a local counter, so the same owner and id must be
    // unsubscribed before the test returns.
    EventManager::EVENT_ESCAPE.Subscribe(this, 1, [&] { ++escapes; });
    auto* layer = MakeLayer("Cabinet");
    layer->gameObject()->SetActive(true);
    g.popups().OpenPopupForce(g.MakeTemplate("Pop"), false);
    // Set with a popup, a layer and an earlier scene all waiting, so a block that missed one of
    // the three would show below.
    g.root().backManager->isDontUseESC = true;
    g.game().PressBack();
    // The same number of frames lets a scene step finish in the other tests, so an unchanged scene
    // here means none was started.
    g.game().RunFrames(10);
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(g.popups().IsNullList());
    EXPECT_EQ(List(), std::vector<RLayerController*>{layer});
    EXPECT_EQ(g.ActiveSceneName(), "Scene_SelectDate");
    EventManager::EVENT_ESCAPE.Unsubscribe(this, 1);
}

TEST_F(LayerBack, OnceTheLayerHasSteppedBackTheSceneStepsBack) {
    MakeLayer("Cabinet")->gameObject()->SetActive(true);
    EXPECT_FALSE(g.root().layerManager->IsNullList());
    g.game().PressBack();  // steps back through the layer
    g.game().PressBack();  // then through the scenes
    g.game().RunFrames(10);
    EXPECT_EQ(g.ActiveSceneName(), "Scene_WaitRoom");
    // The scene step cleared the list: what stands in it now is the wait room's own place.
    for (RLayerController* layer : List()) {
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->IsLive());
        // "Cabinet" would fail this name check, so a layer left over from the old scene cannot
        // pass for the new one's.
        EXPECT_EQ(layer->gameObject()->name, "OutSide");
    }
}

}  // namespace
}  // namespace hl
