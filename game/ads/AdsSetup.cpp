// AdsSetup: the SDK manager and house-ad library on the root, and the ad facade on them.
#include "game/ads/AdsSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "game/ads/KavoADSample.h"
#include "game/ads/KavoADScreens.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/RSDKManager.h"
#include "game/ads/SocialScreens.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameCatalog.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/hub/HubAds.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/looks/RetentionReport.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardAds.h"
#include "game/story/StoryReports.h"
#include "game/framework/testtools/TestPages.h"

namespace hl {

namespace {

// The live SDK manager and ad library; every call does nothing when they are not there.
class RootAds final : public AdFacade {
public:
    void iconAdView(bool visible) override {
        if (RSDKManager* sdk = Sdk()) sdk->iconAdView(visible);
    }
    void libaryCheck() override {
        if (RSDKManager* sdk = Sdk()) sdk->libaryCheck();
    }
    void ShowOfferwallPopup() override {
        if (auto* offerwall = KavoOfferwallAds::Instance()) offerwall->ShowPopup();
    }
    void FreeCharge(int type) override {
        if (RSDKManager* sdk = Sdk()) sdk->FreeCharge(type);
    }
    bool isUseKavoAd() const override {
        KavoADLib* lib = KavoADLib::Instance();
        return lib && lib->isUseKavoAd();
    }
    void ShowADEnd() override {
        if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADEnd();
    }
    void DoShowVideo(std::function<void()> onComplete, std::function<void()> onClose,
                     std::function<void()> onNotShown) override {
        RSDKManager* sdk = Sdk();
        if (!sdk) {
            if (onNotShown) onNotShown();
            return;
        }
        sdk->DoShowVideo(std::move(onComplete), std::move(onClose), std::move(onNotShown));
    }

private:
    static RSDKManager* Sdk() {
        GameBase* root = GameBase::FindInstance();
        return root ? root->SDKManager.get() : nullptr;
    }
};

// What the rewards ask of the house-ad library and the analytics hooks.
class RootRewardAds final : public RewardAds {
public:
    bool GetAdFree() const override {
        KavoADLib* lib = KavoADLib::Instance();
        return lib && lib->GetAdFree();
    }
    void SetAdFree() override {
        if (KavoADLib* lib = KavoADLib::Instance()) lib->SetAdFree();
    }
    void HideADMainIcon() override {
        if (KavoADLib* lib = KavoADLib::Instance()) lib->HideADMainIcon();
    }
    void SendInappPurchase(const std::string& name, double price, int quantity, const std::string& currency) override {
        if (auto* offerwall = KavoOfferwallAds::Instance()) offerwall->SendInappPurchase(name, price, quantity, currency);
    }
    void SendBuy(const std::string& item) override {
        if (auto* offerwall = KavoOfferwallAds::Instance()) offerwall->SendBuy(item);
    }
    Event<int>& OfferwallSuccess() override { return KavoOfferwallAds::Event_OfferwallSuccess; }
};

// What the hub asks of the house-ad library.
class RootHubAds final : public HubAds {
public:
    void ShowADMid() override {
        if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADMid(KavoADLib::AniType::none);
    }
};

// The story's first-time reports go to the offerwall's analytics hook.
class RootStoryReports final : public StoryReports {
public:
    void SendFirstTimeExperience(const std::string& eventName) override {
        if (auto* offerwall = KavoOfferwallAds::Instance()) offerwall->SendFirstTimeExperience(eventName);
    }
};

// The look shops' purchase reports go to the offerwall's retention report.
class RootRetentionReport : public RetentionReport {
public:
    void SendRetention(const std::string& eventName) override {
        if (KavoOfferwallAds* offerwall = KavoOfferwallAds::Instance()) offerwall->SendRetention(eventName);
    }
};

}  // namespace

void RegisterAdsServices(Engine& engine) {
    engine.SetService<AdFacade>(std::make_shared<RootAds>());
    engine.SetService<RewardAds>(std::make_shared<RootRewardAds>());
    engine.SetService<HubAds>(std::make_shared<RootHubAds>());
    engine.SetService<StoryReports>(std::make_shared<RootStoryReports>());
    engine.SetService<RetentionReport>(std::make_shared<RootRetentionReport>());
}

void InstallAds(GameCatalog& catalog) {
    TemplateRegistry& templates = catalog.templates();
    // The title's start popups, the channel popup and the charge event page; the wait room's
    // share box.
    const auto& title = MainSceneManager::kStartPopupPaths;
    templates.Register(title[0], BuildPrevADPop);
    templates.Register(title[1], BuildOSTAlbumAdPopup);
    templates.Register(title[2], BuildBookAdPop);
    templates.Register(title[3], BuildCharacterGoodsPop);
    templates.Register(kSNSChanelPopupPath, BuildSNSChanelPopup);
    templates.Register(kChargeEventPagePath, BuildChargeEventPage);
    WaitRoomAddOns::Add(catalog, AddShareBoxToWaitRoom);
    // The ad library's test screen: a scene of its own, outside the game's scene list.
    catalog.AddSampleScene(KavoADSample::kSceneName, BuildKavoADSampleScene);
    TestPages::Of(catalog.engine()).Add("Ad library", BuildKavoADSamplePage);
    catalog.AddRootSlot([](Scene& scene, GameObject& rootObj, GameBase& root) {
        root.SDKManager = rootObj.AddComponent<RSDKManager>();
        root.SDKManager->inAppManager = rootObj.GetComponent<RInappManager>();
        root.SDKManager->accessPermissionObj = HiddenChild(&rootObj, "AccessPermission");
        root.SDKManager->accessAgreementPop = HiddenChild(&rootObj, "AccessAgreementPop");
        BuildAdLibrary(scene);
    });
}

}  // namespace hl
