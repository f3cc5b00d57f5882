// Every registered scene, layer and popup keeps the base work of its hooks: a scene's switch-on
// sets the current scene, the back history and the top bar; a layer joins and leaves the layer
// list; a popup's opening counts its conditions and its closing takes it off the list, and
// every panel inside it draws above its card. An override that forgets to call its base fails
// here, whichever scene it sits in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Panel.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "tests/support/BootedGame.h"
#include "tests/support/EveryScene.h"

namespace hl {
namespace {

using CommonDefine::eScene;
using test::BootedGame;

bool InLayerList(RLayerManager& layers, RLayerController* layer) {
    return std::any_of(layers.layerList.begin(), layers.layerList.end(), [&](auto& r) { return r.get() == layer; });
}

void CheckLayers(BootedGame& g, Scene& scene, const std::string& where) {
    RLayerManager& layers = *g.root()->layerManager;
    for (RLayerController* layer : test::AllIn<RLayerController>(scene)) {
        const bool joins = !layer->isDontUseAutoAddLayer && !(layer->isHavePrev && !layer->prevLayerObj);
        GameObject* obj = layer->gameObject();
        const bool wasOn = obj->activeSelf();
        obj->SetActive(true);
        if (!layer->IsLive()) continue;  // under a switched-off template: checked where it is opened
        EXPECT_EQ(InLayerList(layers, layer), joins) << where << " " << obj->name;
        obj->SetActive(false);
        // Switched off, every layer leaves the list, the wait places too.
        EXPECT_FALSE(InLayerList(layers, layer)) << where << " " << obj->name;
        obj->SetActive(wasOn);
    }
}

[[nodiscard]] bool CheckPopups(BootedGame& g, const std::vector<RPopupController*>& templates, const std::string& where) {
    return test::PassedSteps([&] {
        RPopupManager& popups = *g.root()->popupManager;
        SaveStore* store = FindSaveStore();
        ASSERT_TRUE(store);
        int n = 0;
        for (RPopupController* popupTemplate : templates) {
            if (popupTemplate->gameObject()->activeSelf()) continue;  // a copy, not a template
            const std::string key = "BaseHooks" + std::to_string(n++);
            popupTemplate->m_PrefKey = key;
            popupTemplate->m_PopupConditions = {{CommonDefine::eCondition::ShowCount, 1, eScene::Undefine}};
            const int before = popups.GetCurPopupCount();
            RPopupController* copy = popups.OpenPopupForce(popupTemplate, false);
            ASSERT_TRUE(copy) << where << " " << popupTemplate->gameObject()->name;
            g.game().RunFrames(2);
            EXPECT_EQ(popups.GetCurPopupCount(), before + 1) << where << " " << popupTemplate->gameObject()->name;
            EXPECT_EQ(store->Read(RConditionManager::ConditionKey(CommonDefine::eCondition::ShowCount, key)), "1") << where << " " << popupTemplate->gameObject()->name;
            // Every panel inside the popup draws above its card, or what it holds is hidden behind
            // it; a popup template it carries for later is that popup's own.
            std::vector<Panel*> panels;
            copy->gameObject()->GetComponentsInChildren<Panel>(panels, true);
            auto ownPopup = [&](GameObject* o) {
                for (; o && o != copy->gameObject(); o = o->parent())
                    if (o->GetComponent<RPopupController>()) return false;
                return true;
            };
            for (Panel* panel : panels) {
                if (panel == copy->popupPanel.get() || !ownPopup(panel->gameObject())) continue;
                EXPECT_GT(panel->depth, copy->popupPanel->depth)
                    << where << " " << popupTemplate->gameObject()->name << ": " << panel->gameObject()->Path() << " lies under its card";
            }
            Ref<RPopupController> shown = copy;
            copy->OnClosePopup();
            g.game().RunFrames(2);
            // A close may open a follow-up (the shop's induce popup); the copy itself must be gone.
            for (int guard = 0; guard < 3 && popups.GetCurPopupCount() > before && popups.CurPopup() != shown.get(); ++guard) {
                popups.CurPopup()->OnClosePopup();
                g.game().RunFrames(2);
            }
            EXPECT_EQ(popups.GetCurPopupCount(), before) << where << " " << popupTemplate->gameObject()->name;
            EXPECT_FALSE(shown) << where << " " << popupTemplate->gameObject()->name;
        }
    });
}

TEST(BaseHooks, EveryRegisteredSceneLayerAndPopupDoesItsBaseWork) {
    int scenesChecked = 0;
    for (const eScene target : test::ScenesToWalk()) {
        const std::string sceneName(EnumName(target));
        BootedGame g({.permission = 1});
        Scene* scene = test::EnterScene(g, target);
        ASSERT_TRUE(scene) << sceneName;
        auto* controller = scene->marker()->GetComponent<RSceneController>();
        ASSERT_TRUE(controller) << sceneName;
        // SceneEnable's base work, checked in the frame the scene came in.
        EXPECT_EQ(g.scenes().curScene.get(), controller) << sceneName;
        EXPECT_EQ(g.scenes().curSceneType(), target) << sceneName;
        EXPECT_EQ(g.root()->topBarManager->isTopBarVisible, controller->m_IsUseTopBar) << sceneName;
        if (controller->m_IsSaveBackScene) {
            ASSERT_FALSE(g.scenes().backSceneList.empty()) << sceneName;
            EXPECT_EQ(g.scenes().backSceneList.back(), target) << sceneName;
        }
        CheckLayers(g, *scene, sceneName);
        // The album guide stays open only for a row of its table.
        DataManager::Get().UIdata->albumInduceIndex = 0;
        ASSERT_TRUE(CheckPopups(g, test::AllIn<RPopupController>(*scene), sceneName));
        if (target == eScene::Scene_BrandCover) {
            std::vector<RPopupController*> rootTemplates;
            g.engine().Find("GameBase")->GetComponentsInChildren<RPopupController>(rootTemplates, true);
            ASSERT_TRUE(CheckPopups(g, rootTemplates, "GameBase"));
        }
        ++scenesChecked;
    }
    EXPECT_GT(scenesChecked, 10);
}

}  // namespace
}  // namespace hl
