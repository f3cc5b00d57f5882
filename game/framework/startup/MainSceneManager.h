// MainSceneManager: the controller of the title scene: the start buttons, the name check,
// the bundle check and the change to the next scene once every bundle is loaded.
//
// Rules:
// - The completion handler that leads on outlives the title (the player may download the
//   bundles in another scene first), so it carries its target by value and uses nothing of
//   the title. The title keeps at most one such handler pending, however often it is shown.
// - m_ForceNextScene keeps the target last asked for while a name is typed or bundles load.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/screens/RSceneController.h"

namespace hl {

class LoginStep;
class MakeNameManager;
class RPopupController;
class ScenePopupManager;

class MainSceneManager : public ComponentT<MainSceneManager, RSceneController> {
public:
    static constexpr const char* kCompleteOwner = "MainSceneManager";
    // The settings popup's template (the hub's), placed in the title's scene data when registered.
    static constexpr const char* kSettingPopupPath = "Prefab/Popup/SettingPopup";
    // The coupon entry's template (the rewards'), placed the same way.
    static constexpr const char* kCouponPopupPath = "Prefab/Popup/CouponPop";
    // The start popups' templates (the ads'), entries 0 to 3 of the start-popup list in this
    // order; an unregistered one leaves its entry empty, so the others keep their places.
    static constexpr const char* kStartPopupPaths[] = {"Prefab/Popup/PrevADPop", "Prefab/Popup/OSTAlbumAdPopup",
                                                       "Prefab/Popup/BookAdPop", "Prefab/Popup/CharacterGoodsPop"};

    std::shared_ptr<BundleManager::BundleLogic> bundleMa;
    Ref<GameObject> makeNameRoot;
    Ref<MakeNameManager> makeNameObj;
    Ref<RPopupController> settingPop;
    Ref<RPopupController> couponPop;
    Ref<ScenePopupManager> popupMng;
    Ref<LoginStep> loginManager;
    Ref<RPopupController> ResourcesPop;
    std::string bannerEventURL;
    eScene m_ForceNextScene = eScene::Undefine;

    // The cached title controller, else a found one, else a new object carrying one.
    static MainSceneManager* Instance();

    MainSceneManager();
    void SceneEnable() override;

    // The start buttons, each with its target scene (by value).
    void OnChangeScene(int _target);
    void StartTo(eScene _target);
    void OnNextScene() { StartTo(m_ForceNextScene); }
    // Where the title leads once every bundle is loaded.
    static void GoNextScene(eScene _target);

    void OpenLoginManager();
    void OnSettingPopBtn();
    void OnCouponBtn();
    // The title's first and second start popups, at once.
    void OnGoPrevAD() { OpenStartPopup(0); }
    void OnAlbumAD() { OpenStartPopup(1); }
    // The currency shop on its event tab.
    void OnEventBtn();
    void OnGoRecordSceneBtn();
    void OnBannerEvent();
    void OnGoBookLinkBtn() {}
    void OnGoodsBtn() {}

private:
    Step LoadCachedBundles();
    void OfferDownload();
    static void SetLoading(bool visible);
    static void OpenNow(RPopupController* popup);
    void OpenStartPopup(size_t index);
    static Ref<MainSceneManager> s_Instance;
};

// The title picture in the game's language.
class MainScene_Global : public ComponentT<MainScene_Global> {
public:
    Ref<Sprite> m_MainTitle;

protected:
    void OnEnable() override;
};

}  // namespace hl
