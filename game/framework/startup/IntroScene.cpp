// IntroScene: the intro's objects and field values, with the login.
#include "game/framework/startup/StartupScenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

void BuildIntro(Scene& scene) {
    auto* c = AddController<IntroSceneManager>(scene, eScene::Scene_Intro, eScene::Scene_Main, false);
    GameObject* root = Screen(scene, "Intro", 0xfde2ea);
    GameObject* illust = Node(root, "Illust", {0, 120});
    c->illustSprite = Box(illust, "box", {560, 700}, 0xf8bbd0);
    c->originSpriteArr = {"box", "button"};
    auto* titles = root->AddComponent<Intro_Global>();
    titles->m_EnTitle = Text(Node(root, "EnTitle", {0, -380}), "[c2185b]Heartline[-]", 64, kInk)->gameObject();
    titles->m_KrTitle = Text(Node(root, "KrTitle", {0, -380}), "[c2185b]Heartline[-]", 64, kInk)->gameObject();
    titles->m_TwTitle = Text(Node(root, "TwTitle", {0, -380}), "[c2185b]心動物語[-]", 64, kInk)->gameObject();
    Caption(Text(Node(root, "TapText", {0, -520}), "", 30, kGrey), "TITLE_TAP_TO_START");
    GameObject* tap = Node(root, "NextSceneCollider");
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(scene.marker(), "OnGoNextScene");
    c->nextSceneCollider = tap;
    GameObject* loginObj = Node(root, "LoginManager");
    loginObj->AddComponent<Panel>()->depth = 900;
    c->loginManager = BuildLoginStep(loginObj);
}

}  // namespace hl::startup
