// RecordScene: the record scene's objects and field values: the boy tabs, the boy page (portrait,
// whole-body figure, profile, five illustrations: one per date kind and the happy ending), the
// episode layer (minicut grid, normal-ending and prologue replays) and the viewer above both.
#include "game/hub/RecordScene.h"

#include <string>

#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/hub/RecordIllusts.h"
#include "game/hub/RecordSceneManager.h"

namespace hl {

using namespace art;

namespace {
using eScriptType = CommonDefine::eScriptType;

constexpr uint32_t kRecordPale = 0xfff3f7;
// Thumbnails stand 125 apart across and 195 down, so 110 x 180 leaves a gap of 15 both ways.
// Enlarging them means changing the steps in BuildBoyPage too.
constexpr float kThumbW = 110, kThumbH = 180;
// The grid's step is the cell plus 12 by 14, that is 212 x 126, and the frame behind a cell is 6
// larger than it both ways. Three columns take 636 of the card's 680, so a wider cell soon runs
// over the card.
constexpr float kCellW = 200, kCellH = 112;
// Figures stand 1100 high in their frame; the page shows them at about half that.
constexpr float kRecordFigureScale = 0.62f;

// One row describes one album thumbnail. BuildBoyPage copies the fields into a unit and also
// derives the thumbnail's place from the row's index, so moving a row moves its picture on the
// page.
struct IllustUnitData {
    eScriptType type;
    const char* open;      // the thumbnail in each boy's bundle
    const char* full;      // {0}: the boy's number
    bool endingBtn;
};
constexpr const char* kLockedThumb = "record_illust_lock";
constexpr IllustUnitData kIllustUnits[] = {
    {eScriptType::NormalDate_1, "record_normaldate_1", "illust_b{0}_1", false},
    {eScriptType::NormalDate_2, "record_normaldate_2", "illust_b{0}_nd2", false},
    {eScriptType::SpecialDate_1, "record_specialdate_1", "illust_b{0}_sd1", false},
    {eScriptType::SpecialDate_2, "record_specialdate_2", "illust_b{0}_sd2", false},
    {eScriptType::HappyEnding, "record_happyending", "illust_b{0}_happy", true},
};

// Makes a new child node with a sprite on it. The picture name is left empty because the choice
// depends on the boy or the save; the size is fixed here so that the layout does not wait for a
// picture.
Sprite* Picture(GameObject* parent, const char* name, const char* atlas, Vec2 size, Vec2 at = {}) {
    Sprite* s = Node(parent, name, at)->AddComponent<Sprite>(atlas, "");
    s->SetSize(size.x, size.y);
    return s;
}

// Built last, so it lies above the pages; its ending button replays the shown boy's happy ending.
RecordShowIllustObj* BuildViewer(GameObject* marker, RecordDateManager* boyPage) {
    // The viewer starts switched off and names itself as the object to switch off again, so the
    // panel, dimmer and controls below come and go together.
    GameObject* o = Node(marker, "Viewer", {}, false);
    o->AddComponent<Panel>()->depth = 600;
    auto* viewer = o->AddComponent<RecordShowIllustObj>();
    viewer->deactiveObj = o;
    GameObject* root = Node(o, "IllustRoot");
    viewer->illustRoot = root;
    Dim(root, 0.8f);
    GameObject* show = Node(root, "ShowGroup");
    viewer->illustShowGroup = show;
    // A tap anywhere on the picture goes to OnCloseIllust, while the close button further down
    // calls OnCloseFullIllust. Both are bound by name, so renaming either method means changing
    // its string here.
    Tappable(show, {720, 1280}, o, "OnCloseIllust");
    viewer->illust = Picture(show, "Illust", "Global_Image", {720, 1280});
    auto* appear = AddTween<TweenScale>(show, 0.25f);
    appear->from = {0.9f, 0.9f};
    appear->to = {1, 1};
    viewer->illustTweener = {appear};

    GameObject* controls = Node(root, "Controls");
    auto* away = AddTween<TweenPosition>(controls, 0.3f);
    // The controls slide from rest to 1400 below it. With the 1280 high screen centred on 0, the
    // bottom edge is at -640; the close button, the highest control at 470, ends at -930 and is
    // fully out of sight.
    away->from = {0, 0};
    away->to = {0, -1400};
    viewer->illustUITweener = {away};
    Caption(Btn(controls, "CloseBtn", {280, 470}, {120, 64}, kGrey, o, "OnCloseFullIllust", ""), "COMMON_CLOSE");
    GameObject* tip = Node(controls, "Tip", {0, -350});
    Box(Node(tip, "Bg"), "button", {560, 56}, kWhite, 0.85f);
    Caption(Text(Node(tip, "Label"), "", 22, kInk), "RECORD_ILLUST_TIP");
    viewer->illustTipGroup = tip;
    GameObject* buttons = Node(controls, "Buttons", {0, -440});
    auto* grid = buttons->AddComponent<Grid>();
    grid->cellWidth = 320;
    viewer->btnGrid = grid;
    // This button calls the boy page and not the viewer, because the boy whose ending is to be
    // replayed is kept in RecordDateManager.
    Label* ending = Btn(buttons, "EndingBtn", {}, {300, 84}, kPink, boyPage->gameObject(), "OnShowHappyEndingBtn", "");
    Caption(ending, "RECORD_BTN_HAPPY_ENDING");
    // Btn hands back the caption's label, so the parent of the label's node is the button itself.
    // Storing that node lets the face and the caption be hidden as one.
    viewer->showEndingBtn = ending->gameObject()->parent();
    return viewer;
}

// Prepares the tab row with a template but without tabs; RecordSelectBoyManager::OnEnable copies
// the template once per boy. It gives up without building anything while unitRoot or boyBtnUnit is
// unset, so both are filled here.
void BuildTabs(GameObject* marker, RecordSelectBoyManager*& tabs) {
    GameObject* o = Node(marker, "BoyTabs", {0, 390});
    tabs = o->AddComponent<RecordSelectBoyManager>();
    GameObject* units = Node(o, "Units");
    auto* grid = units->AddComponent<Grid>();
    grid->cellWidth = 116;
    grid->cellHeight = 70;
    tabs->unitRoot = units;
    tabs->unitGrid = grid;
    GameObject* templ = Node(o, "TabTemplate", {}, false);
    auto* tab = templ->AddComponent<RecordDateBoyBtnUnit>();
    Box(Node(templ, "Off"), "button_small", {108, 60}, 0xf8bbd0);
    GameObject* on = Node(templ, "On");
    Box(on, "button_small", {108, 60}, kPink);
    // Only the On box is kept in the unit. The grey-free Off box stays in place beneath it, so
    // lighting or dimming a tab means switching this one object.
    tab->btnOnObj = on;
    tab->boyNameLabel = {Text(Node(templ, "Name"), "", 22, kWhite)};
    Tappable(templ, {108, 60}, templ, "OnTap");
    tabs->boyBtnUnit = tab;
}

// Builds the page the scene opens on. The figures' manager goes out through the reference because
// the tab row, made later, has to drive it directly.
RecordDateManager* BuildBoyPage(GameObject* marker, RecordCharacterManager*& figures) {
    GameObject* o = Node(marker, "BoyPage", {}, false);
    auto* page = o->AddComponent<RecordDateManager>();
    // The scene's ground: it never joins the layer list, so the back key leaves the scene.
    page->isHavePrev = true;

    GameObject* figureObj = Node(o, "Figures");
    figures = figureObj->AddComponent<RecordCharacterManager>();
    GameObject* body = Node(figureObj, "WholeBody", {-185, -270});
    // The scale sits on the parent of CharacterRoot. A figure created under that root inherits it,
    // and clearing the root's children at a change of boy leaves the scale alone.
    body->localScale = {kRecordFigureScale, kRecordFigureScale};
    figures->characterRoot = Node(body, "CharacterRoot");
    GameObject* sd = Node(figureObj, "Portrait", {-225, 225});
    Box(Node(sd, "Ring"), "circle", {184, 184}, kWhite);
    figures->sdCharacter = Picture(sd, "SD", "Global_Image", {170, 170});
    Tappable(sd, {170, 170}, figureObj, "OnSDTweener");
    auto* hop = AddTween<TweenScale>(sd, 0.3f);
    // The hop starts enlarged and settles at exactly 1, so the portrait comes to rest at its
    // laid-out size. A tap on it and CreateSD both run the same tween.
    hop->from = {1.15f, 1.15f};
    hop->to = {1, 1};
    hop->animationCurve = TweenCurve::EaseOut();
    figures->sdTweener = hop;

    GameObject* profileObj = Node(o, "Profile", {160, 220});
    Box(Node(profileObj, "Bg"), "card", {360, 250}, kWhite);
    auto* profile = profileObj->AddComponent<RecordDateBoyProfile>();
    profile->boyNameLabel = Text(Node(profileObj, "Name", {0, 85}), "", 34, kPink);
    profile->boyAgeLabel = Text(Node(profileObj, "Age", {0, 40}), "", 22, kGrey);
    Label* intro = Text(Node(profileObj, "Introduce", {0, -45}), "", 21, kInk);
    intro->SetMaxWidth(320);
    profile->boyIntroduceLabel = intro;
    page->dateAlbumCtrl = profile;

    GameObject* albumObj = Node(o, "Album", {165, -130});
    auto* album = albumObj->AddComponent<RecordDateBoyAlbumManager>();
    Caption(Text(Node(albumObj, "Title", {0, 110}), "", 26, kPink), "RECORD_ILLUST_TITLE");
    for (size_t i = 0; i < std::size(kIllustUnits); ++i) {
        const IllustUnitData& d = kIllustUnits[i];
        // The first three thumbnails form the upper row and the other two are centred below.
        // Indices 0, 1 and 2 give x = -125, 0 and 125; indices 3 and 4 give -62.5 and 62.5. A
        // sixth row in the table would land at 187.5 and put the lower row off centre.
        const float x = i < 3 ? (static_cast<float>(i) - 1) * 125 : (static_cast<float>(i) - 3.5f) * 125;
        const float y = i < 3 ? -10 : -205;
        GameObject* u = Node(albumObj, ("Illust_" + std::string(EnumName(d.type))).c_str(), {x, y});
        auto* unit = u->AddComponent<RecordDateBoyAlbumUnit>();
        // The pictures and the file names in the next list run in the same order, locked first and
        // open second; they must be changed together.
        unit->illustArr = {Picture(u, "Locked", "", {kThumbW, kThumbH}), Picture(u, "Open", "", {kThumbW, kThumbH})};
        unit->illustFileName = {kLockedThumb, d.open};
        unit->illustType = d.type;
        unit->fullIllustFileNameHeader = d.full;
        unit->isShowEndingBtn = d.endingBtn;
        Tappable(u, {kThumbW, kThumbH}, u, "OnSelectIllust");
        // The units are collected in table order, and BuildRecordScene later walks this list to
        // give each one the viewer, which does not exist yet at this point.
        album->albumUnit.emplace_back(unit);
    }
    page->albumMng = album;

    Caption(Btn(o, "EpisodeBtn", {165, -510}, {300, 84}, 0x7e57c2, marker, "OnEpisode", ""), "RECORD_BTN_EPISODE");
    return page;
}

RecordEpisodeManager* BuildEpisodePage(GameObject* marker, RecordDateManager* boyPage) {
    GameObject* o = Node(marker, "EpisodePage", {}, false);
    auto* episode = o->AddComponent<RecordEpisodeManager>();
    episode->isHavePrev = true;
    // Going back from this layer leads to the boy page, which is why that page has to be built
    // first and passed in.
    episode->prevLayerObj = boyPage;
    episode->deactiveObj = o;
    Box(Node(o, "Bg", {0, -130}), "card", {680, 860}, kWhite);
    Caption(Text(Node(o, "Title", {0, 250}), "", 30, kPink), "RECORD_MINICUT_TITLE");

    GameObject* cutsObj = Node(o, "Minicuts", {0, 50});
    auto* cuts = cutsObj->AddComponent<RecordMinicutController>();
    GameObject* cells = Node(cutsObj, "Cells");
    auto* grid = cells->AddComponent<Grid>();
    grid->cellWidth = kCellW + 12;
    grid->cellHeight = kCellH + 14;
    grid->maxPerLine = 3;
    cuts->minicutRoot = cells;
    cuts->unitGrid = grid;
    GameObject* templ = Node(cutsObj, "CellTemplate", {}, false);
    auto* cell = templ->AddComponent<RecordEpiMinicutUnit>();
    Box(Node(templ, "Frame"), "button_small", {kCellW + 6, kCellH + 6}, 0xf8bbd0);
    cell->lockSprite = Picture(templ, "Lock", "", {kCellW, kCellH});
    cell->minicutSprite = Picture(templ, "Minicut", "", {kCellW, kCellH});
    Tappable(templ, {kCellW, kCellH}, templ, "OnMinicutBtn");
    cuts->minicutUnit = cell;

    Caption(Btn(o, "NormalEndingBtn", {-165, -340}, {300, 84}, kPink, marker, "OnShowNormalEnding", ""),
            "RECORD_BTN_NORMAL_ENDING");
    Caption(Btn(o, "PrologueBtn", {165, -340}, {300, 84}, 0x5c6bc0, marker, "ShowPrologue", ""), "RECORD_BTN_PROLOGUE");
    // SelectDateBoy is registered by the episode manager, so the target is this page. The three
    // buttons for episodes and replays target the marker, where RecordSceneManager registers their
    // methods.
    Caption(Btn(o, "BoysBtn", {0, -460}, {300, 84}, kGrey, o, "SelectDateBoy", ""), "RECORD_BTN_BOYS");
    return episode;
}
}  // namespace

// The marker must already carry a RecordSceneManager. The parts are made in the order of their
// needs: the boy page before the episode page and the viewer, which both refer to it, and the
// links between parts once both ends exist.
void BuildRecordScene(Scene& scene) {
    RegisterArt();
    GameObject* marker = scene.marker();
    auto& c = *marker->GetComponent<RecordSceneManager>();
    Box(Node(marker, "Backdrop"), "white", {720, 1280}, kRecordPale);
    // The top bar above carries the back button.
    Caption(Text(Node(marker, "Title", {0, 475}), "", 34, kPink), "RECORD_TITLE");
    // Shown while the episode layer is: the minicuts belong to the whole game, not to a boy.
    GameObject* hint = Node(marker, "EpisodeHint", {0, 320}, false);
    Caption(Text(hint, "", 22, kGrey), "RECORD_EPISODE_HINT");

    RecordCharacterManager* figures = nullptr;
    RecordDateManager* boyPage = BuildBoyPage(marker, figures);
    RecordEpisodeManager* episode = BuildEpisodePage(marker, boyPage);
    // The hint hangs from the marker and not from the episode page, so it does not follow the page
    // by itself; the layer's DoEnable and DoDisable switch it through this link.
    episode->activeUIObj = hint;
    RecordSelectBoyManager* tabs = nullptr;
    BuildTabs(marker, tabs);
    // These links are needed by the time a first boy is selected. OnSelectBoy skips a null link
    // without a message, and choosing the same boy again returns early, so a part linked too late
    // would stay unfilled until another boy is chosen.
    tabs->selectBoyMng = figures;
    tabs->episodeMng = episode;
    tabs->dateMng = boyPage;
    RecordShowIllustObj* viewer = BuildViewer(marker, boyPage);
    for (const Ref<RecordDateBoyAlbumUnit>& unit : boyPage->albumMng->albumUnit) unit->showIllustObj = viewer;
    // The episode page starts switched off, so the search is told to include inactive objects.
    // Without that the minicut template would not get its viewer.
    if (RecordMinicutController* cuts = marker->GetComponentInChildren<RecordMinicutController>(true))
        cuts->minicutUnit->showIllustObj = viewer;

    // The order has to follow eRecordSceneObj, episode 0 and date 1, because SetDefaultObj
    // compares the index in this list with the enum's value.
    c.layerObjArr = {episode, boyPage};
    c.defaultObjType = RecordSceneManager::eRecordSceneObj::date;
    c.episodeMng = episode;
    c.recordMng = boyPage;
}

}  // namespace hl
