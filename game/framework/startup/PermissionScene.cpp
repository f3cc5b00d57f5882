// PermissionScene: the permission screen's objects and field values.
#include "game/framework/startup/StartupScenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/startup/PermissionSceneManager.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

// Builds the permission screen and hands its widgets to the two components that run it.
// Permission_Global, on the root, gets the picture slots it later fills by language;
// PremissionScript, on the Ui node, gets the check box, the start button and the hint. Buttons are
// bound to Ui by method name, so the script must stay on that node and register those names.
void BuildPermission(Scene& scene) {
    auto* c = AddController<PermissionSceneManager>(scene, eScene::Scene_Permission, eScene::Scene_BrandCover, false);
    GameObject* root = Screen(scene, "Permission", 0xfff3f6);
    auto* pg = root->AddComponent<Permission_Global>();
    (void)c;
    pg->m_PopupBGTex = Picture(Node(root, "PopupBG", {0, 40}), {660, 1100});
    GameObject* ui = Node(root, "Ui");
    GameObject* en = Node(ui, "EnPermit", {0, 200});
    pg->m_MainTex = Picture(Node(en, "MainText", {0, 90}), {600, 560});
    GameObject* personal = Node(en, "PersonalBtn", {0, -230});
    pg->m_PersonalButtonTex = Picture(personal, {300, 64});
    pg->m_TouchTex = Picture(Node(ui, "TouchText", {0, -440}), {400, 60});
    GameObject* kr = Node(ui, "KrPermit", {0, 200}, false);
    auto* script = ui->AddComponent<PremissionScript>();
    script->enPermit = en;
    script->krPermit = kr;
    // The hint's object is the one that carries the touch picture, so ticking the box hides the
    // picture with it.
    script->touchText = pg->m_TouchTex->gameObject();
    personal->AddComponent<Collider>();
    personal->AddComponent<Button>()->BindMethod(ui, "OnClick_Privacy");
    GameObject* check = Node(ui, "CheckBox", {-200, -160});
    script->sp_Check = Box(check, "Access_popup_check_off", {64, 64}, kWhite);
    check->AddComponent<Collider>();
    check->AddComponent<Button>()->BindMethod(ui, "OnClick_Check");
    Caption(Text(Node(ui, "CheckText", {-100, -160}), "", 30, kInk), "PERMISSION_AGREE");
    Label* start = Btn(ui, "StartBtn", {0, -320}, {360, 100}, kWhite, ui, "OnClick_Start", "", 34);
    // Btn answers the button's label; the Button and Sprite sit on the label's parent.
    script->btn_Start = start->gameObject()->parent()->GetComponent<Button>();
    script->sp_Start = start->gameObject()->parent()->GetComponent<Sprite>();
    // The off look matches the script's initial state, where check is false and Start disables the
    // button.
    script->sp_Start->SetSpriteName("Access_popup_btn_off");
    pg->m_ApplyButtonTex = Picture(Node(start->gameObject()->parent(), "ApplyText"), {300, 64});
}

}  // namespace hl::startup
