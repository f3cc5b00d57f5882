// MyRoomCabinetScene: the decoration cabinet's objects and field values: the sliding panel
// over the lower half of the room, its blocker, the two tabs and the two pages with their
// entry templates.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/gacha/DecoValues.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaScene.h"
#include "game/gacha/MyRoomScene.h"
#include "game/looks/WardrobeScene.h"
#include "game/looks/WardrobeSupport.h"

namespace hl {

using namespace art;

namespace {
using eTapType = MyRoomDecoTapController::eTapType;

// The scroll lists take this depth plus one, 301, and the blocker's 550 has to stay above both.
constexpr int kCabinetDepth = 300;
constexpr int kBlockerDepth = 550;  // over the cabinet and the top bar, under the popups
constexpr float kTweenSeconds = 0.25f;
constexpr Vec2 kAway{0, -800};
constexpr Vec2 kCardPos{0, -330};
constexpr Vec2 kCardSize{700, 620};
// The width has to hold one grid line: four cells of 165 are 660 of the 680. A wider kCell or a
// higher maxPerLine needs a wider list.
constexpr Vec2 kListSize{680, 440};
constexpr float kListY = -400;
constexpr Vec2 kCell{165, 210};
constexpr uint32_t kNameColour = 0x5d4037;
constexpr uint32_t kValueColour = 0x8d6e63;

struct TabInfo {
    eTapType tab;
    const char* name;
    const char* caption;
};
// The order here sets only the places from left to right. What a tab opens is decided by its tab
// number.
constexpr TabInfo kTabs[] = {
    {eTapType::item, "ItemTab", "MYROOM_ITEM_TITLE"},
    {eTapType::interior, "InteriorTab", "MYROOM_INTERIOR_TITLE"},
};

// Clip range and collider share kListSize, so the area that takes drags matches the visible one.
// The child node goes back through the content parameter, because the page needs it as the parent
// of its entries.
ScrollView* ScrollList(GameObject* page, GameObject*& content) {
    GameObject* o = Node(page, "Scroll", {0, kListY});
    auto* panel = o->AddComponent<Panel>();
    panel->depth = kCabinetDepth + 1;
    panel->SetClipRange(0, 0, kListSize.x, kListSize.y);
    o->AddComponent<Collider>()->size = kListSize;
    auto* view = o->AddComponent<ScrollView>();
    content = Node(o, "Content");
    view->content = content;
    return view;
}

// The parts every entry has; the entry taps its own handler.
template <class Unit>
Unit* Entry(GameObject* templates, const char* name, const char* tapMethod) {
    GameObject* o = Node(templates, name, {}, false);
    auto* unit = o->AddComponent<Unit>();
    // The background is 155 x 200 and the mark 161 x 206, so the mark reaches 3 past it on each
    // side and still leaves 4 between the marks of neighbouring cells.
    Box(Node(o, "Bg"), "box", {kCell.x - 10, kCell.y - 10}, 0xfff8f0);
    GameObject* mark = Node(o, "CurSelect", {}, false);
    Box(mark, "box", {kCell.x - 4, kCell.y - 4}, kPink, 0.35f);
    Box(Node(mark, "Check", {55, 80}), "circle", {30, 30}, kPink);
    // Only this parent is switched when the entry is chosen; the tint and the check circle hang
    // under it and follow.
    unit->curSelectObj = mark;
    unit->itemIconSprite = Node(o, "Icon", {0, 35})->template AddComponent<Sprite>(GotyaResultController::ICON_ATLAS, "");
    unit->itemIconSprite->SetSize(90, 90);
    unit->itemNameLabel = Text(Node(o, "Name", {0, -40}), "", 19, kNameColour);
    unit->itemNameLabel->SetMaxWidth(kCell.x - 20);
    // The value reads as what it is: "Decoration 3", the word of the room's decoration bar.
    Label* valueTitle = Caption(Text(Node(o, "ValueTitle", {-18, -78}), "", 16, kValueColour), "DECO_SLIDER_TITLE");
    valueTitle->SetMaxWidth(100);
    unit->itemDecoValueLabel = Text(Node(o, "Value", {50, -78}), "", 20, kValueColour);
    // Ordered as eColor: selectName, deselectName, dontHaveIcon, haveIcon. SetUIColor picks by
    // that number, so a changed order would give wrong colours without any error.
    unit->UIColor = {Color::FromRgb24(kPink), Color::FromRgb24(kNameColour), Color::FromRgb24(0x555555),
                     Color::FromRgb24(kWhite)};
    o->AddComponent<Collider>()->size = kCell;
    // The handler is bound by name, so tapMethod must be a name that the Unit's constructor
    // registers.
    o->AddComponent<Button>()->BindMethod(o, tapMethod);
    return unit;
}

template <class Page>
Page* BuildPage(GameObject* cabinetObj, const char* name, const char* dataFilePath) {
    // Fills the fields both pages inherit from MyRoomDecoCabinetController. The entry template is
    // left to the caller, since each page keeps it in a field of its own type.
    GameObject* o = Node(cabinetObj, name, {}, false);
    auto* page = o->AddComponent<Page>();
    page->dataFilePath = dataFilePath;
    GameObject* content = nullptr;
    page->scrollView = ScrollList(o, content);
    page->unitListRoot = content;
    auto* grid = content->AddComponent<Grid>();
    grid->cellWidth = kCell.x;
    grid->cellHeight = kCell.y;
    // Twenty items make 5 lines and 25 interior pieces make 7; at 210 a line that is 1050 and 1470
    // against a visible height of 440, so both pages scroll.
    grid->maxPerLine = 4;
    page->listGrid = grid;
    return page;
}

// The tabs start at -240 and step by 160: the item tab at -240, the interior tab at -80, with 10
// between their 150 wide pictures.
void Tabs(GameObject* cabinetObj, MyRoomDecoTapController* bar) {
    GameObject* row = Node(cabinetObj, "Tabs", {0, -110});
    float x = -240;
    for (const TabInfo& t : kTabs) {
        GameObject* o = Node(row, t.name, {x, 0});
        auto* unit = o->AddComponent<MyRoomDecoTapUnit>();
        unit->tapType = EnumValue(t.tab);
        // Only a starting picture: when the controller is switched on it runs OnTapBtn with the
        // default tab, which gives each tab its real state.
        unit->tapBGSprite = o->AddComponent<Sprite>(wardrobe::kAtlas, ShopTapUnit::DEACTIVE_TAP_BG);
        unit->tapBGSprite->SetSize(150, 70);
        unit->tapTitle = Caption(Text(Node(o, "Title"), "", 22, kInk), t.caption);
        unit->tapTitle->SetMaxWidth(140);
        unit->tapTitleColor = {Color::FromRgb24(kWhite), Color::FromRgb24(kNameColour)};
        o->AddComponent<Collider>()->size = {150, 70};
        // The button calls the controller, not the tab itself, because one tap has to change both
        // tabs and both pages. The number sent must equal tapType above, or the tapped tab would
        // not light up.
        o->AddComponent<Button>()->BindMethod(bar->gameObject(), "OnTapBtn", EnumValue(t.tab));
        bar->tapUnitArr.emplace_back(unit);
        x += 160;
    }
}
}  // namespace

// Returns the interior page beside the layer because that page is filled from outside with the
// placed designs. The item page fills itself in Start and is not handed back.
DecoCabinetParts BuildDecoCabinet(GameObject* room) {
    RegisterArt();
    RegisterCabinetPictures();
    RegisterGotyaIcons();
    GameObject* o = Node(room, "DecoCabinet");
    auto* cabinet = o->AddComponent<MyRoomDecoCabinetManager>();
    cabinet->isDontUseAutoAddLayer = true;  // joins the layer list when it opens
    o->AddComponent<Panel>()->depth = kCabinetDepth;

    // The panel is a child of the layer's object, so it can be hidden while the manager on the
    // parent stays on and keeps its subscriptions.
    GameObject* panel = Node(o, "Cabinet", {}, false);
    cabinet->cabinetObj = panel;
    Box(Node(panel, "Card", kCardPos), "card", kCardSize, kWhite);
    Caption(Text(Node(panel, "Title", {-120, -50}), "", 30, kPink), "MYROOM_DECO_CABINET_TITLE");
    Btn(panel, "ExitBtn", {300, -50}, {64, 64}, kGrey, o, "OnExitBtn", "×", 34);

    BuildCabinetSlide(cabinet, kAway, kTweenSeconds, kBlockerDepth);

    // Kept outside the panel and the lists' content nodes, so the grids do not lay out the
    // templates among the copies.
    GameObject* templates = Node(o, "Templates", {}, false);
    auto* items = BuildPage<MyRoomItemDecoCabinet>(panel, "ItemCabinet", DecoValues::ITEM_TABLE_PATH);
    items->itemListUnit = Entry<MyRoomDecoItemListUnit>(templates, "ItemUnit", "OnSelectItem");
    auto* interior = BuildPage<MyRoomInteriorDecoCabinet>(panel, "InteriorCabinet", DecoValues::INTERIOR_TABLE_PATH);
    interior->interiorListUnit = Entry<MyRoomDecoInteriorListUnit>(templates, "InteriorUnit", "OnSelectInteriorItem");

    // The controller sits inside the panel, so it is switched on with it and goes back to the
    // default tab then.
    GameObject* barObj = Node(panel, "TabBar");
    auto* bar = barObj->AddComponent<MyRoomDecoTapController>();
    bar->defaultTapType = eTapType::item;
    // The index is the eTapType number: item is 0, interior is 1. SetShowCurCabinet depends on
    // this order.
    bar->cabinetObjArr = {items->gameObject(), interior->gameObject()};
    Tabs(panel, bar);
    return {cabinet, interior};
}

}  // namespace hl
