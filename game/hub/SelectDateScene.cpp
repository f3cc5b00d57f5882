// SelectDateScene: the date-select scene's objects and field values: the boy row, the figures,
// the tip box with its play and preview buttons, the four date-kind buttons, the chosen boy's
// couple looks and the preview layer above them.
//
// Editor settings: the scene opens on boy_1 when no boy was chosen; every date kind shows the
// play and preview buttons; the tip box's illustrations are the boys' date pictures
// ("illust_b{0}_1", "_nd2", "_sd1", "_sd2" in each boy's bundle), drawn at a fifth of their size.
#include "game/hub/SelectDateScene.h"

#include <string>

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/root/Global_Base.h"
#include "game/hub/DatePreview.h"
#include "game/hub/DateTipBox.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/looks/DateCoupleLook.h"
#include "game/looks/WardrobeScene.h"

namespace hl {

using namespace art;

namespace {
using eDateType = CommonDefine::eDateType;

constexpr uint32_t kDatePale = 0xfdf6ee, kPurple = 0x7e57c2, kDeepPink = 0xc2185b;
constexpr float kDateFigureScale = 0.46f;
constexpr float kIllustScale = 0.2f;         // of the 720 x 1280 date pictures
// At 0.3 a 720 x 1280 picture covers 216 x 384. Centred at 370 in the preview it reaches down to
// 178, just above the title at 150, so a larger scale would run into the title.
constexpr float kPreviewIllustScale = 0.3f;
constexpr Vec2 kBoyBtn{104, 64};
constexpr Vec2 kKindBtn{160, 80};
constexpr Vec2 kLineCell{600, 120};
constexpr Vec2 kScrollSize{640, 560};

// The date kinds' captions are words, so each language has its folder of them; the atlas is
// named by the language too, so a change of language loads the other folder.
std::string CaptionLanguage() { return Global_Base::GetLanguageFileString_B(); }
std::string CaptionAtlas() { return "SelectDate_" + CaptionLanguage(); }
// The preview's panel has this depth and its scrolling list one more, which keeps the lines above
// the card.
constexpr int kPreviewDepth = 400;
constexpr float kSelectSeconds = 0.2f;

// Plays the picture's grow tween when the reveal state says so.
class IllustReveal : public ComponentT<IllustReveal> {
public:
    Ref<Tweener> tween;

    // The animator's event finds the method by this string, so it must match the one given in
    // BuildTipBox.
    IllustReveal() { RegisterMethod("OnIllustAni", &IllustReveal::OnIllustAni); }
    void OnIllustAni() {
        if (Tweener* t = tween.get()) {
            t->SetEnabled(true);
            // Rewinding before playing makes every reveal grow from the small size; a tween that
            // has already run would otherwise start from its end.
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
};

// Puts the sprite on a node the caller has made, so the caller can place or scale that node as
// well. The picture name stays empty until a date or a boy is known.
Sprite* Picture(GameObject* o, const char* atlas, Vec2 size) {
    Sprite* s = o->AddComponent<Sprite>(atlas, "");
    s->SetSize(size.x, size.y);
    return s;
}

// Prepares the row with its grid and a button template that is switched off. The chosen boy's
// effects reach the rest of the scene through links that BuildSelectDateScene sets on the returned
// controller.
DateStoryInfoController* BuildBoyRow(GameObject* marker) {
    GameObject* o = Node(marker, "BoyRow", {0, 405});
    auto* row = o->AddComponent<DateStoryInfoController>();
    row->defaultBoyType = CommonDefine::eCharacterType::boy_1;
    GameObject* btns = Node(o, "Buttons");
    auto* grid = btns->AddComponent<Grid>();
    grid->cellWidth = kBoyBtn.x + 12;
    grid->cellHeight = kBoyBtn.y;
    row->btnRoot = btns;
    row->btnGrid = grid;
    GameObject* templ = Node(o, "BoyBtnTemplate", {}, false);
    auto* unit = templ->AddComponent<DateCharacterInfo>();
    const uint32_t colours[] = {kPink, 0xf5f5f5};
    const uint32_t inks[] = {kWhite, kInk};
    // Builds both looks of a button, index 0 for On and 1 for Off. Objects and labels are appended
    // in step, so one index picks the matching pair, and each look has its own label because the
    // ink differs. Both start switched off, so a copy shows no face until one is chosen.
    for (int i = 0; i < 2; ++i) {
        GameObject* state = Node(templ, i == 0 ? "On" : "Off", {}, false);
        Box(state, "button_small", kBoyBtn, colours[i]);
        unit->btnArr.emplace_back(state);
        unit->nameLabelArr.emplace_back(Text(Node(state, "Name"), "", 22, inks[i]));
    }
    Tappable(templ, kBoyBtn, templ, "OnTap");
    row->boyBtnUnit = unit;
    return row;
}

// The two figures have separate roots, 140 apart, so the boy can be exchanged without touching the
// girl.
DateShowCharacterController* BuildFigures(GameObject* marker) {
    GameObject* o = Node(marker, "Figures", {-175, 85});
    auto* figures = o->AddComponent<DateShowCharacterController>();
    GameObject* girl = Node(o, "Girl", {70, 0});
    girl->localScale = {kDateFigureScale, kDateFigureScale};
    figures->girlRoot = girl;
    GameObject* boy = Node(o, "Boy", {-70, 0});
    boy->localScale = {kDateFigureScale, kDateFigureScale};
    figures->boyRoot = boy;
    // Each boy steps in with a short fade of his whole figure.
    FadeGroup(boy, {});
    // The fade sits on the boy's root alone, so the girl stays fully visible while he changes.
    auto* fade = AddTween<TweenAlpha>(boy, 0.3f);
    fade->from = 0;
    fade->to = 1;
    figures->changeTweener = fade;
    return figures;
}

DateTipBoxController* BuildTipBox(GameObject* marker) {
    GameObject* o = Node(marker, "TipBox", {185, 70});
    auto* tip = o->AddComponent<DateTipBoxController>();
    tip->tipBGSprite = Picture(Node(o, "Bg"), "", {320, 480});
    Box(Node(o, "DateTypeBand", {0, 205}), "button_small", {300, 56}, kWhite, 0.85f);
    tip->dateTypeSprite = Picture(Node(o, "DateType", {0, 205}), CaptionAtlas().c_str(), {300, 56});
    tip->dateTypeSprite->color = Color::FromRgb24(kDeepPink);  // the caption's white words, tinted
    // Starts switched off, and holds both the animator and the picture, so the whole reveal is
    // hidden until there is something to show.
    GameObject* preview = Node(o, "PreviewRoot", {0, 25}, false);
    tip->previewRoot = preview;
    // The picture's reveal: it grows into place.
    auto* reveal = preview->AddComponent<Animator>();
    // The event near the start of this state calls OnIllustAni on the IllustReveal component,
    // which must be on the same node as the animator. That call starts the grow tween, which is as
    // long as the state.
    reveal->AddState(DateTipBoxController::ILLUST_STATE, 0.4f).events = {{0.01f, "OnIllustAni", {}}};
    tip->previewAni = reveal;
    GameObject* illust = Node(preview, "Illust");
    illust->localScale = {kIllustScale, kIllustScale};
    tip->illustSprite = Picture(illust, "", {720, 1280});
    auto* grow = AddTween<TweenScale>(illust, 0.4f);
    // The tween writes the node's scale outright, so both ends include kIllustScale: it grows from
    // 0.16 to 0.2, or from about 115 to 144 wide. Ending at 1 would blow the picture up to its
    // full 720 x 1280.
    grow->from = {kIllustScale * 0.8f, kIllustScale * 0.8f};
    grow->to = {kIllustScale, kIllustScale};
    preview->AddComponent<IllustReveal>()->tween = grow;
    GameObject* band = Node(o, "TitleBand", {0, -140});
    Box(band, "white", {300, 56}, kWhite, 0.85f);
    tip->dateTitleBand = band;
    Label* title = Text(Node(band, "Title"), "", 22, kInk);
    title->SetMaxWidth(290);
    tip->dateTitle = title;
    GameObject* btns = Node(o, "DateBtns", {0, -205}, false);
    auto* grid = btns->AddComponent<Grid>();
    // Two buttons of 150 at a step of 156 take 306 of the box's 320, so there is no room for a
    // wider button or a third one in this row.
    grid->cellWidth = 156;
    grid->cellHeight = 60;
    tip->dateBtnGroup = btns;
    tip->dateBtnGrid = grid;
    Label* play = Btn(btns, "GoDateBtn", {}, {150, 56}, kPink, o, "OnGoDateBtn", "", 22);
    Caption(play, "DATE_PLAY_BTN");
    // Btn returns the caption's label; the parent of its node is the button, whose sprite is the
    // face to be recoloured. The two colours in the next line are for that face, not for the
    // caption.
    tip->goDateBtnFace = play->gameObject()->parent()->GetComponent<Sprite>();
    tip->goDateBtnColor = {Color::FromRgb24(kPink), Color::FromRgb24(kGrey)};
    Caption(Btn(btns, "PreviewBtn", {}, {150, 56}, kPurple, o, "OnShowPreviewBtn", "", 22), "DATE_PREVIEW_BTN");
    tip->showBtnTypeList = {eDateType::NormalDate_1, eDateType::NormalDate_2, eDateType::SpecialDate_1, eDateType::SpecialDate_2};
    // The names follow the order of the kinds in the list above, and {0} is left open for the boy.
    // Keep the two lists in step when a kind is added or moved.
    tip->illustFileNameHeaderArr = {"illust_b{0}_1", "illust_b{0}_nd2", "illust_b{0}_sd1", "illust_b{0}_sd2"};
    return tip;
}

void BuildKinds(GameObject* marker) {
    GameObject* o = Node(marker, "DateKinds", {0, -245});
    o->AddComponent<DateSelectController>();
    // The counter serves as the kind's enum value, the end of its caption key and the argument of
    // its tap, so the four kinds must keep the values 0 to 3. The step is 172, which places them
    // at x = -258, -86, 86 and 258, centred on the row.
    for (int k = 0; k < 4; ++k) {
        const auto kind = static_cast<eDateType>(k);
        GameObject* u = Node(o, EnumName(kind).data(), {(static_cast<float>(k) - 1.5f) * (kKindBtn.x + 12), 0});
        auto* unit = u->AddComponent<DateSelectUnit>();
        unit->thisDateType = kind;
        GameObject* highlight = Node(u, "Select", {}, false);
        // The highlight is 10 larger than the button both ways and is made before the button's own
        // face, so a selected kind shows a rim of 5 around it.
        Box(highlight, "button_small", {kKindBtn.x + 10, kKindBtn.y + 10}, kPink);
        unit->selectObject = highlight;
        auto* pop = AddTween<TweenScale>(highlight, kSelectSeconds);
        pop->from = {0.9f, 0.9f};
        pop->to = {1, 1};
        unit->selectTweenAni = pop;
        // The first two kinds share one colour and the last two another.
        Box(Node(u, "Bg"), "button_small", kKindBtn, k < 2 ? 0xffe0b2 : 0xf8bbd0);
        Caption(Text(Node(u, "Caption"), "", 24, kInk), ("DATE_KIND_" + std::to_string(k)).c_str());
        u->AddComponent<Collider>()->size = kKindBtn;
        // The tap is bound by hand because the handler takes a number: one method on the row's
        // controller serves all four buttons and learns from k which was tapped.
        u->AddComponent<Button>()->BindMethod(o, "OnSelectDateNumber", k);
    }
}

DatePreviewController* BuildPreview(GameObject* marker, DateSelectRoom* room) {
    GameObject* o = Node(marker, "DatePreview", {}, false);
    auto* preview = o->AddComponent<DatePreviewController>();
    preview->deactiveObj = o;
    // Names the date room as the layer to return to when the preview is closed.
    preview->prevLayerObj = room;
    o->AddComponent<Panel>()->depth = kPreviewDepth;
    Dim(o, 0.5f);
    Box(Node(o, "Card"), "card", {680, 1220}, kWhite);
    GameObject* illust = Node(o, "Illust", {0, 370});
    illust->localScale = {kPreviewIllustScale, kPreviewIllustScale};
    preview->illustSprite = Picture(illust, "", {720, 1280});
    Label* title = Text(Node(o, "Title", {0, 150}), "", 30, kPink);
    title->SetMaxWidth(600);
    preview->storyTitle = title;

    GameObject* scroll = Node(o, "Scroll", {0, -170});
    auto* clip = scroll->AddComponent<Panel>();
    clip->depth = kPreviewDepth + 1;
    // The visible window is 560 high and a line takes 128 with its gap, so four whole lines and
    // part of a fifth show at once; the cut line hints that the list goes on.
    clip->SetClipRange(0, 0, kScrollSize.x, kScrollSize.y);
    // The lines have their own drag areas, but the gaps of 8 between them and the free space
    // beside them do not; this collider lets a drag begin there too.
    scroll->AddComponent<Collider>()->size = kScrollSize;
    auto* view = scroll->AddComponent<ScrollView>();
    GameObject* lines = Node(scroll, "Lines");
    view->content = lines;
    auto* grid = lines->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellWidth = kLineCell.x;
    grid->cellHeight = kLineCell.y + 8;
    preview->ScriptRoot = lines;
    preview->scriptGrid = grid;
    preview->scriptScrollView = view;

    // The line template stays switched off and outside the scrolling list, so it takes no place in
    // the grid itself.
    GameObject* templ = Node(o, "LineTemplate", {}, false);
    auto* cell = templ->AddComponent<DateScriptUnit>();
    Box(Node(templ, "Bg"), "button_small", kLineCell, 0xfce4ec);
    Label* name = Text(Node(templ, "Name", {DateScriptUnit::kNameHomeX, 36}), "", 22, kPink);
    // One line along the cell: a long name grows rightwards from the cell's edge, then shrinks.
    name->SetMaxWidth(2 * -DateScriptUnit::kNameLeftEdge);
    name->SetMaxHeight(30);
    cell->nameLabel = name;
    Label* line = Text(Node(templ, "Script", {0, -12}), "", 22, kInk);
    // Leaves 20 free on either side of the 600 wide cell.
    line->SetMaxWidth(560);
    cell->scriptLabel = line;
    // The cell's drag area: drags on it scroll the list.
    templ->AddComponent<Collider>()->size = kLineCell;
    preview->dateScriptUnit = cell;

    Caption(Btn(o, "CloseBtn", {0, -540}, {260, 80}, kGrey, o, "OnCloseLayer", ""), "DATE_PREVIEW_CLOSE");
    return preview;
}
}  // namespace

// The marker must already carry a SelectDateSceneManager. The room is built first, since the
// preview needs it as its previous layer.
void BuildSelectDateScene(Scene& scene) {
    RegisterArt();
    // The folder is registered under the same CaptionAtlas() name that the tip box gives its
    // sprite, and before that sprite is made. Both names are worked out at each build, so a scene
    // built after a change of language uses the new one.
    RegisterPictureFolder(CaptionAtlas(), "Texture/SelectDate/" + CaptionLanguage());
    GameObject* marker = scene.marker();
    auto& c = *marker->GetComponent<SelectDateSceneManager>();

    GameObject* roomObj = Node(marker, "DateSelectRoom");
    auto* room = roomObj->AddComponent<DateSelectRoom>();
    room->isHavePrev = true;  // the ground of the scene: never in the layer list
    Box(Node(roomObj, "Backdrop"), "white", {720, 1280}, kDatePale);
    Caption(Text(Node(roomObj, "Title", {0, 500}), "", 32, kPink), "DATE_SELECT_TITLE");

    DateStoryInfoController* row = BuildBoyRow(roomObj);
    BuildFigures(roomObj);
    DateTipBoxController* tip = BuildTipBox(roomObj);
    BuildKinds(roomObj);
    row->tipBoxCtrl = tip;
    row->coupleLookCtrl = BuildDateCoupleLookList(roomObj, {0, -440});
    // The preview hangs from the marker and not from the room, so switching the room on or off
    // does not take the preview with it.
    tip->m_DatePreviewCtrl = BuildPreview(marker, room);
    // The manager gets just the boy row here; the row holds the tip box and the tip box holds the
    // preview, so a break in that chain cuts off the parts behind it.
    c.storyInfoCtrl = row;
}

}  // namespace hl
