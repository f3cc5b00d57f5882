// FrameworkSetup: the root's managers and furniture, and the framework's scenes.
#include "game/framework/FrameworkSetup.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/clock/NetworkAlert.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RootFurniture.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameCatalog.h"
#include "game/framework/root/PreLoadDataManager.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/startup/StartupScenes.h"
#include "game/framework/testtools/MeasuringTour.h"
#include "game/framework/testtools/TestToolsScene.h"
#include "game/framework/root/Global_Base.h"

namespace hl {

using CommonDefine::eScene;

namespace {

// Assembles the framework on the game's root object and lists its scenes in the catalog.
// InstallFramework only registers: AddRootManagers runs later, with the root at hand, and adds the
// managers, storing most of them in GameBase fields through which other code reaches them. The
// network alert is a separate service that opens its message through the root's popup manager, so
// the clock code needs to know only the NetworkAlert interface. Order matters within
// AddRootManagers, where later steps read fields that earlier ones set.
GameObject* Hidden(GameObject* parent, const char* name) {
    GameObject* o = parent->CreateChild(name);
    o->SetActive(false);
    return o;
}

// The clock's network alert as the common popup of the root's popup manager (in a root built
// by hand, the first popup manager found).
class PopupNetworkAlert : public NetworkAlert {
public:
    // The two empty answers differ: nullopt means there is no popup manager to ask, while a null
    // pointer inside the optional means the manager was there but gave no popup. Callers must test
    // both before using the object.
    std::optional<GameObject*> Open(GameObject& target, const std::string& okMethod, const std::string& title,
                                    const std::string& message, const std::string& okCaption) override {
        RPopupManager* popups = Popups();
        if (!popups) return std::nullopt;
        CommonPop* alert = popups->CreateCommonPopup(&target, okMethod, "", title, message, okCaption, "", false, false);
        return alert ? alert->gameObject() : nullptr;
    }
    // Null stands both for no popup manager and for no popup closing at the moment.
    GameObject* ClosingPopup() override {
        RPopupManager* popups = Popups();
        RPopupController* closing = popups ? popups->closingPopup() : nullptr;
        return closing ? closing->gameObject() : nullptr;
    }

private:
    // Looked up on each call and not kept, so the answer follows the root that exists now. A root
    // whose popupManager is not set falls through to the search as well.
    static RPopupManager* Popups() {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        GameBase* root = GameBase::FindInstance();
        return root && root->popupManager ? root->popupManager.get() : engine->FindObjectOfType<RPopupManager>();
    }
};

void AddRootManagers(Scene&, GameObject& rootObj, GameBase& root) {
    // First after the root: the language is chosen before any manager switches on.
    rootObj.AddComponent<Global_Base>();
    // From here on each manager is stored in its field as soon as it is added. A field left unset
    // would read as null: PopupNetworkAlert, for example, would then have to search for the popup
    // manager.
    root.sceneManager = rootObj.AddComponent<RSceneManager>();
    root.backManager = rootObj.AddComponent<RBackManager>();
    root.popupManager = rootObj.AddComponent<RPopupManager>();
    root.topBarManager = rootObj.AddComponent<TopBarManager>();
    root.bundleManager = rootObj.AddComponent<RBundleResourceLoadManager>();
    root.pageEffectManager = rootObj.AddComponent<RPageEffectManager>();
    root.preLoadDataManager = rootObj.AddComponent<PreLoadDataManager>();
    root.layerManager = rootObj.AddComponent<RLayerManager>();
    root.soundManager = rootObj.AddComponent<SoundManager>();
    root.loadingObj = rootObj.AddComponent<LoadingObject>();
    root.conditionManager = rootObj.AddComponent<RConditionManager>();
    root.commonParticleManager = rootObj.AddComponent<CommonParticleManager>();
    root.timeCheckManager = rootObj.AddComponent<TimeCheckManager>();
    // Shares outlive the screen that posts them; each screen hears its own post's result.
    rootObj.AddComponent<TwitterManager>();
    // Test mode unlocks only when asked for on the command line or in the settings.
    root.isTestMode = Engine::Current().settings().GetBool("testMode", false);
    // Reads the flag set just above, so it has to stay after it; the measuring component exists
    // only in test mode.
    if (root.isTestMode) rootObj.AddComponent<MeasuringTour>();
    // Starts hidden: GameBase switches it on when the root is enabled and off again at a scene
    // change.
    root.BGGroup = Hidden(&rootObj, "BGGroup");
    // Made in every mode, because GameBase::OnEnable sets its visibility from isTestMode; outside
    // test mode it simply stays hidden.
    root.testPop = Hidden(&rootObj, "TestPop");
    BuildTestPopup(root.testPop.get());
    // Unlike the two objects above, this one is left switched on, since children of an inactive
    // parent would not show.
    root.popupRoot = rootObj.CreateChild("PopupRoot");
    // Comes last, so the furniture is built on a root whose managers and groups are already in
    // place.
    BuildRootFurniture(rootObj, root);
}

}  // namespace

void InstallFramework(GameCatalog& catalog) {
    catalog.AddRootSlot(AddRootManagers);
    // Each start-up builder adds its controller; they stay out of the back history.
    catalog.AddScene(eScene::Scene_Permission, startup::BuildPermission);
    catalog.AddScene(eScene::Scene_BrandCover, startup::BuildBrandCover);
    catalog.AddScene(eScene::Scene_Intro, startup::BuildIntro);
    catalog.AddScene(eScene::Scene_Main, startup::BuildMain);
    catalog.AddScene(eScene::Scene_ResourceDown, startup::BuildResourceDown);
    // The start-up builders above add their own controllers; here the type is named in the call
    // and the builder supplies the rest of the scene.
    catalog.AddControllerScene<RSceneController>({eScene::TestScene, true, false}, BuildTestScene);
    // No builder is given, so this scene gets nothing beyond its plain controller.
    catalog.AddControllerScene<RSceneController>({eScene::Undefine, true, false});
}

// Registered under the interface type, which is also the type to ask the engine for; a lookup by
// PopupNetworkAlert is not possible outside this file's unnamed namespace.
void RegisterFrameworkServices(Engine& engine) { engine.SetService<NetworkAlert>(std::make_shared<PopupNetworkAlert>()); }

}  // namespace hl
