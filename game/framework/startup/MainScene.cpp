// MainScene: the title's objects and field values: start, cloud, settings and coupon buttons,
// the illustration strip, the name entry, the download offer, the settings and coupon popups
// and the login.
#include "game/framework/screens/UISpriteLocalize.h"

#include <iterator>
#include "game/framework/startup/StartupScenes.h"

#include "engine/anim/TweenPosition.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/InputField.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/startup/MainIllustController.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/framework/startup/ResourcesPop.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

namespace {

// The title's illustration strip: one panel more than fits, scrolled left by one panel; at
// each end the panels move a picture on and the strip jumps back, so it never shows a seam.
void BuildIllustStrip(GameObject* root) {
    // The distance between panel centres; pictures 220 wide leave a gap of 20. The scroll must
    // cover exactly this step, or the jump back would show.
    constexpr float kStep = 240;
    GameObject* strip = Node(root, "IllustStrip", {0, 20});
    // The controller sits on the strip, which stays put, while the tween moves the track below it.
    auto* illust = strip->AddComponent<MainIllustController>();
    illust->originSpriteArr = {"main_illust_1", "main_illust_2", "main_illust_3", "main_illust_4", "main_illust_5"};
    GameObject* track = Node(strip, "Track");
    for (int i = 0; i < 4; ++i) {
        // The centres are -240, 0, 240 and 480: three panels span a width of 720, and the fourth
        // waits to the right until the scroll brings it to 240.
        GameObject* panel = Node(track, ("Panel" + std::to_string(i)).c_str(), {(i - 1) * kStep, 0});
        auto* unit = panel->AddComponent<ScrollSpriteUnit>();
        unit->illustSprite = Box(panel, "main_illust_1", {220, 340}, kWhite);
        // Panels look up their pictures through this reference, so they share the controller's one
        // list; without it SetIllust only stores the index.
        unit->illustCtrl = illust;
        illust->scrollSpriteArr.push_back(unit);
    }
    auto* scroll = track->AddComponent<TweenPosition>();
    scroll->from = {0, 0};
    // At -240 panel 1 stands where panel 0 began. Each panel then takes the next picture, so panel
    // 0, back at its start, shows what panel 1 just showed there: main_illust_2 after the first
    // scroll.
    scroll->to = {-kStep, 0};
    scroll->duration = 4;
    // The tween reaches the strip by method name, so this string must match the one
    // MainIllustController registers.
    scroll->onFinishedNotices.push_back({strip, "OnEndMovingScrolling"});
    illust->scrollTweener = scroll;
    // Must follow the loop, since it goes through scrollSpriteArr; it gives the four panels
    // pictures 0 to 3 in place of the main_illust_1 they were built with.
    illust->InitObj();
}

}  // namespace

// The method names given to the marker's buttons are those MainSceneManager registers, so renaming
// one means changing both places. The references stored in the controller may stay empty, and its
// methods check them before use.
void BuildMain(Scene& scene) {
    auto* c = AddController<MainSceneManager>(scene, eScene::Scene_Main, eScene::Scene_WaitRoom, true);
    GameObject* marker = scene.marker();
    GameObject* root = Screen(scene, "Main", 0xfce4ec);
    Sprite* title = Box(Node(root, "MainTitle", {0, 360}), "main_title", {600, 300}, kWhite);
    // With this component present, MainScene_Global::OnEnable leaves the picture's name alone.
    title->gameObject()->AddComponent<UISpriteLocalize>();
    root->AddComponent<MainScene_Global>()->m_MainTitle = title;
    // Caption returns the label, whose parent is the button object. The Button there carries the
    // target scene as an int, which OnChangeScene turns back into an eScene.
    Caption(Btn(root, "StartBtn", {0, -300}, {380, 110}, kPink, marker, "OnChangeScene", "", 38), "COMMON_START")
        ->gameObject()
        ->parent()
        ->GetComponent<Button>()
        ->methodArg = static_cast<int>(eScene::Scene_WaitRoom);
    BuildIllustStrip(root);
    Caption(Btn(root, "CloudBtn", {0, -430}, {300, 80}, kGrey, marker, "OpenLoginManager", "", 28), "LOGIN_CLOUD_SAVE");
    Caption(Btn(root, "SettingBtn", {260, 570}, {150, 64}, kGrey, marker, "OnSettingPopBtn", "", 26), "SETTING_BTN");
    Caption(Btn(root, "CouponBtn", {95, 570}, {150, 64}, kGrey, marker, "OnCouponBtn", "", 26), "COUPON_BTN");
    Caption(Btn(root, "RecordBtn", {-70, 570}, {150, 64}, kGrey, marker, "OnGoRecordSceneBtn", "", 26), "RECORD_TITLE");
    // The previous game and the soundtrack, which the player may open again whatever their boxes say.
    Caption(Btn(root, "PrevGameBtn", {-262, -430}, {190, 70}, kGrey, marker, "OnGoPrevAD", "", 24), "PREV_GAME_BTN");
    Caption(Btn(root, "AlbumBtn", {262, -430}, {190, 70}, kGrey, marker, "OnAlbumAD", "", 24), "OST_ALBUM_BTN");

    // Stays hidden until StartTo finds no family name.
    GameObject* nameRoot = Node(root, "MakeNameRoot", {}, false);
    nameRoot->AddComponent<Panel>()->depth = 500;
    Dim(nameRoot, 0.5f);
    Box(Node(nameRoot, "Bg"), "box", {620, 560}, kWhite);
    auto* make = nameRoot->AddComponent<MakeNameManager>();
    Caption(Text(Node(nameRoot, "Title", {0, 210}), "", 36, kInk), "NAME_ENTRY_TITLE");
    // The two groups hold the same fields in opposite order: here NameInput stands above
    // FamNameInput, in NameGroup_Glo below it.
    GameObject* en = Node(nameRoot, "NameGroup_En");
    make->nameInput_en = NameField(en, "NameInput", {0, 90}, {480, 84}, 30, make->lastNameDefaultLabel_en);
    make->famNameInput_en = NameField(en, "FamNameInput", {0, -20}, {480, 84}, 30, make->famNameDefalutLabel_en);
    GameObject* glo = Node(nameRoot, "NameGroup_Glo");
    make->famNameInput = NameField(glo, "FamNameInput", {0, 90}, {480, 84}, 30, make->famNameDefalutLabel);
    make->nameInput = NameField(glo, "NameInput", {0, -20}, {480, 84}, 30, make->lastNameDefaultLabel);
    make->NameGroup_En = en;
    make->NameGroup_Glo = glo;
    Btn(nameRoot, "OkBtn", {0, -180}, {300, 90}, kPink, nameRoot, "OnOKBtn", L("COMMON_OK"));
    c->makeNameRoot = nameRoot;
    c->makeNameObj = make;

    // Kept inactive while the popups are built and wired, then switched on below.
    GameObject* templates = Node(root, "Templates", {}, false);
    ResourcesPop* offer = nullptr;
    GameObject* window = PopupShell(templates, "ResourcesPop", offer, "card", 420);
    auto* ment = Caption(Text(Node(window, "Ment", {0, 60}), "", 28, kInk), "RESOURCE_DOWN_OFFER");
    ment->SetMaxWidth(520);
    Btn(window, "OkBtn", {-130, -120}, {240, 84}, kPink, offer->gameObject(), "OnOkBtn", L("COMMON_OK"));
    Btn(window, "NoBtn", {130, -120}, {240, 84}, kGrey, offer->gameObject(), "OnNoBtn", L("COMMON_CANCEL"));
    c->ResourcesPop = offer;
    // If no popup comes back, settingPop stays empty and its button does nothing, as OpenNow
    // ignores a null popup.
    if (GameObject* setting = Engine::Current().templates().Instantiate(MainSceneManager::kSettingPopupPath, templates))
        c->settingPop = setting->GetComponent<RPopupController>();
    if (GameObject* coupon = Engine::Current().templates().Instantiate(MainSceneManager::kCouponPopupPath, templates))
        c->couponPop = coupon->GetComponent<RPopupController>();
    // The promotion popups, each queued at the title's start when its own test passes; the
    // previous game's is only opened by its button.
    c->popupMng = root->AddComponent<ScenePopupManager>();
    for (size_t i = 0; i < std::size(MainSceneManager::kStartPopupPaths); ++i) {
        GameObject* popup = Engine::Current().templates().Instantiate(MainSceneManager::kStartPopupPaths[i], templates);
        auto* controller = popup ? popup->GetComponent<RPopupController>() : nullptr;
        if (controller) controller->isStartPopup = i != 0;
        // Added even when null, because OpenStartPopup finds popups by position: the album button
        // opens entry 1 whether or not entry 0 exists.
        c->popupMng->m_CurScenePopup.emplace_back(controller);
    }
    templates->SetActive(true);

    // Starts inactive; OpenLoginManager switches it on when the cloud button is tapped.
    GameObject* loginObj = Node(root, "LoginManager", {}, false);
    loginObj->AddComponent<Panel>()->depth = 900;
    c->loginManager = BuildLoginStep(loginObj);
}

}  // namespace hl::startup
