// IntroScene: the intro's objects and field values, with the login.
#include "game/framework/startup/StartupScenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

// Builds the intro: a picture, three language titles, a tap area and the login step. The
// references handed to IntroSceneManager let it change the picture, open the login and switch the
// tap area off. Intro_Global gets the titles and shows the one for the game's language.
void BuildIntro(Scene& scene) {
    auto* c = AddController<IntroSceneManager>(scene, eScene::Scene_Intro, eScene::Scene_Main, false);
    GameObject* root = Screen(scene, "Intro", 0xfde2ea);
    GameObject* illust = Node(root, "Illust", {0, 150});
    c->illustSprite = Box(illust, "intro_illust_1", {560, 700}, kWhite);
    c->originSpriteArr = {"intro_illust_1", "intro_illust_2"};
    auto* titles = root->AddComponent<Intro_Global>();
    // The title pictures of the title screen, in the language's words (Korean in English).
    auto title = [&](const char* name, const char* picture) {
        // All titles share one position, so Intro_Global must leave no more than one of them
        // active.
        return Box(Node(root, name, {0, -330}), picture, {440, 220}, kWhite)->gameObject();
    };
    titles->m_EnTitle = title("EnTitle", "main_title_en");
    titles->m_KrTitle = title("KrTitle", "main_title_en");
    titles->m_TwTitle = title("TwTitle", "main_title_tw");
    Caption(Text(Node(root, "TapText", {0, -520}), "", 30, kGrey), "TITLE_TAP_TO_START");
    GameObject* tap = Node(root, "NextSceneCollider");
    tap->AddComponent<Collider>()->size = {720, 1280};
    // The button calls OnGoNextScene by its registered name, and taps before the login has
    // completed are dropped there.
    tap->AddComponent<Button>()->BindMethod(scene.marker(), "OnGoNextScene");
    c->nextSceneCollider = tap;
    GameObject* loginObj = Node(root, "LoginManager");
    loginObj->AddComponent<Panel>()->depth = 900;
    c->loginManager = BuildLoginStep(loginObj);
}

}  // namespace hl::startup
