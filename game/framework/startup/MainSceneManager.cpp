// MainSceneManager: the title's start buttons and what comes after them.
#include "game/framework/startup/MainSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/framework/screens/UISpriteLocalize.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/services/TitleVisit.h"

namespace hl {

// Takes the player from the title to the chosen scene. StartTo remembers the target, registers the
// completion handler and then opens the name entry, loads the cached bundles or offers the
// download. Once the bundles are loaded, the handler calls GoNextScene, which makes the actual
// scene change. The other buttons open popups, the login, a link or another scene without passing
// through StartTo.
Ref<MainSceneManager> MainSceneManager::s_Instance;

MainSceneManager* MainSceneManager::Instance() {
    if (auto* m = s_Instance.get()) return m;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    if (auto* found = engine->FindObjectOfType<MainSceneManager>()) return (s_Instance = found).get();
    // A controller made here has none of the references BuildMain fills in, which is one reason
    // the methods check them before use.
    s_Instance = engine->CreateObject("MainSceneManager")->AddComponent<MainSceneManager>();
    return s_Instance.get();
}

MainSceneManager::MainSceneManager() {
    RegisterMethod("OnChangeScene", &MainSceneManager::OnChangeScene);
    RegisterMethod("OnNextScene", &MainSceneManager::OnNextScene);
    RegisterMethod("OpenLoginManager", &MainSceneManager::OpenLoginManager);
    RegisterMethod("OnSettingPopBtn", &MainSceneManager::OnSettingPopBtn);
    RegisterMethod("OnCouponBtn", &MainSceneManager::OnCouponBtn);
    RegisterMethod("OnGoPrevAD", &MainSceneManager::OnGoPrevAD);
    RegisterMethod("OnAlbumAD", &MainSceneManager::OnAlbumAD);
    RegisterMethod("OnEventBtn", &MainSceneManager::OnEventBtn);
    RegisterMethod("OnGoRecordSceneBtn", &MainSceneManager::OnGoRecordSceneBtn);
    RegisterMethod("OnBannerEvent", &MainSceneManager::OnBannerEvent);
    RegisterMethod("OnGoBookLinkBtn", &MainSceneManager::OnGoBookLinkBtn);
    RegisterMethod("OnGoodsBtn", &MainSceneManager::OnGoodsBtn);
}

void MainSceneManager::SetLoading(bool visible) {
    if (GameBase* root = GameBase::FindInstance(); root && root->loadingObj) root->loadingObj->SetLoading(visible);
}

void MainSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    // The title now showing replaces whatever Instance had cached.
    s_Instance = this;
    AdFacade* ads = FindAdFacade();
    if (ads) ads->iconAdView(true);
    if (TitleVisit* visit = FindTitleVisit()) visit->OnTitleVisit();
    if (makeNameRoot) makeNameRoot->SetActive(false);
    bundleMa = std::make_shared<BundleManager::BundleLogic>();
    // One pending handler for the title, so coming back here never asks for two changes.
    BundleManager::BundleLogic::AddCompleteLoad([target = m_ForceNextScene] { GoNextScene(target); }, kCompleteOwner);
    if (ads) {
        ads->libaryCheck();
        ads->ShowOfferwallPopup();
    }
    // A test target of Scene_Main is left out, since the title is already showing.
    if (auto to = TestModeGoTo(); to && *to != eScene::Scene_Main) StartTo(*to);
}

void MainSceneManager::OnChangeScene(int _target) {
    // A value that matches no scene is ignored.
    if (auto scene = EnumFromValue<eScene>(_target)) StartTo(*scene);
}

void MainSceneManager::StartTo(eScene _target) {
    PlayerProgress* progress = FindPlayerProgress();
    if (progress) progress->ForgetRecordBoy();
    m_ForceNextScene = _target;
    // Registered before the bundles are checked, so that a load finishing early already leads to
    // this target and not to the one SceneEnable registered.
    BundleManager::BundleLogic::AddCompleteLoad([_target] { GoNextScene(_target); }, kCompleteOwner);
    // The name entry and the download offer take the loading display off again; a successful
    // cached load leaves it on, as far as this class goes.
    SetLoading(true);
    // Without a progress service the player counts as unnamed and gets the name entry.
    if (progress && !progress->FamilyName().empty()) {
        // SceneEnable normally makes this; it is missing when StartTo is called on a controller
        // that was never shown.
        if (!bundleMa) bundleMa = std::make_shared<BundleManager::BundleLogic>();
        if (bundleMa->CacheCheck()) {
            StartStep(LoadCachedBundles());
        } else {
            OfferDownload();
        }
        return;
    }
    SetLoading(false);
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(false);
    // The name entry gets a way back to this controller. OnNextScene then runs StartTo again with
    // m_ForceNextScene, and a stored family name takes it past this branch.
    if (makeNameObj) makeNameObj->m_SceneManager = this;
    if (makeNameRoot) makeNameRoot->SetActive(true);
}

Step MainSceneManager::LoadCachedBundles() {
    // Nothing here changes the scene on success; that is left to the completion handler.
    co_await bundleMa->LoadBundles();
    // A cached bundle that no longer loads is fetched on the download screen instead.
    if (bundleMa->failed()) OfferDownload();
}

void MainSceneManager::OfferDownload() {
    // The name entry may still be open when StartTo is repeated after a name was typed.
    if (makeNameRoot) makeNameRoot->SetActive(false);
    SetLoading(false);
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager && ResourcesPop) root->popupManager->AddPopup(ResourcesPop.get(), false);
}

void MainSceneManager::GoNextScene(eScene _target) {
    GameBase* root = GameBase::FindInstance();
    // The handler of a title shown before any start button was pressed has no target yet.
    if (!root || !root->sceneManager || _target == eScene::Undefine) return;
    PlayerProgress* story = FindPlayerProgress();
    // The waiting room is closed to a player who has not finished the prologue: that start goes to
    // Scene_Prologue, with Scene_Main set as the story's back scene. Other targets, test mode and
    // a missing progress service go straight to the target.
    if (_target == eScene::Scene_WaitRoom && !root->isTestMode && story && !story->isCompletePrologue()) {
        story->StoryBackScene(eScene::Scene_Main);
        root->sceneManager->OnChangeScene(eScene::Scene_Prologue, false);
        return;
    }
    root->sceneManager->OnChangeScene(_target, false);
}

// Every tap shows something: switching the login on alone hides all its popups.
void MainSceneManager::OpenLoginManager() {
    if (!loginManager) return;
    // Switched on before OpenCloudChoice, because BuildMain creates the login object inactive.
    loginManager->gameObject()->SetActive(true);
    loginManager->OpenCloudChoice();
}

void MainSceneManager::OpenNow(RPopupController* popup) {
    GameBase* root = GameBase::FindInstance();
    // Opens the popup through OpenPopupForce, while the download offer goes through AddPopup.
    if (root && root->popupManager && popup) root->popupManager->OpenPopupForce(popup, false);
}

void MainSceneManager::OnSettingPopBtn() { OpenNow(settingPop.get()); }

void MainSceneManager::OnCouponBtn() { OpenNow(couponPop.get()); }

void MainSceneManager::OpenStartPopup(size_t index) {
    // An index past the list or an empty entry does nothing.
    if (popupMng && index < popupMng->m_CurScenePopup.size()) OpenNow(popupMng->m_CurScenePopup[index].get());
}

void MainSceneManager::OnEventBtn() {
    if (PlayerProgress* progress = FindPlayerProgress()) progress->OpenChargeGoods(CommonDefine::eChargeType::eventPage);
}

void MainSceneManager::OnGoRecordSceneBtn() {
    // Goes to the records directly, with no name or bundle check and without changing
    // m_ForceNextScene.
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(eScene::Scene_Record, false);
}

void MainSceneManager::OnBannerEvent() {
    if (bannerEventURL.empty()) return;
    if (auto* device = Engine::Current().GetService<Device>()) device->OpenUrl(bannerEventURL);
}

// Does nothing in the title BuildMain makes, whose picture carries UISpriteLocalize; it serves a
// picture without that component.
void MainScene_Global::OnEnable() {
    // A title picture that localizes itself is left to it: naming it here too would add the
    // language suffix twice.
    if (m_MainTitle && !m_MainTitle->gameObject()->GetComponent<UISpriteLocalize>())
        m_MainTitle->SetSpriteName(Global_Base::LocalizeSpriteName(GameLanguage(), "main_title"));
}

}  // namespace hl
