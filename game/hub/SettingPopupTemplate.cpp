// SettingPopupTemplate: the settings popup's objects and field values: a titled card with the
// two volume sliders, the vibration switch, both name forms, the two page buttons and the
// cloud button at the bottom (the card is shorter without it).
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/hub/SettingPopup.h"

namespace hl {

using namespace art;

namespace {

// Builds the settings popup's object tree and hands its root to the caller. Small helpers make the
// captions, sliders, switch and name forms; BuildSettingPopup places them from top to bottom and
// stores the parts needed later in SettingPopup's fields. Buttons reach their handlers through a
// target object and a method name given as text, so a renamed handler must be renamed here too.
// Positions are written for the taller card.
constexpr float kCardTop = 435;
// The shorter card ends at 435 - 770 = -335, still below the page buttons, whose lower edge is
// -270 - 34 = -304. The cloud button at -365 needs the taller card, which ends at -435.
constexpr Vec2 kCardWithCloud{600, 870}, kCardWithoutCloud{600, 770};
constexpr float kLabelX = -200, kControlX = 80, kTrackWidth = 320;

Label* CaptionAt(GameObject* parent, const char* name, Vec2 pos, const char* key, int size = 28) {
    return Caption(Text(Node(parent, name, pos), "", size, kInk), key);
}

// Returns the slider and hands the thumb's sprite back through thumb, so the popup holds both.
Slider* VolumeSlider(GameObject* window, const char* name, float y, const char* captionKey, Ref<Sprite>& thumb) {
    CaptionAt(window, (std::string(name) + "Label").c_str(), {kLabelX, y}, captionKey);
    GameObject* s = Node(window, name, {kControlX, y});
    Box(s, "button", {kTrackWidth, 16}, 0xe0e0e0);
    // A finger-high tap area along the track.
    s->AddComponent<Collider>()->size = {kTrackWidth, 64};
    auto* slider = s->AddComponent<Slider>();
    slider->foreground = Box(Node(s, "Fill"), "button", {kTrackWidth, 16}, kPink);
    // The thumb starts at x = 320 / 2 = 160, the track's right end, to agree with a fill built at
    // full width.
    GameObject* t = Node(s, "Thumb", {kTrackWidth / 2, 0});
    auto* sprite = t->AddComponent<Sprite>(kAtlas, SettingPopup::NORMAL_THUMB);
    sprite->SetSize(48, 48);
    thumb = sprite;
    slider->thumb = t;
    return slider;
}

// The switch: one tap area, an "on" and an "off" half, each marked while its value is true.
SettingToggleManager* VibrateSwitch(GameObject* window, float y) {
    CaptionAt(window, "VibrateLabel", {kLabelX, y}, "SETTING_VIBRATE");
    GameObject* sw = Node(window, "VibrateSwitch", {kControlX, y});
    Box(sw, "button", {240, 64}, 0xeeeeee);
    sw->AddComponent<Collider>();
    auto* manager = sw->AddComponent<SettingToggleManager>();
    sw->AddComponent<Button>()->BindMethod(sw, "OnToggle");
    const char* keys[] = {"SETTING_ON", "SETTING_OFF"};
    // Element 0 of toggleUnitArr is the on half and element 1 the off half, in step with keys. The
    // marks are 116 wide around -60 and 60, so they cover -118 to -2 and 2 to 118 inside the
    // 240-wide box.
    for (size_t i = 0; i < 2; ++i) {
        GameObject* half = Node(sw, i == 0 ? "On" : "Off", {i == 0 ? -60.f : 60.f, 0});
        GameObject* mark = Node(half, "Mark");
        Box(mark, "button", {116, 56}, kPink);
        CaptionAt(half, "Label", {}, keys[i], 26);
        auto* unit = half->AddComponent<ToggleOnOffUnit>();
        unit->selectObj = mark;
        manager->toggleUnitArr[i] = unit;
    }
    return manager;
}

// One layout of the name form: English puts the given name first.
GameObject* NameForm(GameObject* window, const char* name, bool givenFirst) {
    GameObject* form = Node(window, name);
    auto* changer = form->AddComponent<SettingNameChanger>();
    // With givenFirst, nameInput takes the upper row at -20 and famNameInput the lower at -100;
    // otherwise they swap. Fields 72 high on rows 80 apart leave a gap of 8.
    const float first = -20, second = -100;
    changer->famNameInput = NameField(form, "FamNameInput", {0, givenFirst ? second : first}, {440, 72}, 28, changer->famNameDefalutLabel);
    changer->nameInput = NameField(form, "NameInput", {0, givenFirst ? first : second}, {440, 72}, 28, changer->lastNameDefaultLabel);
    // The target is the form itself, so each button reaches the SettingNameChanger of its own
    // layout.
    Caption(Btn(form, "OkBtn", {0, -180}, {240, 68}, kPink, form, "OnOKBtn", "", 28), "SETTING_NAME_CHANGE");
    return form;
}

}  // namespace

std::unique_ptr<GameObject> BuildSettingPopup() {
    auto root = GameObject::Create("SettingPopup");
    SettingPopup* pop = nullptr;
    // pop is null until this call fills it, so no field may be set earlier.
    GameObject* window = PopupShellOn(root.get(), pop, SettingPopup::kCardShape, kCardWithCloud.y);
    GameObject* self = root.get();
    pop->popupSprite = window->GetChild(0)->GetComponent<Sprite>();
    // The centre follows from the fixed top edge: 435 - 870 / 2 = 0 here, while a card 770 high
    // would need 435 - 385 = 50.
    pop->popupSprite->gameObject()->localPosition.y = kCardTop - kCardWithCloud.y / 2;
    pop->popupSize = {kCardWithoutCloud, kCardWithCloud};
    pop->personalInfoURL = Engine::Current().settings().GetString(SettingPopup::kPersonalInfoUrlSetting);

    CaptionAt(window, "Title", {0, kCardTop - 50}, "SETTING_TITLE", 36);
    Btn(window, "CloseBtn", {245, kCardTop - 50}, {64, 64}, kGrey, self, "OnClosePopup", "×", 34);

    pop->volumeSlider[0] = VolumeSlider(window, "BGMSlider", 285, "SETTING_BGM", pop->BGMThumb);
    pop->volumeSlider[1] = VolumeSlider(window, "SFXSlider", 205, "SETTING_SFX", pop->SFXThumb);
    pop->viberateToggle = VibrateSwitch(window, 125);

    CaptionAt(window, "NameLabel", {0, 50}, "SETTING_NAME");
    pop->m_ChangeName_En = NameForm(window, "ChangeName_En", true);
    pop->m_ChangeName_Glo = NameForm(window, "ChangeName_Glo", false);

    Caption(Btn(window, "GuideBtn", {-140, -270}, {250, 68}, kGrey, self, "OnGuideButtonClick", "", 26), "SETTING_GUIDE");
    Caption(Btn(window, "PersonalInfoBtn", {140, -270}, {250, 68}, kGrey, self, "OnPersonalInfoLinkBtn", "", 26),
            "SETTING_PERSONAL_INFO");

    GameObject* cloud = Node(window, "CloudBtn", {0, -365});
    pop->cloudBtn = cloud;
    Caption(Btn(cloud, "GoogleBtn", {}, {360, 76}, kPink, self, "OnGoogleLoginBtn", "", 28), "SETTING_CLOUD_LOGIN");
    // Taken by position: GoogleBtn must stay the first child of cloud and ICloudBtn the second, or
    // the two fields change places.
    pop->m_GoogleButton = cloud->GetChild(0);
    // The other platform's sign-in: never shown here.
    Caption(Btn(cloud, "ICloudBtn", {}, {360, 76}, kGrey, self, "OnGoogleLoginBtn", "", 28), "SETTING_CLOUD_LOGIN");
    pop->m_iCloudButton = cloud->GetChild(1);
    return root;
}

}  // namespace hl
