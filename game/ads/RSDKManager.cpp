// RSDKManager: start-up report, icon strip, videos and offerwalls.
#include "game/ads/RSDKManager.h"

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/platform/AdBridgeService.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/KavoVideoAdManager.h"
#include "game/ads/TapjoyHandler.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "engine/platform/Device.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
// Null both when no root object exists and when the root holds no scene manager, so callers test
// the result and skip the scene change.
RSceneManager* Scenes() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->sceneManager.get() : nullptr;
}
}  // namespace

// The subscription to InitAdComplete has to stand before SetSDK calls Init, or the start-up report
// finds nobody to make the first scene change. Each event joined here needs its counterpart in
// OnDisable.
void RSDKManager::OnEnable() {
    KavoADLib::InitAdComplete.Subscribe(this, &RSDKManager::initAdComplete);
    KavoOfferwallAds::Event_OfferwallSuccess.Subscribe(this, &RSDKManager::OfferwallSuccess);
    KavoVideoAdManager::KavoVideoAdFinished.Subscribe(this, &RSDKManager::QuolmVideoAdsFinished);
    // Made when none exists yet; it then loads its first video.
    KavoVideoAdManager::Instance();
}

// Mirrors OnEnable; an event left out here would go on calling a disabled component, and enabling
// it again would subscribe it a second time.
void RSDKManager::OnDisable() {
    KavoADLib::InitAdComplete.Unsubscribe(this, &RSDKManager::initAdComplete);
    KavoOfferwallAds::Event_OfferwallSuccess.Unsubscribe(this, &RSDKManager::OfferwallSuccess);
    KavoVideoAdManager::KavoVideoAdFinished.Unsubscribe(this, &RSDKManager::QuolmVideoAdsFinished);
}

void RSDKManager::SetSDK() {
    KavoADLib* lib = KavoADLib::Instance();
    if (!lib) return;  // without the library no report comes and the app stays where it is
    lib->Init(KavoADLib::Brand::_KAVO, KavoADLib::Orientation::Portrait, Vec2{720, 1280},
              Engine::Current().settings().GetString("device.language", "en"));
}

// A failed start leads to a scene just as a successful one does, so the app never waits on ads;
// success is only kept in the flag for libaryCheck. A stored permission of 1 leads to
// Scene_BrandCover, any other number to Scene_Permission.
void RSDKManager::initAdComplete(bool success) {
    using CommonDefine::eScene;
    if (accessPermissionObj) accessPermissionObj->SetActive(false);
    flag = success;
    Engine& engine = Engine::Current();
    // Without a preference store the permission counts as 0, the same as a key that was never
    // saved, so the permission scene comes up.
    int permission = engine.hasPreferences() ? engine.preferences().GetInt(kPermissionKey, 0) : 0;
    if (RSceneManager* scenes = Scenes())
        scenes->OnFirstChangeScene(permission == 1 ? eScene::Scene_BrandCover : eScene::Scene_Permission);
}

// Uses up the start-up result: the flag is cleared before the other checks, so a call that stops
// at one of them spends it too. Further calls return at once until initAdComplete reports another
// success.
void RSDKManager::libaryCheck() {
    if (!flag) return;
    flag = false;
    KavoADLib* lib = KavoADLib::Instance();
    if (!lib || !lib->isUseKavoAd()) return;
    Engine& engine = Engine::Current();
    if (!engine.hasPreferences()) return;
    PreferenceStore& prefs = engine.preferences();
    // The mark is read before the next line stores it. The first run reads the default "false",
    // shows no front ad and writes "true"; later runs read "true" and show it. With the two lines
    // swapped the front ad would already come up on the first run.
    if (SaveText::ToBool(prefs.GetString(strFirstReqADF, "false"))) lib->ShowADFront(KavoADLib::AniType::scale);
    prefs.SetString(strFirstReqADF, "true");
    iconAdView(true);
}

void RSDKManager::iconAdView(bool visible) {
    KavoADLib* lib = KavoADLib::Instance();
    if (!lib) return;
    if (visible)
        lib->ShowADMainIcon();
    else
        lib->HideADMainIcon();
}

// The callbacks move into the video manager's single set of fields, so a new call replaces those
// of the call before. Without a manager onNotShown runs right here, before this method returns,
// and the other two are dropped.
void RSDKManager::DoShowVideo(std::function<void()> onComplete, std::function<void()> onClose,
                              std::function<void()> onNotShown) {
    KavoGlobalVideoAdManager* video = KavoGlobalVideoAdManager::Instance();
    if (!video) {
        if (onNotShown) onNotShown();
        return;
    }
    // All three are set before ShowVideoAd so that whatever it reports reaches this caller. An
    // empty onNotShown is stored as well, which clears one left by an earlier call.
    video->KavoVideoAdFinished = std::move(onComplete);
    video->KavoVideoAdClosed = std::move(onClose);
    video->KavoVideoAdNotShown = std::move(onNotShown);
    video->ShowVideoAd();
}

void RSDKManager::FreeCharge(int type) {
    constexpr int kTapjoy = 3;
    // Numbers outside the list end here without a message. The check must come before the cast
    // below, which would turn -1 into a huge index.
    if (type < 0 || type >= static_cast<int>(kFreeChargeWalls.size())) return;
    const std::string name = kFreeChargeWalls[static_cast<size_t>(type)];
    // Only the Tapjoy slot has an offerwall; the others say so instead of doing nothing.
    if (type != kTapjoy) {
        OfferwallNotice("OFFERWALL_NOT_OFFERED", name);
        return;
    }
    KavoOfferwallAds* offerwall = KavoOfferwallAds::Instance();
    TapjoyHandler* handler = offerwall ? offerwall->tapjoyHandler() : nullptr;
    // A missing offerwall manager also ends up as a null handler, so past this check the offerwall
    // pointer is known to be set.
    if (!handler || !handler->CanShowOfferwall()) {
        OfferwallNotice("OFFERWALL_NOT_READY", name);
        return;
    }
    offerwall->ShowOfferwall2();
}

// Handles the offerwall's success event: mission step, notice, gold, then the cloud save. With 50
// points the notice says 50 and the gold is passed on as "50", while the mission moves by 1.
// SaveCloud stays last so that it follows both changes.
void RSDKManager::OfferwallSuccess(int points) {
    // One mission step per report, however many points it carries.
    DataManager* data = DataManager::Find();
    if (data && data->characterData)
        data->characterData->SaveSpecialRewardMissionCount(CommonDefine::eSpecialRewardType::OfferWall, 1);
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager) {
        root->popupManager->CreateCommonPopup(nullptr, "", "", "COMMON_ALERT",
                                              SaveText::Format(LocalizeText("GET_GOLD"), {std::to_string(points)}),
                                              "COMMON_OK", "");
    }
    // Tested apart from the popup manager, so the gold does not depend on the notice having been
    // shown.
    if (root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, std::to_string(points));
    if (data) data->SaveCloud();
}

// Counts one video for the mission and pays nothing itself. The cloud save runs even when there is
// no character data to count on.
void RSDKManager::QuolmVideoAdsFinished() {
    DataManager* data = DataManager::Find();
    if (!data) return;
    if (data->characterData)
        data->characterData->SaveSpecialRewardMissionCount(CommonDefine::eSpecialRewardType::MovAds, 1);
    data->SaveCloud();
}

void RSDKManager::OnPersonalInfoLinkBtn() {
    std::string url = Engine::Current().settings().GetString("kavoAd.privacyPolicyUrl");
    if (url.empty()) return;
    if (Device* device = Engine::Current().GetService<Device>()) device->OpenUrl(url);
}

// The agreement popup opens whether or not a bridge service exists to take the permission request.
void RSDKManager::onClick_button_acess() {
    if (auto* bridge = Engine::Current().GetService<AdBridgeService>()) bridge->RequestPermission();
    if (accessAgreementPop) accessAgreementPop->SetActive(true);
}

// Leads to the same scene that initAdComplete picks for a stored permission of 1.
void RSDKManager::OnAgreementOK() {
    if (RSceneManager* scenes = Scenes()) scenes->OnFirstChangeScene(CommonDefine::eScene::Scene_BrandCover);
    if (accessPermissionObj) accessPermissionObj->SetActive(false);
}

}  // namespace hl
