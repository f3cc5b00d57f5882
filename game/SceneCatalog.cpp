// SceneCatalog: the objects and field values of each scene.
#include "game/SceneCatalog.h"

#include <functional>

#include "engine/core/Engine.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/startup/BrandCoverSceneManager.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/PermissionSceneManager.h"
#include "game/framework/root/PreLoadDataManager.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/furniture/ScreenFurniture.h"
#include "game/framework/startup/ResourceDownSceneManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/testtools/TestToolsScene.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/RecordSceneManager.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/framework/startup/StartupScenes.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/PrologueSceneManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

using CommonDefine::eScene;

namespace {

// Describes how each scene's objects come into being. RegisterScenes stores a builder under each
// scene's name, and the builder makes the objects later, when it is run with a Scene. The base
// scene has a builder of its own, which puts the managers on one root object and wires their
// pointers, then adds the ad library under a second root. The scenes set up through Register
// instead get one controller on their marker, with its fields copied from a SceneData. Objects
// made through Hidden start inactive and stay so until something switches them on.
GameObject* Hidden(GameObject* parent, const char* name) {
    GameObject* o = parent->CreateChild(name);
    o->SetActive(false);
    return o;
}

// The ad objects hang under their own scene root, apart from GameBase. The panels are children of
// the library's object, while the offerwall sits beside it on a separate child.
void BuildAdLibrary(Scene& scene) {
    GameObject* holder = scene.CreateRoot("KavoADRoot");
    GameObject* libObj = holder->CreateChild("KavoADLib");
    auto* lib = libObj->AddComponent<KavoADLib>();
    lib->mFront = Hidden(libObj, "ADFront");
    lib->mNotice = Hidden(libObj, "ADNotice");
    lib->mMid = Hidden(libObj, "ADMid");
    lib->mMainIcon = Hidden(libObj, "ADMainIcon");
    // The index carries the orientation: 0 is portrait, 1 is landscape.
    lib->mEnd[0] = Hidden(libObj, "ADEndPortrait");
    lib->mEnd[1] = Hidden(libObj, "ADEndLandscape");
    holder->CreateChild("KavoOfferwallAds")->AddComponent<KavoOfferwallAds>();
}

// Start-up scenes stay out of the back history: back from the hub must not land on a
// finished download or ask the leave-story question twice.
struct SceneData {
    // The entries in RegisterScenes fill these members by position, so swapping the two bools here
    // would still compile and silently exchange their meaning. For example, {Scene_Main, true,
    // false, Scene_WaitRoom} keeps the scene in the back history, hides the top bar and names the
    // wait room as next.
    eScene scene;
    bool saveBack = true;
    bool topBar = true;
    // Entries that leave this out, such as the story and album scenes, hand Scene_Base to their
    // controller as m_NextScene.
    eScene next = eScene::Scene_Base;
};

// Controller can be any component that has the four m_ fields set below; RSceneController itself
// serves for scenes without a controller class of their own.
template <class Controller>
void Register(Engine& engine, SceneData data) {
    // The data is captured by value because the builder outlives this call; a reference to the
    // parameter would dangle by the time the scene is built.
    engine.sceneRegistry().Register(std::string(EnumName(data.scene)), [data](Scene& scene) {
        // The fields are filled only after AddComponent has returned, so code the controller runs
        // during that call still sees its own defaults.
        auto* c = scene.marker()->AddComponent<Controller>();
        c->m_CurScene = data.scene;
        c->m_NextScene = data.next;
        c->m_IsSaveBackScene = data.saveBack;
        c->m_IsUseTopBar = data.topBar;
    });
}

}  // namespace

// Order matters where one pointer is reached through another: dataManager has to be set before the
// player models are hung on it, and SDKManager before its two permission objects. A new manager
// needs both its AddComponent and its field on the root, or code going through GameBase won't find
// it.
void BuildBaseScene(Scene& scene) {
    // The builder is handed only the scene, so the engine comes from Engine::Current(); a test
    // calling this directly needs a current engine first.
    Engine& engine = Engine::Current();
    GameObject* rootObj = scene.CreateRoot("GameBase");
    auto* root = rootObj->AddComponent<GameBase>();
    root->sceneManager = rootObj->AddComponent<RSceneManager>();
    root->backManager = rootObj->AddComponent<RBackManager>();
    root->popupManager = rootObj->AddComponent<RPopupManager>();
    root->goodsManager = rootObj->AddComponent<RGoodsManager>();
    root->topBarManager = rootObj->AddComponent<TopBarManager>();
    root->bundleManager = rootObj->AddComponent<RBundleResourceLoadManager>();
    root->dataManager = rootObj->AddComponent<DataManager>();
    // The player models hang under the save store, on the root so they live for the run.
    root->dataManager->storyData = rootObj->AddComponent<StoryData>();
    root->dataManager->characterData = rootObj->AddComponent<CharacterData>();
    root->dataManager->UIdata = rootObj->AddComponent<UIData>();
    root->pageEffectManager = rootObj->AddComponent<RPageEffectManager>();
    root->preLoadDataManager = rootObj->AddComponent<PreLoadDataManager>();
    root->layerManager = rootObj->AddComponent<RLayerManager>();
    root->soundManager = rootObj->AddComponent<SoundManager>();
    root->loadingObj = rootObj->AddComponent<LoadingObject>();
    root->SDKManager = rootObj->AddComponent<RSDKManager>();
    root->conditionManager = rootObj->AddComponent<RConditionManager>();
    // The save store and the root share one condition manager. This has to follow the line that
    // creates it, or the store would copy a pointer not yet set.
    root->dataManager->conditionData = root->conditionManager;
    root->commonParticleManager = rootObj->AddComponent<CommonParticleManager>();
    root->timeCheckManager = rootObj->AddComponent<TimeCheckManager>();
    rootObj->AddComponent<CloudSaveManager>();
    // The cloud manager is looked up at each save instead of being captured, so the callback holds
    // no pointer to it; when Instance() gives null, the text is not sent.
    root->dataManager->cloudSaver = [](const std::string& text) {
        if (auto* cloud = CloudSaveManager::Instance()) cloud->Save(text);
    };
    // Test mode unlocks only when asked for on the command line or in the settings.
    root->isTestMode = engine.settings().GetBool("testMode", false);
    root->BGGroup = Hidden(rootObj, "BGGroup");
    root->testPop = Hidden(rootObj, "TestPop");
    // The test popup is built whatever isTestMode says; the flag is only stored here, not
    // consulted.
    BuildTestPopup(root->testPop.get());
    root->popupRoot = rootObj->CreateChild("PopupRoot");
    // Runs after the manager fields above are filled, since it is handed the root along with its
    // object.
    BuildScreenFurniture(*rootObj, *root);
    root->SDKManager->accessPermissionObj = Hidden(rootObj, "AccessPermission");
    root->SDKManager->accessAgreementPop = Hidden(rootObj, "AccessAgreementPop");
    BuildAdLibrary(scene);
}

std::string RegisterScenes(Engine& engine) {
    // Registered directly and not through Register, since this scene needs a whole object tree and
    // gets no scene controller on its marker.
    engine.sceneRegistry().Register(std::string(EnumName(eScene::Scene_Base)), BuildBaseScene);
    Register<PermissionSceneManager>(engine, {eScene::Scene_Permission, false, false, eScene::Scene_BrandCover});
    Register<BrandCoverSceneManager>(engine, {eScene::Scene_BrandCover, false, false, eScene::Scene_Intro});
    Register<IntroSceneManager>(engine, {eScene::Scene_Intro, false, false, eScene::Scene_Main});
    Register<MainSceneManager>(engine, {eScene::Scene_Main, true, false, eScene::Scene_WaitRoom});
    Register<ResourceDownSceneManager>(engine, {eScene::Scene_ResourceDown, false, false});
    Register<PrologueSceneManager>(engine, {eScene::Scene_Prologue, true, false, eScene::Scene_WaitRoom});
    Register<StorySceneManager>(engine, {eScene::Scene_Story, false, false});
    Register<MiniStorySceneManager>(engine, {eScene::Scene_MiniStory, true, false});
    Register<WaitRoomSceneManager>(engine, {eScene::Scene_WaitRoom});
    Register<SelectDateSceneManager>(engine, {eScene::Scene_SelectDate});
    Register<HisRoomSceneManager>(engine, {eScene::Scene_HisRoom});
    Register<AlbumSceneManager>(engine, {eScene::Scene_Album});
    Register<RecordSceneManager>(engine, {eScene::Scene_Record});
    Register<GotyaSceneManager>(engine, {eScene::Scene_Gotya});
    Register<RSceneController>(engine, {eScene::TestScene, true, false});
    AddTestSceneData(engine.sceneRegistry());
    // Undefine gets a plain controller as well, so looking that name up in the registry finds a
    // scene.
    Register<RSceneController>(engine, {eScene::Undefine, true, false});
    RegisterStartupScenes(engine);
    return std::string(EnumName(eScene::Scene_Base));
}

}  // namespace hl
