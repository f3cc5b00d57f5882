// RSDKManager: the ad facade, a component of the root object. The game reaches every ad
// service through it: it starts the house-ad library and makes the app's first scene change
// on the library's report, shows the icon strip, plays rewarded videos for callers and opens
// offerwalls. Main thread only.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/services/SaveStore.h"

namespace hl {

class RInappManager;

class RSDKManager : public ComponentT<RSDKManager> {
public:
    static inline const std::string kPermissionKey = kPermissionSaveKey.name;

    Ref<GameObject> accessAgreementPop;
    // The library's start-up result until the one-time check on the title scene.
    bool flag = false;
    Ref<GameObject> accessPermissionObj;
    std::string strFirstReqADF = "isFirstReqADF";

    void SetSDK();
    void initAdComplete(bool success);
    void libaryCheck();
    void iconAdView(bool visible);
    // Exactly one of the first two runs for a shown video, and at most once; a video that
    // never showed (offline, no ad within 5 s) runs only onNotShown, when given.
    void DoShowVideo(std::function<void()> onComplete, std::function<void()> onClose,
                     std::function<void()> onNotShown = {});
    // Opens the offerwall of a free-charge number; every tap shows something: the wall, or a
    // message that says why not (a wall this game does not offer, one not ready yet).
    void FreeCharge(int type);
    void OfferwallSuccess(int points);
    void QuolmVideoAdsFinished();
    void onClick_button_acess();
    void OnAgreementOK();
    // Opens the ad service's privacy-policy page (the setting "kavoAd.privacyPolicyUrl").
    void OnPersonalInfoLinkBtn();
    void OnOpenAgreementPop() {}
    void ClosedAdFrontDel() {}
    void adViewBanner(bool, bool) {}

    // The product catalogue and purchase granting on the same root object.
    Ref<RInappManager> inAppManager;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { SetSDK(); }
};

}  // namespace hl
