// ResourceDownScene: the download screen's objects and field values.
#include "game/framework/startup/StartupScenes.h"

#include <iterator>
#include <utility>

#include "engine/ui/ProgressBar.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/startup/ResourceDownSceneManager.h"
#include "game/framework/startup/StartupSceneParts.h"

namespace hl::startup {

using namespace art;

// Builds the download screen: background, title, progress bar, a hidden failure panel and a strip
// of pictures. BundleManager sits on the root and receives the bar, labels and panel it drives,
// while the controller gets the background and ResourceDown_Global the strip's slots. The failure
// panel's buttons call their methods on the root by name, so BundleManager has to stay there.
void BuildResourceDown(Scene& scene) {
    auto* c = AddController<ResourceDownSceneManager>(scene, eScene::Scene_ResourceDown, eScene::Scene_Base, false);
    GameObject* root = Screen(scene, "ResourceDown", 0xfff3f6);
    c->bg = Picture(Node(root, "BgPicture"), {720, 1280});
    // The same picture as the first entry of the controller's bgs, so a background cycle starting
    // at index 0 begins without a visible change.
    c->bg->LoadResource("ResourceScene/png/1");
    Caption(Text(Node(root, "Title", {0, 420}), "", 40, kInk), "RESOURCE_DOWN_TITLE");
    auto* down = root->AddComponent<BundleManager>();
    GameObject* bar = Node(root, "Progress", {0, -250});
    Box(Node(bar, "Track"), "button", {560, 40}, 0xf8bbd0);
    GameObject* fill = Node(bar, "Fill");
    down->progress = bar->AddComponent<ProgressBar>();
    down->progress->foreground = Box(fill, "button", {560, 40}, kPink);
    down->progress->SetValue(0);
    down->progressLabel = Text(Node(root, "ProgressLabel", {0, -320}), "", 30, kInk);
    down->randomMent = Text(Node(root, "RandomMent", {0, -420}), "", 26, kGrey);
    down->randomMent->SetMaxWidth(600);

    GameObject* fail = Node(root, "FailPanel", {}, false);
    // Drawn above the screen's own panel, which has depth 1, so the dimming covers the progress
    // widgets.
    fail->AddComponent<Panel>()->depth = 800;
    Dim(fail, 0.5f);
    Box(Node(fail, "Bg"), "box", {600, 420}, kWhite);
    down->failLabel = Text(Node(fail, "Ment", {0, 70}), "", 28, kInk);
    down->failLabel->SetMaxWidth(520);
    Btn(fail, "RetryBtn", {-130, -110}, {240, 84}, kPink, root, "OnRetryBtn", L("COMMON_RETRY"));
    Btn(fail, "BackBtn", {130, -110}, {240, 84}, kGrey, root, "OnBackBtn", L("COMMON_BACK"));
    down->failPanel = fail;
    auto* illust = root->AddComponent<ResourceDown_Global>();
    GameObject* strip = Node(root, "Illusts", {0, 60});
    // Three pictures, each shown once: two side by side and the third below between them. The
    // fourth slot is left without a place, since it would only repeat the first.
    const std::pair<Ref<Texture>*, Vec2> slots[] = {
        {&illust->m_Illust1, {-145, 145}}, {&illust->m_Illust2, {145, 145}}, {&illust->m_Illust3, {0, -145}}};
    // Numbers the nodes from one, Illust1 to Illust3. m_Illust4 stays null, which
    // ResourceDown_Global::Awake allows by skipping empty slots.
    for (size_t i = 0; i < std::size(slots); ++i) {
        std::string name = "Illust" + std::to_string(i + 1);
        *slots[i].first = Picture(Node(strip, name.c_str(), slots[i].second), {280, 280});
    }
}

}  // namespace hl::startup
