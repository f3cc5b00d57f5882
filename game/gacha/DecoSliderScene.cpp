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
// Builds the decoration bar's object tree in code and returns it as a template root that owns
// everything beneath it. BuildDecoSlider creates the root and its DecoSlider component first, then
// hangs the visuals, the info button and two popups under it. Each piece the component works with
// later is stored in one of its fields, so a node added here stays unknown to it until a field
// points there. Buttons name their handler as a string and take the object that carries the
// handling component, so a handler's name must stay the same on both sides.
constexpr float kBarWidth = 220;
constexpr float kBarHeight = 22;
constexpr float kBarX = 10;
constexpr uint32_t kNextColour = 0xffe082;
constexpr uint32_t kTitleColour = 0x8d6e63;
constexpr float kInfoCardHeight = 900;
constexpr float kInfoRowHeight = 90;

// The ProgressBar sits on the outer node and drives the child "Fill" through foreground. The fill
// is made at the track's full size, 220 by 22, and at the same x, so both bars and the track cover
// one another exactly.
ProgressBar* Bar(GameObject* parent, const char* name, uint32_t rgb) {
    GameObject* o = Node(parent, name, {kBarX, 0});
    Sprite* fill = Box(Node(o, "Fill"), "box", {kBarWidth, kBarHeight}, rgb);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->foreground = fill;
    return bar;
}

NextAlbumOpenAlertPop* BuildAlertPop(GameObject* templates) {
    NextAlbumOpenAlertPop* pop = nullptr;
    // PopupShell sets pop through its reference argument, so pop may be read only after this call.
    GameObject* window = PopupShell(templates, "NextAlbumOpenAlertPop", pop, "card", 460);
    GameObject* self = pop->gameObject();
    pop->titleLabel = Text(Node(window, "Title", {0, 170}), "", 34, kPink);
    pop->titleLabel->SetMaxWidth(520);
    pop->descLabel = Text(Node(window, "Desc", {0, 40}), "", 28, kInk);
    pop->descLabel->SetMaxWidth(520);
    GameObject* ok = Node(window, "OKGroup", {0, -150});
    Caption(Btn(ok, "OKBtn", {}, {240, 84}, kPink, self, "OnClosePopup", ""), "COMMON_OK");
    GameObject* go = Node(window, "GoAlbumGroup", {0, -150});
    Caption(Btn(go, "OKBtn", {-130, 0}, {220, 84}, kGrey, self, "OnClosePopup", ""), "COMMON_OK");
    Caption(Btn(go, "GoAlbumBtn", {130, 0}, {220, 84}, kPink, self, "OnGoAlbumPageBtn", ""), "ALBUM_OPEN_GO_ALBUM");
    // The order matters to whoever picks a group by index: 0 is the lone OK button, 1 the pair
    // with the album button. Both groups stand at the same spot, so showing both would overlap
    // them.
    pop->bottomBtnArr = {ok, go};
    return pop;
}

DecoInfoPop* BuildInfoPop(GameObject* templates) {
    DecoInfoPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "DecoInfoPop", pop, "card", kInfoCardHeight);
    GameObject* self = pop->gameObject();
    Caption(Text(Node(window, "Title", {0, 390}), "", 34, kPink), "DECO_INFO_TITLE")->SetMaxWidth(520);
    // The lines scroll in a clipped view between the title and the OK button.
    const ScrollingRows list = ScrollingList(pop, window, {0, 10}, {540, 640}, kInfoRowHeight);
    pop->infoUnitPanel = list.clip;
    pop->conditionUnitGrid = list.grid;
    pop->scrollView = list.scroll;
    // The chapter's name wraps in the left part of the line, its requirement in the right.
    GameObject* line = Node(list.rows, "ConditionUnit", {}, false);
    auto* unit = line->AddComponent<DecoInfoConditionUnit>();
    // The band is 80 high in a row of 90, which leaves a gap of 10 between lines. The labels are
    // held to 76, so wrapped text stays inside the band.
    Box(Node(line, "Bg"), "box", {520, kInfoRowHeight - 10}, kBand);
    unit->openTitleLabel = Text(Node(line, "Title", {-95, 0}), "", 26, kInk);
    unit->openTitleLabel->SetMaxWidth(300);
    unit->openTitleLabel->SetMaxHeight(kInfoRowHeight - 14);
    unit->conditionValueLabel = Text(Node(line, "Value", {165, 0}), "", 24, kPink);
    unit->conditionValueLabel->SetMaxWidth(160);
    unit->conditionValueLabel->SetMaxHeight(kInfoRowHeight - 14);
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
    // The current score comes first and the next score second, the reverse of the order in which
    // the bars are created.
    slider->decoSlider = {cur, next};
    slider->percentLabel = Text(Node(o, "Percent", {kBarX, 0}), "", 20, kInk);
    // The click goes to the root, because that is where the DecoSlider component sits.
    Btn(o, "InfoBtn", {180, 0}, {48, 48}, kTitleColour, o, "OnDecoInfoBtn", "?", 28);
    GameObject* templates = Node(o, "Templates", {}, false);
    slider->nextAlbumOpenAlertPop = BuildAlertPop(templates);
    slider->decoInfoPop = BuildInfoPop(templates);
    return root;
}

}  // namespace hl
