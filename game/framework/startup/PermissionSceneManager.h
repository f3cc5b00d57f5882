// PermissionSceneManager: the controller of the first-run permission screen, and the screen's
// logic (PremissionScript) and localized pictures (Permission_Global).
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "game/framework/screens/RSceneController.h"

namespace hl {

class PermissionSceneManager : public ComponentT<PermissionSceneManager, RSceneController> {
public:
    PermissionSceneManager();
    // Goes on to the next scene, unloading this one first.
    void OnChangeScene();
};

class Permission_Global : public ComponentT<Permission_Global> {
public:
    Ref<Texture> m_MainTex, m_PopupBGTex, m_ApplyButtonTex, m_PersonalButtonTex, m_TouchTex;
    std::string strPath = "Texture/Permission/privacypolicy_txt_";

protected:
    void OnEnable() override;
};

class PremissionScript : public ComponentT<PremissionScript> {
public:
    Ref<Button> btn_Start;
    Ref<Sprite> sp_Check;
    Ref<Sprite> sp_Start;
    Ref<GameObject> krPermit;
    Ref<GameObject> enPermit;
    // The hint to tick the box: shown only while the box is not ticked.
    Ref<GameObject> touchText;
    bool check = false;
    // The setting naming the page behind the privacy button (the settings' personal-info page).
    static constexpr const char* kPrivacyPageSetting = "settingPopup.personalInfoUrl";

    PremissionScript();
    void OnClick_Check();
    void OnClick_Start();
    // The privacy button: opens its page in the browser.
    void OnClick_Privacy();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace hl
