// AdsSetup: the SDK manager and house-ad library on the root, and the ad facade on them.
#include "game/ads/AdsSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Texture.h"
#include "game/GameCatalog.h"
#include "game/ads/AdGifPlayer.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/services/AdFacade.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardAds.h"

namespace hl {

namespace {

// The popup picture's size in reference units.
constexpr float kPopupPictureWidth = 560;
constexpr float kPopupPictureHeight = 760;

GameObject* Hidden(GameObject* parent, const char* name) {
    GameObject* o = parent->CreateChild(name);
    o->SetActive(false);
    return o;
}

// A popup whose picture is an animated GIF played into a raw picture.
GameObject* PicturePopup(GameObject* parent, const char* name) {
    GameObject* o = Hidden(parent, name);
    o->AddComponent<Texture>()->SetSize(kPopupPictureWidth, kPopupPictureHeight);
    o->AddComponent<KavoSDK::AdGifPlayer>();
    return o;
}

void BuildAdLibrary(Scene& scene) {
    GameObject* holder = scene.CreateRoot("KavoADRoot");
    GameObject* libObj = holder->CreateChild("KavoADLib");
    auto* lib = libObj->AddComponent<KavoADLib>();
    lib->mFront = PicturePopup(libObj, "ADFront");
    lib->mNotice = Hidden(libObj, "ADNotice");
    lib->mMid = PicturePopup(libObj, "ADMid");
    lib->mMainIcon = Hidden(libObj, "ADMainIcon");
    lib->mEnd[0] = Hidden(libObj, "ADEndPortrait");
    lib->mEnd[1] = Hidden(libObj, "ADEndLandscape");
    holder->CreateChild("KavoOfferwallAds")->AddComponent<KavoOfferwallAds>();
    // Kept for the whole run, so the next video loads before anyone asks for it.
    holder->CreateChild("KavoGlobalVideoAdManager")->AddComponent<KavoGlobalVideoAdManager>();
}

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
};

}  // namespace

void RegisterAdsServices(Engine& engine) {
    engine.SetService<AdFacade>(std::make_shared<RootAds>());
    engine.SetService<RewardAds>(std::make_shared<RootRewardAds>());
}

void InstallAds(GameCatalog& catalog) {
    RegisterAdsServices(catalog.engine());
    catalog.AddRootSlot([](Scene& scene, GameObject& rootObj, GameBase& root) {
        root.SDKManager = rootObj.AddComponent<RSDKManager>();
        root.SDKManager->inAppManager = rootObj.GetComponent<RInappManager>();
        root.SDKManager->accessPermissionObj = Hidden(&rootObj, "AccessPermission");
        root.SDKManager->accessAgreementPop = Hidden(&rootObj, "AccessAgreementPop");
        BuildAdLibrary(scene);
    });
}

}  // namespace hl
