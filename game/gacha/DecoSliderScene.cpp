// DecoSliderScene: the bar's objects and field values.
#include "game/gacha/DecoSliderScene.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Grid.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/gacha/DecoSlider.h"
#include "game/hub/AlbumDecoShare.h"

namespace hl {

using namespace art;

namespace {
constexpr float kBarWidth = 220;
constexpr float kBarHeight = 22;
constexpr float kBarX = 10;
constexpr uint32_t kNextColour = 0xffe082;
constexpr uint32_t kTitleColour = 0x8d6e63;

ProgressBar* Bar(GameObject* parent, const char* name, uint32_t rgb) {
    GameObject* o = Node(parent, name, {kBarX, 0});
    Sprite* fill = Box(Node(o, "Fill"), "box", {kBarWidth, kBarHeight}, rgb);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->foreground = fill;
    return bar;
}

NextAlbumOpenAlertPop* BuildAlertPop(GameObject* templates) {
    NextAlbumOpenAlertPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "NextAlbumOpenAlertPop", pop, "card", 460);
    GameObject* self = pop->gameObject();
    Caption(Text(Node(window, "Title", {0, 170}), "", 34, kPink), "ALBUM_OPEN_ALERT_TITLE");
    pop->descLabel = Text(Node(window, "Desc", {0, 40}), "", 28, kInk);
    pop->descLabel->SetMaxWidth(520);
    GameObject* ok = Node(window, "OKGroup", {0, -150});
    Caption(Btn(ok, "OKBtn", {}, {240, 84}, kPink, self, "OnClosePopup", ""), "COMMON_OK");
    GameObject* go = Node(window, "GoAlbumGroup", {0, -150});
    Caption(Btn(go, "OKBtn", {-130, 0}, {220, 84}, kGrey, self, "OnClosePopup", ""), "COMMON_OK");
    Caption(Btn(go, "GoAlbumBtn", {130, 0}, {220, 84}, kPink, self, "OnGoAlbumPageBtn", ""), "ALBUM_OPEN_GO_ALBUM");
    pop->bottomBtnArr = {ok, go};
    return pop;
}

DecoInfoPop* BuildInfoPop(GameObject* templates) {
    DecoInfoPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "DecoInfoPop", pop, "card", 900);
    GameObject* self = pop->gameObject();
    Caption(Text(Node(window, "Title", {0, 390}), "", 34, kPink), "DECO_INFO_TITLE");
    GameObject* lines = Node(window, "Lines", {0, 300});
    pop->infoUnitPanel = lines->AddComponent<Panel>();
    auto* grid = lines->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 96;
    pop->conditionUnitGrid = grid;
    GameObject* line = Node(lines, "ConditionUnit", {}, false);
    auto* unit = line->AddComponent<DecoInfoConditionUnit>();
    Box(Node(line, "Bg"), "box", {520, 84}, kBand);
    unit->openTitleLabel = Text(Node(line, "Title", {-80, 0}), "", 26, kInk);
    unit->conditionValueLabel = Text(Node(line, "Value", {170, 0}), "", 26, kPink);
    pop->conditionUnit = unit;
    Caption(Btn(window, "OkBtn", {0, -380}, {240, 84}, kPink, self, "OnOkBtn", ""), "COMMON_OK");
    return pop;
}
}  // namespace

std::unique_ptr<GameObject> BuildDecoSlider() {
    RegisterArt();
    auto root = GameObject::Create("DecoSlider");
    GameObject* o = root.get();
    auto* slider = o->AddComponent<DecoSlider>();
    Box(Node(o, "Bg"), "box", {440, 60}, kWhite, 0.9f);
    Caption(Text(Node(o, "Title", {-160, 0}), "", 20, kTitleColour), "DECO_SLIDER_TITLE")->SetMaxWidth(90);
    GameObject* track = Node(o, "Track", {kBarX, 0});
    Box(track, "box", {kBarWidth, kBarHeight}, kBand);
    ProgressBar* next = Bar(o, "NextScore", kNextColour);
    ProgressBar* cur = Bar(o, "CurScore", kPink);
    slider->decoSlider = {cur, next};
    slider->percentLabel = Text(Node(o, "Percent", {kBarX, 0}), "", 20, kInk);
    Btn(o, "InfoBtn", {180, 0}, {48, 48}, kTitleColour, o, "OnDecoInfoBtn", "?", 28);
    GameObject* templates = Node(o, "Templates", {}, false);
    slider->nextAlbumOpenAlertPop = BuildAlertPop(templates);
    slider->decoInfoPop = BuildInfoPop(templates);
    return root;
}

}  // namespace hl
