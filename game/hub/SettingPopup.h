// SettingPopup: the settings opened from the title: music and effect volumes, the vibration
// switch, the heroine's name, the cloud sign-in and two web pages. SettingToggleManager is the
// vibration switch, SettingNameChanger the name form (one per layout).
//
// Rules:
// - Volumes and vibration are stored at every change; the name only after its confirmation,
//   under the title's name rules, and "CHANGE_NAME_COMPLETE" shows only when both names were
//   stored.
// - The form and the guide page follow the game's language, not the device's.
// - The house-ad icon strip hides while the popup is open.
// - The slider callbacks are set on the opened copy itself, never on the template.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/ToggleOnOffUnit.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class SettingToggleManager : public ComponentT<SettingToggleManager> {
public:
    std::array<Ref<ToggleOnOffUnit>, 2> toggleUnitArr;  // the "on" mark, the "off" mark

    SettingToggleManager();
    void SetViberateValue(bool value);
    // The switch's button: both marks flip, then the "on" mark's value is stored.
    void OnToggle();
};

class SettingNameChanger : public ComponentT<SettingNameChanger> {
public:
    std::string userFamName;
    std::string userName;
    Ref<Label> famNameDefalutLabel, lastNameDefaultLabel;
    Ref<InputField> famNameInput, nameInput;

    SettingNameChanger();
    void OnOKBtn(const std::string& _famName, const std::string& _name);
    // The OK button: reads the form's two fields.
    void OnOKBtnFromFields();
    void OnNameConfirmOK();

protected:
    void OnEnable() override;
};

class SettingPopup : public ComponentT<SettingPopup, RPopupController> {
public:
    static constexpr const char* ZERO_THUMB = "progressbar_p1_4";
    static constexpr const char* NORMAL_THUMB = "progressbar_p1_3";
    // The generated card behind the popup, drawn anew at each of its sizes.
    static constexpr const char* kCardShape = "card_titled";
    // The addresses of the guide pages (Traditional Chinese, every other language) and of the
    // personal-information page.
    static constexpr const char* kGuideUrlTWSetting = "settingPopup.guideUrlTW";
    static constexpr const char* kGuideUrlSetting = "settingPopup.guideUrl";
    static constexpr const char* kPersonalInfoUrlSetting = "settingPopup.personalInfoUrl";

    std::array<Ref<Slider>, 2> volumeSlider;  // music, effects
    Ref<Sprite> BGMThumb, SFXThumb;
    Ref<SettingToggleManager> viberateToggle;
    std::string personalInfoURL;
    Ref<GameObject> cloudBtn;
    Ref<Sprite> popupSprite;
    std::array<Vec2, 2> popupSize;  // without the cloud button, with it
    Ref<GameObject> m_ChangeName_Glo, m_ChangeName_En;
    Ref<GameObject> m_GoogleButton, m_iCloudButton;

    SettingPopup();
    void OnOpenPopup() override;
    void OnClosePopup() override;

    void CheckLanguage();
    void SetCloudButton();
    void SetCloudBtn();
    void InitVibrateValue(bool vibrate, float bgm, float sfx);
    void OnBGMVolumeChange(float value);
    void OnSFXVolumeChange(float value);
    void OnPersonalInfoLinkBtn();
    void OnGuideButtonClick();
    void OnGoogleLoginBtn();
    void OnCloseBtn() { OnClosePopup(); }

protected:
    void OnEnable() override;

private:
    void ShowVolume(size_t index, float value);
    static void ShowThumb(Sprite* thumb, float value);
};

// The popup's template, registered by resource path (MainSceneManager::kSettingPopupPath).
std::unique_ptr<GameObject> BuildSettingPopup();

}  // namespace hl
