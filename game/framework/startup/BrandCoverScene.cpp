// BrandCoverScene: the brand cover's objects and field values.
#include "game/framework/startup/StartupScenes.h"

#include "game/framework/startup/BrandCoverSceneManager.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

// Puts together the brand cover and its timer. BrandAniController waits out aniSeconds and then
// calls OnChangeScene through sceneMng, which leads on to the intro; without that reference the
// cover would stay up.
void BuildBrandCover(Scene& scene) {
    auto* c = AddController<BrandCoverSceneManager>(scene, eScene::Scene_BrandCover, eScene::Scene_Intro, false);
    GameObject* root = Screen(scene, "BrandCover", 0xffffff);
    Text(Node(root, "Brand", {0, 0}), "[c2185b]Heart[-]line", 72, kInk);
    Caption(Text(Node(root, "Maker", {0, -90}), "", 28, kGrey), "BRAND_MAKER");
    root->AddComponent<BrandAniController>()->sceneMng = c;
}

}  // namespace hl::startup
