// SettingPopup: volumes, vibration, the name form, the cloud sign-in and the web pages.
#include "game/hub/SettingPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/LoginManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {

// Null while there is no GameBase or it has no sound manager; callers test for that and then drop
// the change.
SoundManager* Sound() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->soundManager.get() : nullptr;
}

void ShowIconStrip(bool visible) {
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(visible);
}

// Needs a running engine, while a missing Device service merely means that no page opens.
void OpenPage(const std::string& url) {
    if (auto* device = Engine::Current().GetService<Device>()) device->OpenUrl(url);
}

// Takes a text key, not finished text: it goes through LocalizeText like the title and the button.
// Without a popup manager the message is dropped.
void Alert(const char* messageKey) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", LocalizeText("COMMON_ALERT"), LocalizeText(messageKey),
                                              LocalizeText("COMMON_OK"), "", false, false);
}

}  // namespace

// --- the vibration switch

SettingToggleManager::SettingToggleManager() { RegisterMethod("OnToggle", &SettingToggleManager::OnToggle); }

// The second mark gets the opposite value: false turns mark 0 off and mark 1 on. OnToggle relies
// on this starting state.
void SettingToggleManager::SetViberateValue(bool value) {
    if (toggleUnitArr[0]) toggleUnitArr[0]->SetToggleValue(value);
    if (toggleUnitArr[1]) toggleUnitArr[1]->SetToggleValue(!value);
}

void SettingToggleManager::OnToggle() {
    // Each mark flips its own state, so the two stay opposite only if they were opposite before.
    for (auto& unit : toggleUnitArr)
        if (unit) unit->SetToggleValueReverse();
    // Read after the flip, so the new state is what gets stored: a switch that was on has mark 0
    // at false by now, and false is saved. Without the "on" mark nothing is stored.
    if (SoundManager* sound = Sound(); sound && toggleUnitArr[0]) sound->SetVibrate(toggleUnitArr[0]->GetToggleValue());
}

// --- the name form

SettingNameChanger::SettingNameChanger() {
    RegisterMethod("OnOKBtn", &SettingNameChanger::OnOKBtnFromFields);
    // This string must match the one OnOKBtn hands to AskToConfirm, or the confirmation cannot
    // find its method.
    RegisterMethod("OnNameConfirmOK", &SettingNameChanger::OnNameConfirmOK);
}

void SettingNameChanger::OnEnable() {
    MakeNameManager::ShowPlaceholders(famNameDefalutLabel, famNameInput, lastNameDefaultLabel, nameInput);
}

void SettingNameChanger::OnOKBtnFromFields() {
    // A missing input field counts as an empty name.
    OnOKBtn(famNameInput ? famNameInput->value() : "", nameInput ? nameInput->value() : "");
}

void SettingNameChanger::OnOKBtn(const std::string& _famName, const std::string& _name) {
    Log::Info("=====================" + _famName + "_" + _name);
    PlayerProgress* progress = FindPlayerProgress();
    if (_famName.empty()) Log::Info("===========savedFamName : " + (progress ? progress->FamilyName() : ""));
    if (_name.empty()) Log::Info("===========lastName : " + (progress ? progress->GivenName() : ""));
    // The confirmation calls back without arguments, so the names wait in the two members until
    // OnNameConfirmOK reads them. If no names come back, the members keep their earlier values.
    if (auto names = MakeNameManager::AskToConfirm(gameObject(), "OnNameConfirmOK", _famName, _name)) {
        userFamName = names->family;
        userName = names->given;
    }
}

void SettingNameChanger::OnNameConfirmOK() {
    // Missing player progress takes the same path as a refused save and shows the failure message.
    PlayerProgress* progress = FindPlayerProgress();
    // The store refuses what would break the save apart: then the name has not changed.
    const bool stored = progress && progress->SaveName(userFamName, userName);
    Alert(stored ? "CHANGE_NAME_COMPLETE" : "CHANGE_NAME_FAILED");
}

// --- the popup

SettingPopup::SettingPopup() {
    // The registered name leads to OnCloseBtn, which calls the virtual OnClosePopup, so a close by
    // button also brings the icon strip back.
    RegisterMethod("OnClosePopup", &SettingPopup::OnCloseBtn);
    RegisterMethod("OnPersonalInfoLinkBtn", &SettingPopup::OnPersonalInfoLinkBtn);
    RegisterMethod("OnGuideButtonClick", &SettingPopup::OnGuideButtonClick);
    RegisterMethod("OnGoogleLoginBtn", &SettingPopup::OnGoogleLoginBtn);
}

void SettingPopup::OnEnable() {
    CheckLanguage();
    SetCloudButton();
}

void SettingPopup::CheckLanguage() {
    // Chooses between the two name layouts: English gets m_ChangeName_En, every other language
    // m_ChangeName_Glo.
    const bool english = GameLanguage() == SystemLanguage::English;
    if (m_ChangeName_En) m_ChangeName_En->SetActive(english);
    if (m_ChangeName_Glo) m_ChangeName_Glo->SetActive(!english);
}

// Picks which provider's button is on, whatever the login state; SetCloudBtn is the one that looks
// at the login.
void SettingPopup::SetCloudButton() {
    if (m_GoogleButton) m_GoogleButton->SetActive(true);
    if (m_iCloudButton) m_iCloudButton->SetActive(false);
}

void SettingPopup::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    ShowIconStrip(false);
    DataManager* store = DataManager::Find();
    UIData* ui = store ? store->UIdata.get() : nullptr;
    // Without stored data the popup shows vibration on and both volumes at 1. This runs before the
    // callbacks are attached below, so filling in the display stores no volume.
    InitVibrateValue(ui ? ui->vibrateState() : true, ui ? ui->BgmVolume() : 1.f, ui ? ui->SfxVolume() : 1.f);
    SetCloudBtn();
    // The sliders answer the copy that shows them.
    Ref<SettingPopup> self(this);
    // The callback captures a Ref and tests it at each call instead of holding a bare this
    // pointer.
    if (volumeSlider[0]) volumeSlider[0]->onChange = [self](float v) {
        if (SettingPopup* p = self.get()) p->OnBGMVolumeChange(v);
    };
    if (volumeSlider[1]) volumeSlider[1]->onChange = [self](float v) {
        if (SettingPopup* p = self.get()) p->OnSFXVolumeChange(v);
    };
}

void SettingPopup::InitVibrateValue(bool vibrate, float bgm, float sfx) {
    if (viberateToggle) viberateToggle->SetViberateValue(vibrate);
    ShowVolume(0, bgm);
    ShowVolume(1, sfx);
}

// Index 0 is music, 1 effects. Without a slider the thumb is left alone too.
void SettingPopup::ShowVolume(size_t index, float value) {
    Slider* slider = volumeSlider[index].get();
    if (!slider) return;
    // Only the display: the stored value is what it shows.
    auto heard = std::move(slider->onChange);
    // Emptied explicitly because a moved-from callable cannot be counted on to be empty. Otherwise
    // SetValueNotify could reach OnBGMVolumeChange or OnSFXVolumeChange and store the value just
    // read.
    slider->onChange = nullptr;
    slider->SetValueNotify(value);
    slider->onChange = std::move(heard);
    // The callback that normally updates the thumb was off during the change, so it is done here.
    ShowThumb(index == 0 ? BGMThumb.get() : SFXThumb.get(), value);
}

void SettingPopup::ShowThumb(Sprite* thumb, float value) {
    // Only zero or less uses the zero picture; 0.01 already shows the normal thumb.
    if (thumb) thumb->SetSpriteName(value <= 0 ? ZERO_THUMB : NORMAL_THUMB);
}

void SettingPopup::SetCloudBtn() {
    DataManager* store = DataManager::Find();
    // With no data store the type is Undefine, which counts as not signed in and selects the
    // taller-or-other size at index 1.
    const auto loginType = store ? store->GetCurLoginType() : CommonDefine::eLoginType::Undefine;
    Log::Info("==========curLoginType : " + std::string(EnumName(loginType)));
    const bool signedIn = loginType == CommonDefine::eLoginType::CloudLogin;
    if (signedIn && cloudBtn) cloudBtn->SetActive(false);
    Sprite* bg = popupSprite.get();
    if (!bg) return;
    // The background keeps its top edge, so the rows above the cloud button stay on it.
    const Vec2 size = popupSize[signedIn ? 0 : 1];
    // Must run before SetBoxSize, as it needs the old height. Going from 600 to 500 raises the
    // centre by 50, and the top stays at 300 above the old centre (50 + 250). Once the height
    // equals size.y the shift is 0, so reopening does not move the card.
    bg->gameObject()->localPosition.y += (bg->height() - size.y) / 2;
    art::SetBoxSize(*bg, kCardShape, size);
}

// Both OnCloseBtn and OnGoogleLoginBtn end here, which undoes the strip hiding done in
// OnOpenPopup.
void SettingPopup::OnClosePopup() {
    RPopupController::OnClosePopup();
    ShowIconStrip(true);
}

// The thumb follows the slider even when there is no sound manager to take the volume.
void SettingPopup::OnBGMVolumeChange(float value) {
    if (SoundManager* sound = Sound()) sound->SetBGMVolume(value);
    ShowThumb(BGMThumb.get(), value);
}

void SettingPopup::OnSFXVolumeChange(float value) {
    if (SoundManager* sound = Sound()) sound->SetSFXVolume(value);
    ShowThumb(SFXThumb.get(), value);
}

void SettingPopup::OnPersonalInfoLinkBtn() { OpenPage(personalInfoURL); }

void SettingPopup::OnGuideButtonClick() {
    // The page in the language the game speaks.
    const bool tw = GameLanguage() == SystemLanguage::ChineseTraditional;
    // Only Traditional Chinese has its own settings key; Simplified Chinese shares the general one
    // with the other languages.
    OpenPage(Engine::Current().settings().GetString(tw ? kGuideUrlTWSetting : kGuideUrlSetting));
}

void SettingPopup::OnGoogleLoginBtn() {
    Log::Info("====================OnGoogleLoginBtn CALL!!");
    MainSceneManager* title = MainSceneManager::Instance();
    // The title may be absent, or its login object may be of another type; then login is null and
    // the tap only closes the popup.
    if (auto* login = title ? dynamic_cast<LoginManager*>(title->loginManager.get()) : nullptr) {
        // The login step hears the cloud's answers only while it is switched on.
        login->gameObject()->SetActive(true);
        login->OnCloud();
    }
    // Closes without looking at how the sign-in went.
    OnClosePopup();
}

}  // namespace hl
