// StartupScenes: objects and field values of the start-up scenes.
#include "game/framework/startup/StartupScenes.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/text/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Texture.h"
#include "engine/anim/TweenPosition.h"
#include "game/framework/startup/BrandCoverSceneManager.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/startup/MainIllustController.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/framework/screens/UISpriteLocalize.h"
#include "game/framework/startup/PermissionSceneManager.h"
#include "game/framework/startup/ResourceDownSceneManager.h"
#include "game/framework/startup/ResourcesPop.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/framework/furniture/ScreenArt.h"
#include "game/playerdata/LoginManager.h"
#include "game/playerdata/LoginPopups.h"

namespace hl {

using CommonDefine::eScene;
using namespace art;

namespace {

// Builds the node trees of the start-up scenes and registers a builder for each under its scene's
// name. A builder puts the scene's controller on the marker, creates a root with a backdrop, then
// adds widgets and stores references to them in the components that drive them. Buttons find their
// handlers by a target object and a method name, so a component must sit on the object its buttons
// name. The login popups are shared by the intro and the title.
std::string L(const char* key) { return Localization::Of(Engine::Current()).Get(key); }

// A fixed caption from the localization table, written each time its popup or screen shows.
Label* Caption(Label* label, const char* key) {
    // The text comes from the component, so callers create the label empty and pass just the key.
    label->gameObject()->AddComponent<LocalizedCaption>(key);
    return label;
}

// A picture read from content/ by the screen's own logic; shown at its drawn size.
Ref<Texture> Picture(GameObject* o, Vec2 size) {
    auto* t = o->AddComponent<Texture>();
    // No image is loaded here; the size is fixed beforehand and the owner of the slot loads the
    // picture later.
    t->SetSize(size.x, size.y);
    return t;
}

// The scene's backdrop: a full-screen tinted box under everything.
GameObject* Screen(Scene& scene, const char* name, uint32_t rgb) {
    // Called before the backdrop, and so before any later widget of the scene, names a sprite.
    RegisterArt();
    GameObject* root = scene.CreateRoot(name);
    root->AddComponent<Panel>()->depth = 1;
    Box(Node(root, "Bg"), "white", {720, 1280}, rgb);
    return root;
}

// The controller goes on the scene's marker, which is why buttons meant for it take scene.marker()
// as their target. next is the scene it leads to by default.
template <class Controller>
Controller* AddController(Scene& scene, eScene self, eScene next, bool saveBack) {
    auto* c = scene.marker()->AddComponent<Controller>();
    c->m_CurScene = self;
    c->m_NextScene = next;
    c->m_IsSaveBackScene = saveBack;
    c->m_IsUseTopBar = false;
    return c;
}

void BuildPermission(Scene& scene) {
    auto* c = AddController<PermissionSceneManager>(scene, eScene::Scene_Permission, eScene::Scene_BrandCover, false);
    GameObject* root = Screen(scene, "Permission", 0xfff3f6);
    auto* pg = root->AddComponent<Permission_Global>();
    (void)c;
    pg->m_PopupBGTex = Picture(Node(root, "PopupBG", {0, 40}), {660, 1100});
    GameObject* ui = Node(root, "Ui");
    GameObject* en = Node(ui, "EnPermit", {0, 200});
    pg->m_MainTex = Picture(Node(en, "MainText", {0, 90}), {600, 560});
    pg->m_PersonalButtonTex = Picture(Node(en, "PersonalBtn", {0, -230}), {300, 64});
    pg->m_TouchTex = Picture(Node(ui, "TouchText", {0, -440}), {400, 60});
    GameObject* kr = Node(ui, "KrPermit", {0, 200}, false);
    // Sits on Ui, the object the check box and start button call. The pictures belong to
    // Permission_Global on the root instead.
    auto* script = ui->AddComponent<PremissionScript>();
    script->enPermit = en;
    script->krPermit = kr;
    GameObject* check = Node(ui, "CheckBox", {-200, -160});
    script->sp_Check = Box(check, "Access_popup_check_off", {64, 64}, kWhite);
    check->AddComponent<Collider>();
    check->AddComponent<Button>()->BindMethod(ui, "OnClick_Check");
    Caption(Text(Node(ui, "CheckText", {40, -160}), "", 30, kInk), "PERMISSION_AGREE");
    Label* start = Btn(ui, "StartBtn", {0, -320}, {360, 100}, kWhite, ui, "OnClick_Start", "", 34);
    // Btn answers the label, not the button: the Button and Sprite are on its parent.
    script->btn_Start = start->gameObject()->parent()->GetComponent<Button>();
    script->sp_Start = start->gameObject()->parent()->GetComponent<Sprite>();
    // Shows the button as off from the beginning, in step with check being false.
    script->sp_Start->SetSpriteName("Access_popup_btn_off");
    pg->m_ApplyButtonTex = Picture(Node(start->gameObject()->parent(), "ApplyText"), {300, 64});
}

void BuildBrandCover(Scene& scene) {
    auto* c = AddController<BrandCoverSceneManager>(scene, eScene::Scene_BrandCover, eScene::Scene_Intro, false);
    GameObject* root = Screen(scene, "BrandCover", 0xffffff);
    // The mark-up colours "Heart" alone; [-] ends the colour, so "line" keeps the label's ink.
    Text(Node(root, "Brand", {0, 0}), "[c2185b]Heart[-]line", 72, kInk);
    Caption(Text(Node(root, "Maker", {0, -90}), "", 28, kGrey), "BRAND_MAKER");
    // The animation component holds the controller, so the brand screen can move on through it.
    root->AddComponent<BrandAniController>()->sceneMng = c;
}

// The login popups of a scene, switched off, in the order of eLoginPopType.
void BuildLoginPopups(GameObject* parent, LoginManager* login) {
    // The popups' buttons call the login manager, not the popup they sit on, so its object is the
    // target throughout.
    GameObject* lo = login->gameObject();
    // Makes the common frame of a popup: an inactive node with its own panel, a dimmed screen
    // behind and a white box. The caller adds the popup's component and contents.
    auto shell = [&](const char* name) {
        GameObject* o = Node(parent, name, {}, false);
        o->AddComponent<Panel>()->depth = 900;
        Dim(o, 0.5f);
        Box(Node(o, "Bg"), "box", {600, 480}, kWhite);
        return o;
    };
    // Fills in the two popups that choose between cloud and device data. pop is generic because
    // these are separate classes that merely share the two members set here.
    auto choice = [&](const char* name, auto* pop) {
        pop->loginManager = login;
        pop->saveDataInfoLabel = Text(Node(pop->gameObject(), "Info", {0, 90}), "", 26, kInk);
        pop->saveDataInfoLabel->SetMaxWidth(520);
        Caption(Btn(pop->gameObject(), "CloudBtn", {0, -60}, {420, 84}, kPink, lo, "OnSaveCloudDataToLocal", ""),
                "LOGIN_CLOUD_SAVE");
        Caption(Btn(pop->gameObject(), "DeviceBtn", {0, -160}, {420, 84}, kGrey, lo, "OnSaveLocalDataToCloud", ""),
                "LOGIN_DEVICE_SAVE");
        (void)name;
    };
    GameObject* open = shell("OpenSaveDataPop");
    choice("OpenSaveDataPop", open->AddComponent<OpenSaveDataPop>());
    GameObject* guestOpen = shell("GuestOpenDataPop");
    choice("GuestOpenDataPop", guestOpen->AddComponent<GuestOpenDataPop>());
    GameObject* loginPopObj = shell("LoginPop");
    auto* lp = loginPopObj->AddComponent<LoginPop>();
    Caption(Text(Node(loginPopObj, "Title", {0, 170}), "", 34, 0xc2185b), "LOGIN_TITLE");
    auto button = [&](GameObject* pop, const char* name, float y, uint32_t rgb, const char* method, const char* key) {
        // Answers the button's object rather than its label, since the popups keep it to switch
        // the whole button.
        return Caption(Btn(pop, name, {0, y}, {420, 84}, rgb, lo, method, ""), key)->gameObject()->parent();
    };
    // The two cloud buttons lie exactly on each other at y 20 and call the same method; both are
    // kept so that either can be switched.
    lp->cloudBtns[0] = button(loginPopObj, "GoogleCloudBtn", 20, kPink, "OnCloud", "LOGIN_CLOUD");
    lp->cloudBtns[1] = button(loginPopObj, "ICloudBtn", 20, kPink, "OnCloud", "LOGIN_CLOUD");
    button(loginPopObj, "GuestBtn", -100, kGrey, "OnCheckGuest", "LOGIN_GUEST");
    GameObject* guestObj = shell("GuestLoginPop");
    auto* gp = guestObj->AddComponent<GuestLoginPop>();
    Caption(Text(Node(guestObj, "Title", {0, 170}), "", 30, kInk), "LOGIN_GUEST_TITLE");
    button(guestObj, "PlayGuestBtn", 20, kGrey, "OnPlayGuest", "LOGIN_GUEST");
    // As in the login popup, these two share one place, here y -100.
    gp->m_GoogleButton = button(guestObj, "GoogleBtn", -100, kPink, "OnCloud", "LOGIN_CLOUD");
    gp->m_iCloudButton = button(guestObj, "ICloudBtn", -100, kPink, "OnCloud", "LOGIN_CLOUD");
    // The position in this list stands for the popup's type, so a new popup must go in at the
    // place of its enum value.
    login->loginPopArr = {open, guestOpen, loginPopObj, guestObj};
}

void BuildIntro(Scene& scene) {
    auto* c = AddController<IntroSceneManager>(scene, eScene::Scene_Intro, eScene::Scene_Main, false);
    GameObject* root = Screen(scene, "Intro", 0xfde2ea);
    GameObject* illust = Node(root, "Illust", {0, 120});
    c->illustSprite = Box(illust, "box", {560, 700}, 0xf8bbd0);
    // Names of sprites from the art set; the first is also the one the illustration starts with.
    c->originSpriteArr = {"box", "button"};
    auto* titles = root->AddComponent<Intro_Global>();
    // The three titles share one position, and Intro_Global holds their objects, so it can show
    // the one for the language.
    titles->m_EnTitle = Text(Node(root, "EnTitle", {0, -380}), "[c2185b]Heartline[-]", 64, kInk)->gameObject();
    titles->m_KrTitle = Text(Node(root, "KrTitle", {0, -380}), "[c2185b]Heartline[-]", 64, kInk)->gameObject();
    titles->m_TwTitle = Text(Node(root, "TwTitle", {0, -380}), "[c2185b]心動物語[-]", 64, kInk)->gameObject();
    Caption(Text(Node(root, "TapText", {0, -520}), "", 30, kGrey), "TITLE_TAP_TO_START");
    GameObject* tap = Node(root, "NextSceneCollider");
    // Covers the full 720 by 1280 screen, so a tap anywhere on it counts. The call goes to the
    // controller on the marker.
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(scene.marker(), "OnGoNextScene");
    c->nextSceneCollider = tap;
    GameObject* loginObj = Node(root, "LoginManager");
    // The depth lifts the login popups above the screen's panel at depth 1, which holds the tap
    // area.
    loginObj->AddComponent<Panel>()->depth = 900;
    auto* login = loginObj->AddComponent<LoginManager>();
    BuildLoginPopups(loginObj, login);
    c->loginManager = login;
}

// The title's illustration strip: one panel more than fits, scrolled left by one panel; at
// each end the panels move a picture on and the strip jumps back, so it never shows a seam.
void BuildIllustStrip(GameObject* root) {
    constexpr float kStep = 240;
    GameObject* strip = Node(root, "IllustStrip", {0, 20});
    auto* illust = strip->AddComponent<MainIllustController>();
    illust->originSpriteArr = {"main_illust_1", "main_illust_2", "main_illust_3", "main_illust_4", "main_illust_5"};
    GameObject* track = Node(strip, "Track");
    for (int i = 0; i < 4; ++i) {
        // The panels start at -240, 0, 240 and 480. After one scroll of -240 they stand at -480,
        // -240, 0 and 240, so panels 1 to 3 lie where 0 to 2 began. That is why the strip can jump
        // back unseen once the pictures have moved on by one. The 220 wide box leaves a gap of 20
        // in each step.
        GameObject* panel = Node(track, ("Panel" + std::to_string(i)).c_str(), {(i - 1) * kStep, 0});
        auto* unit = panel->AddComponent<ScrollSpriteUnit>();
        unit->illustSprite = Box(panel, "main_illust_1", {220, 340}, kWhite);
        unit->illustCtrl = illust;
        illust->scrollSpriteArr.push_back(unit);
    }
    auto* scroll = track->AddComponent<TweenPosition>();
    scroll->from = {0, 0};
    scroll->to = {-kStep, 0};
    scroll->duration = 4;
    // The end of a scroll is reported to the strip, where MainIllustController sits, not to the
    // moving track.
    scroll->onFinishedNotices.push_back({strip, "OnEndMovingScrolling"});
    illust->scrollTweener = scroll;
    // Called last, when the panels, the sprite names and the tweener are in place.
    illust->InitObj();
}

// One name field: a white box with its default text.
InputField* NameField(GameObject* group, const char* name, Vec2 pos, Ref<Label>& defaultLabel) {
    GameObject* f = Node(group, name, pos);
    Box(f, "button", {480, 84}, kWhite);
    f->AddComponent<Collider>();
    auto* input = f->AddComponent<InputField>();
    // The field's own label shows the default text until the player types.
    input->label = Text(Node(f, "Text"), "", 30, kInk);
    // Hands out the field's own label as the default label. MakeNameManager::ShowPlaceholders
    // compares the two and, finding them the same, also sets the field's default text.
    defaultLabel = input->label;
    input->characterLimit = 12;
    return input;
}

void BuildMain(Scene& scene) {
    // The title is the one scene here that asks to be saved as a scene to go back to.
    auto* c = AddController<MainSceneManager>(scene, eScene::Scene_Main, eScene::Scene_WaitRoom, true);
    GameObject* marker = scene.marker();
    GameObject* root = Screen(scene, "Main", 0xfce4ec);
    Sprite* title = Box(Node(root, "MainTitle", {0, 360}), "main_title", {600, 300}, kWhite);
    title->gameObject()->AddComponent<UISpriteLocalize>();
    root->AddComponent<MainScene_Global>()->m_MainTitle = title;
    // The chain climbs from the label to the Button on its parent, to give OnChangeScene its
    // argument: the waiting room's number.
    Btn(root, "StartBtn", {0, -300}, {380, 110}, kPink, marker, "OnChangeScene", "START", 38)
        ->gameObject()
        ->parent()
        ->GetComponent<Button>()
        ->methodArg = static_cast<int>(eScene::Scene_WaitRoom);
    BuildIllustStrip(root);
    Caption(Btn(root, "CloudBtn", {0, -430}, {300, 80}, kGrey, marker, "OpenLoginManager", "", 28), "LOGIN_CLOUD_SAVE");

    GameObject* nameRoot = Node(root, "MakeNameRoot", {}, false);
    // Above the title at depth 1 and below the login popups at 900. The node starts off and is
    // shown through the controller's makeNameRoot.
    nameRoot->AddComponent<Panel>()->depth = 500;
    Dim(nameRoot, 0.5f);
    Box(Node(nameRoot, "Bg"), "box", {620, 560}, kWhite);
    auto* make = nameRoot->AddComponent<MakeNameManager>();
    Caption(Text(Node(nameRoot, "Title", {0, 210}), "", 36, kInk), "NAME_ENTRY_TITLE");
    GameObject* en = Node(nameRoot, "NameGroup_En");
    // The English group puts the given name on top (y 90) and the family name below (y -20); the
    // other group has them the other way round. The fields are stored by meaning, so
    // MakeNameManager need not know the order.
    make->nameInput_en = NameField(en, "NameInput", {0, 90}, make->lastNameDefaultLabel_en);
    make->famNameInput_en = NameField(en, "FamNameInput", {0, -20}, make->famNameDefalutLabel_en);
    GameObject* glo = Node(nameRoot, "NameGroup_Glo");
    make->famNameInput = NameField(glo, "FamNameInput", {0, 90}, make->famNameDefalutLabel);
    make->nameInput = NameField(glo, "NameInput", {0, -20}, make->lastNameDefaultLabel);
    make->NameGroup_En = en;
    make->NameGroup_Glo = glo;
    // This name is registered to OnOKBtnFromFields, which takes no arguments and reads the fields
    // itself.
    Btn(nameRoot, "OkBtn", {0, -180}, {300, 90}, kPink, nameRoot, "OnOKBtn", L("COMMON_OK"));
    c->makeNameRoot = nameRoot;
    c->makeNameObj = make;

    GameObject* templates = Node(root, "Templates", {}, false);
    ResourcesPop* offer = nullptr;
    // PopupShell sets offer, which is null until then, so it must run before the buttons that take
    // offer->gameObject() as their target.
    GameObject* window = PopupShell(templates, "ResourcesPop", offer, "card", 420);
    auto* ment = Caption(Text(Node(window, "Ment", {0, 60}), "", 28, kInk), "RESOURCE_DOWN_OFFER");
    ment->SetMaxWidth(520);
    Btn(window, "OkBtn", {-130, -120}, {240, 84}, kPink, offer->gameObject(), "OnOkBtn", L("COMMON_OK"));
    Btn(window, "NoBtn", {130, -120}, {240, 84}, kGrey, offer->gameObject(), "OnNoBtn", L("COMMON_CANCEL"));
    c->ResourcesPop = offer;
    // The sample title ships no start popups; the list is where they go.
    c->popupMng = root->AddComponent<ScenePopupManager>();
    // Turned on after the offer has been filled in and given to the controller, so nothing under
    // it is active half built.
    templates->SetActive(true);

    // Off at first, unlike in the intro: here the cloud button asks the controller to open it.
    GameObject* loginObj = Node(root, "LoginManager", {}, false);
    loginObj->AddComponent<Panel>()->depth = 900;
    auto* login = loginObj->AddComponent<LoginManager>();
    BuildLoginPopups(loginObj, login);
    c->loginManager = login;
}

void BuildResourceDown(Scene& scene) {
    auto* c = AddController<ResourceDownSceneManager>(scene, eScene::Scene_ResourceDown, eScene::Scene_Base, false);
    GameObject* root = Screen(scene, "ResourceDown", 0xfff3f6);
    c->bg = Picture(Node(root, "BgPicture"), {720, 1280});
    c->bg->LoadResource("ResourceScene/png/1");
    Caption(Text(Node(root, "Title", {0, 420}), "", 40, kInk), "RESOURCE_DOWN_TITLE");
    auto* down = root->AddComponent<BundleManager>();
    GameObject* bar = Node(root, "Progress", {0, -250});
    Box(Node(bar, "Track"), "button", {560, 40}, 0xf8bbd0);
    GameObject* fill = Node(bar, "Fill");
    // The bar component sits on the parent of both boxes and drives just the foreground; the track
    // behind it keeps its full width.
    down->progress = bar->AddComponent<ProgressBar>();
    down->progress->foreground = Box(fill, "button", {560, 40}, kPink);
    down->progress->SetValue(0);
    down->progressLabel = Text(Node(root, "ProgressLabel", {0, -320}), "", 30, kInk);
    down->randomMent = Text(Node(root, "RandomMent", {0, -420}), "", 26, kGrey);
    down->randomMent->SetMaxWidth(600);

    GameObject* fail = Node(root, "FailPanel", {}, false);
    // Lies over the whole screen when shown, since the root's panel has depth 1.
    fail->AddComponent<Panel>()->depth = 800;
    Dim(fail, 0.5f);
    Box(Node(fail, "Bg"), "box", {600, 420}, kWhite);
    down->failLabel = Text(Node(fail, "Ment", {0, 70}), "", 28, kInk);
    down->failLabel->SetMaxWidth(520);
    // Retry and back are called on the root, the object that carries BundleManager.
    Btn(fail, "RetryBtn", {-130, -110}, {240, 84}, kPink, root, "OnRetryBtn", L("COMMON_RETRY"));
    Btn(fail, "BackBtn", {130, -110}, {240, 84}, kGrey, root, "OnBackBtn", L("COMMON_BACK"));
    down->failPanel = fail;
    auto* illust = root->AddComponent<ResourceDown_Global>();
    GameObject* strip = Node(root, "Illusts", {0, 60});
    Ref<Texture>* slots[] = {&illust->m_Illust1, &illust->m_Illust2, &illust->m_Illust3, &illust->m_Illust4};
    // Lays the slots out two by two: the parity of i picks the column and i < 2 the row, so i = 2
    // lands at (-145, -145). Centres are 290 apart and pictures 280 wide, which leaves a gap of
    // 10.
    for (int i = 0; i < 4; ++i) {
        std::string name = "Illust" + std::to_string(i + 1);
        *slots[i] = Picture(Node(strip, name.c_str(), {i % 2 ? 145.f : -145.f, i < 2 ? 145.f : -145.f}), {280, 280});
    }
}

}  // namespace

// Registers the builders without running them. The key is the enum value's name, so a scene has to
// be asked for by exactly that text, and a new scene needs its own line here.
void RegisterStartupScenes(Engine& engine) {
    auto add = [&](eScene scene, void (*build)(Scene&)) {
        engine.sceneRegistry().Register(std::string(EnumName(scene)), build);
    };
    add(eScene::Scene_Permission, BuildPermission);
    add(eScene::Scene_BrandCover, BuildBrandCover);
    add(eScene::Scene_Intro, BuildIntro);
    add(eScene::Scene_Main, BuildMain);
    add(eScene::Scene_ResourceDown, BuildResourceDown);
}

}  // namespace hl
