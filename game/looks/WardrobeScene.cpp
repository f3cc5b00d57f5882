// WardrobeScene: the cabinet's objects and editor settings, its cell templates and popups.
//
// The editor settings: the first tab is the heroine's items; the Fairy series comes only with
// a coupon and the Premium series only in a package; the Basic series (her starting outfit) is
// not listed. Couple cells sell for gold; spin-off cells sell for gold and handle index 0, the
// accessory, themselves, which a boy may wear with his default and spin-off looks; special
// cells come only from the gacha and handle every index themselves. Frames: for sale green (1),
// worn pink (3), owned blue (2).
#include "game/looks/WardrobeScene.h"

#include <string>

#include "engine/anim/TweenPosition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/sharing/ScreenShot.h"
#include "game/looks/BoyLookCabinets.h"
#include "game/looks/ClothCabinet.h"
#include "game/looks/DateCoupleLook.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/GirlSpecialLookCabinet.h"
#include "game/looks/LookCabinetController.h"
#include "game/looks/LookPopups.h"
#include "game/looks/MyLookCabinet.h"
#include "game/looks/WardrobeSupport.h"

namespace hl {

using namespace art;

namespace {
using eBoyLookType = CommonDefine::eBoyLookType;
using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
using eFrame = ShopLookUnit::eFrameSpriteType;
using eTapType = ClothRoomTapController::eTapType;

// ScrollList puts its panel one above this, at 301, so the lists draw over the cabinet's own panel
// and still lie well under the blocker.
constexpr int kCabinetDepth = 300;
constexpr int kBlockerDepth = 550;  // over the cabinet and the top bar, under the popups
constexpr float kTweenSeconds = 0.25f;
// Just below the screen (the panel's dimmer is the screen's height), so the first frame of the
// slide in already shows it: a tap on the wardrobe button shows its answer at once.
constexpr Vec2 kAway{0, -kReferenceHeight};
// Both kinds of list are fitted to this width: three item columns of 220 take 660, and a boy's row
// takes the full 680.
constexpr Vec2 kListSize{680, 740};
// With the clip centred on its node, a list 740 high at -232 runs from 138 down to -602: below the
// tip line at 172 and above the card's lower edge at -620.
constexpr float kListY = -232;
constexpr Vec2 kCell{200, 240};
constexpr uint32_t kSetName = 0xc2185b, kGold = 0xffb300;
// The heroine's figure beside a look list, drawn in her saved look whenever it comes up.
class LookPreview : public ComponentT<LookPreview> {
public:
    // Preview fills this only after AddComponent has returned, so OnEnable has to cope with an
    // empty one.
    Ref<GirlObjectUnit> girl;

protected:
    void OnEnable() override {
        if (GirlObjectUnit* g = girl.get()) {
            g->SetEmotion(0);
            g->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                 CommonDefine::eOldType::Default);
        }
    }
};

// A heroine figure under the parent, a quarter of her size.
void Preview(GameObject* parent) {
    // Without a figure the parent stays as it is and gets no LookPreview.
    GameObject* girl = MakeFigure(CommonDefine::eCharacterType::girl, parent);
    if (!girl) return;
    girl->localScale = {0.25f, 0.25f};
    girl->SetActive(true);
    // The component sits on the parent, so opening the cabinet, which switches the parent's branch
    // on, is what redraws her.
    parent->AddComponent<LookPreview>()->girl = girl->GetComponent<GirlObjectUnit>();
}

// The position stands for the state, in the order for sale, worn, owned; by picture number that is
// 1, 3, 2, so sorting the entries by number would swap the worn and owned frames.
constexpr std::array<eFrame, 3> kFrames{eFrame::greenFrame, eFrame::pinkFrame, eFrame::blueFrame};

// The sprite goes on the given object itself. A caller that wants it placed apart from the object
// passes a new node, as the icons do.
Sprite* CabinetPicture(GameObject* o, const std::string& name, Vec2 size) {
    auto* s = o->AddComponent<Sprite>(wardrobe::kAtlas, name);
    s->SetSize(size.x, size.y);
    return s;
}

// A maxWidth of 0 means no limit is set, not a label of no width.
Label* Words(GameObject* parent, const char* name, Vec2 at, int size, uint32_t ink, float maxWidth = 0) {
    Label* l = Text(Node(parent, name, at), "", size, ink);
    if (maxWidth > 0) l->SetMaxWidth(maxWidth);
    return l;
}

// The worn mark over a cell: a pink veil with a tick.
GameObject* WornMark(GameObject* cell, Vec2 size) {
    // Built switched off; the cell keeps the returned node and decides when it shows.
    GameObject* mark = Node(cell, "Worn", {}, false);
    Box(mark, "white", size, kPink, 0.22f);
    // For a 200 by 240 cell the tick lands at (76, 96); its disc is 36 wide, so it ends 6 short of
    // the right and top edges.
    GameObject* tick = Node(mark, "Tick", {size.x / 2 - 24, size.y / 2 - 24});
    Box(tick, "circle", {36, 36}, kPink);
    Text(Node(tick, "Label"), "✓", 22, kWhite);
    return mark;
}

// The price before the discount, struck through, at the card's top right: the cell and its buy
// box draw it alike.
Label* OldPrice(GameObject* card) { return StruckPrice(card, "OriginPrice", {55, 96}, 18); }

// Returned so that a cell can keep hold of the coin and switch it; the buy box ignores the result
// because its coin stays as built.
GameObject* GoldIcon(GameObject* parent, Vec2 at) {
    GameObject* coin = Node(parent, "Gold", at);
    Box(coin, "circle", {30, 30}, kGold);
    Text(Node(coin, "Label"), "G", 18, kWhite);
    return coin;
}

// The object is both the tap area and the receiver, so the method has to belong to a component on
// that same object. The art:: prefix is needed: without it the lookup stops at this three-argument
// function and the call does not compile.
void Tappable(GameObject* o, Vec2 size, const char* method) { art::Tappable(o, size, o, method); }

// A clipped vertical list; its content is handed out.
ScrollView* ScrollList(GameObject* parent, GameObject*& content) {
    GameObject* o = Node(parent, "Scroll", {0, kListY});
    auto* panel = o->AddComponent<Panel>();
    panel->depth = kCabinetDepth + 1;
    panel->SetClipRange(0, 0, kListSize.x, kListSize.y);
    // The collider is as large as the clip, so the gaps between cells can be touched as well.
    o->AddComponent<Collider>()->size = kListSize;
    auto* view = o->AddComponent<ScrollView>();
    // Callers put their Grid on this node and give it to the cabinet as unitListRoot, so that the
    // cells become children of what the view scrolls.
    content = Node(o, "Content", {0, 0});
    view->content = content;
    return view;
}

// ---- the heroine's normal items

GameObject* MyLookCell(GameObject* templates, BuyItemConfirmPop* confirm, ChangeLookPop* changed) {
    // A switched-off template: the cabinet receives it as myLookUnit and this object itself is not
    // meant to be seen in the list.
    GameObject* o = Node(templates, "MyLookUnit", {}, false);
    auto* cell = o->AddComponent<CabinetMyLookUnit>();
    cell->frameSprite = CabinetPicture(o, CabinetMyLookUnit::DONTHAVE_UNIT_SPRITE, kCell);
    cell->iconSprite = CabinetPicture(Node(o, "Icon", {0, 28}), "", {100, 100});
    cell->itemNameLabel = Words(o, "Name", {0, -42}, 20, kInk, 190);
    cell->colorArr = {Color::FromRgb24(kSetName), Color::FromRgb24(kInk)};
    GameObject* attraction = Node(o, "Attraction", {-70, 96});
    Box(attraction, "circle", {40, 40}, kPink);
    cell->attractionLabel = Text(Node(attraction, "Label"), "", 18, kWhite);
    cell->originPriceLabel = OldPrice(o);
    GameObject* tag = Node(o, "Tag", {0, -90});
    cell->frameTagSprite = CabinetPicture(tag, CabinetMyLookUnit::DONTHAVE_UNIT_TAG_SPRITE, {180, 44});
    // The coin at -62 and the price at 12 share the tag, which is why the price is shifted right
    // of the middle.
    cell->moneyUIObj = GoldIcon(tag, {-62, 0});
    cell->sellPriceLabel = Words(tag, "Price", {12, 0}, 20, kWhite, 150);
    // Lies in the gap under the cell, not on it: the cell ends at -120, the line covers -122 to
    // -126, and the grid's step of 256 leaves 16 between rows.
    GameObject* line = Node(o, "DevideLine", {0, -124});
    Box(line, "white", {200, 4}, kSetName);
    cell->devideLine = line;
    cell->wearStateFrameObj = WornMark(o, kCell);
    cell->buyItemConfirmPop = confirm;
    cell->changeLookPopObj = changed;
    cell->couponLookType = {eGirlNormalLookType::Fairy};
    cell->packLookType = {eGirlNormalLookType::Premium};
    Tappable(o, kCell, "OnSelectItem");
    return o;
}

void MyLookList(GameObject* list, GameObject* templates, BuyItemConfirmPop* confirm, ChangeLookPop* changed) {
    auto* cabinet = list->AddComponent<MyLookCabinet>();
    GameObject* content = nullptr;
    cabinet->scrollView = ScrollList(list, content);
    cabinet->unitListRoot = content;
    auto* grid = content->AddComponent<Grid>();
    // Steps of 220 by 256 put gaps of 20 and 16 between cells of 200 by 240. A fourth column would
    // need 880 and be cut by the 680 clip.
    grid->cellWidth = 220;
    grid->cellHeight = 256;
    grid->maxPerLine = 3;
    cabinet->listGrid = grid;
    cabinet->myLookUnit = MyLookCell(templates, confirm, changed);
    cabinet->notShowLookType = {eGirlNormalLookType::Basic};
}

// ---- the boys' looks

struct ShopCells {
    // The popups belong to the templates node; this struct only carries pointers to them, so the
    // lists are wired to one shared set.
    BuyItemConfirmPop* confirm;
    ChangeLookPop* changed;
    DateOpenAlertPop* dateOpen;
};

// A look cell of the class the cabinet sells with.
// A look cell's face: frame, icon, name, tag with its state, worn mark; returns the tag.
template <class Cell>
GameObject* CellFace(GameObject* o, Cell* cell, ChangeLookPop* changed, const char* method) {
    cell->frameSprite = CabinetPicture(o, "shop_box2_1", kCell);
    cell->iconSprite = CabinetPicture(Node(o, "Icon", {0, 32}), "", {100, 100});
    cell->lookNameLabel = Words(o, "Name", {0, -40}, 18, kInk, 186);
    GameObject* tag = Node(o, "Tag", {0, -90});
    cell->frameTagSprite = CabinetPicture(tag, "shop_pricetag2_1", {180, 44});
    // Off centre by 12 to leave room for the coin that LookCell adds; GirlSpecialGroup has no coin
    // and centres the label again.
    cell->stateLabel = Words(tag, "State", {12, 0}, 20, kWhite, 150);
    cell->selectObj = WornMark(o, kCell);
    cell->frameSpriteTypeArr = kFrames;
    cell->changeLookPop = changed;
    // The name differs by cell class: LookCell passes OnSelectLookItem, GirlSpecialGroup passes
    // OnSelectItem.
    Tappable(o, kCell, method);
    return tag;
}

// Adds the coin and the buy box to the common face. How the cell is sold is left open here: each
// caller sets curBuyType on the returned cell before the template goes into a group.
template <class Cell>
Cell* LookCell(GameObject* templates, const char* name, const ShopCells& pops) {
    GameObject* o = Node(templates, name, {}, false);
    auto* cell = o->AddComponent<Cell>();
    // CellFace runs first and returns the tag, which becomes the coin's parent, so the coin is
    // drawn at the left of the state text.
    cell->goldIcon = GoldIcon(CellFace(o, cell, pops.changed, "OnSelectLookItem"), {-62, 0});
    cell->buyItemConfirmPop = pops.confirm;
    return cell;
}

// One row of a boys' list: the boy's picture at the left, his cells beside it. The kind given here
// has to match the cell class, since the group carries both.
GameObject* LookGroup(GameObject* templates, const char* name, GameObject* cell, eBoyLookType kind) {
    GameObject* o = Node(templates, name, {}, false);
    auto* group = o->AddComponent<ShopLookGroupUnit>();
    group->shopLookUnit = cell;
    group->curBoyLookType = kind;
    group->showCharacterNameHeader = "cabinet_{0}";
    group->showCharacterSprite = CabinetPicture(Node(o, "Boy", {-270, 0}), "", {110, 200});
    GameObject* root = Node(o, "Cells", {40, 0});
    auto* grid = root->AddComponent<Grid>();
    // 215 by 250 leaves 15 and 10 between cells of 200 by 240.
    grid->cellWidth = 215;
    grid->cellHeight = 250;
    group->unitRoot = root;
    group->lookUnitGrid = grid;
    return o;
}

// Builds the same list for each boys' cabinet class. The class is a template argument so that the
// caller gets the exact type back; SpecialList needs it to add the heroine's group, the other two
// ignore the result.
template <class Cabinet>
Cabinet* BoyLookList(GameObject* list, GameObject* group) {
    auto* cabinet = list->AddComponent<Cabinet>();
    GameObject* content = nullptr;
    cabinet->scrollView = ScrollList(list, content);
    cabinet->unitListRoot = content;
    auto* grid = content->AddComponent<Grid>();
    // One group per line: a row is as wide as the list, and its 262 height leaves 12 beyond the
    // 250 of the cells' own grid.
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellWidth = 680;
    grid->cellHeight = 262;
    cabinet->listGrid = grid;
    cabinet->lookGroupUnit = group;
    return cabinet;
}

void CoupleList(GameObject* list, GameObject* templates, const ShopCells& pops) {
    auto* cell = LookCell<CoupleLookShopUnit>(templates, "CoupleLookUnit", pops);
    cell->curBuyType = ShopLookUnit::eItemBuyType::gold;
    // Of the three boys' cells only this one is given the date popup; the other lists leave
    // pops.dateOpen unused.
    cell->dateOpenAlertPop = pops.dateOpen;
    BoyLookList<CoupleLookCabinet>(list, LookGroup(templates, "CoupleGroup", cell->gameObject(), eBoyLookType::CoupleLook));
}

void SpinOffList(GameObject* list, GameObject* templates, const ShopCells& pops) {
    auto* cell = LookCell<SpinOffShopUnit>(templates, "SpinOffLookUnit", pops);
    cell->curBuyType = ShopLookUnit::eItemBuyType::gold;
    cell->menuallyItemIndexArr = {0};
    cell->canWearAccType = {eBoyLookType::DefaultLook, eBoyLookType::SpinOffLook};
    BoyLookList<SpinOffLookCabinet>(list, LookGroup(templates, "SpinOffGroup", cell->gameObject(), eBoyLookType::SpinOffLook));
}

GameObject* GirlSpecialGroup(GameObject* templates, ChangeLookPop* changed) {
    GameObject* cellObj = Node(templates, "GirlSpecialLookUnit", {}, false);
    auto* cell = cellObj->AddComponent<GirlSpecialLookShopUnit>();
    // The face is built directly, not through LookCell, so this cell gets neither a coin nor a buy
    // box, in keeping with looks that are not sold.
    CellFace(cellObj, cell, changed, "OnSelectItem");
    // Has to follow CellFace, which creates the label.
    cell->stateLabel->gameObject()->localPosition = {0, 0};  // no gold icon beside it

    GameObject* o = Node(templates, "GirlSpecialGroup", {}, false);
    auto* group = o->AddComponent<GirlSpecialLookGroupUnit>();
    group->girlSpecialLookShopUnit = cellObj;
    // Stands at the spot where LookGroup puts the boy's picture, so her row lines up with the
    // boys' rows.
    Text(Node(o, "Her", {-270, 0}), "♥", 60, kPink);
    GameObject* root = Node(o, "Cells", {40, 0});
    auto* grid = root->AddComponent<Grid>();
    grid->cellWidth = 215;
    grid->cellHeight = 250;
    group->unitRoot = root;
    group->unitGrid = grid;
    return o;
}

void SpecialList(GameObject* list, GameObject* templates, const ShopCells& pops) {
    auto* cell = LookCell<SpecialLookShopUnit>(templates, "SpecialLookUnit", pops);
    cell->curBuyType = ShopLookUnit::eItemBuyType::gotya;
    cell->menuallyItemIndexArr = {0, 1};
    auto* cabinet = BoyLookList<SpecialLookCabinet>(
        list, LookGroup(templates, "SpecialGroup", cell->gameObject(), eBoyLookType::SpecialLook));
    // Her special looks have no tab of their own; they are a further group in the boys' special
    // list, with a template of their own class.
    cabinet->girlSpecialLookGroupUnit = GirlSpecialGroup(templates, pops.changed);
}

// ---- tabs

struct TabInfo {
    eTapType tab;
    const char* name;
    const char* caption;
};
// The order gives the tabs from left to right and is the same as that of listNames in
// BuildClothCabinet. A new tab needs an entry in both, and a list built for it.
constexpr TabInfo kTabs[] = {
    {eTapType::myLook, "MyLookTab", "CLOTH_TAB_MY_LOOK"},
    {eTapType::coupleLook, "CoupleLookTab", "CLOTH_TAB_COUPLE_LOOK"},
    {eTapType::hisLook, "HisLookTab", "CLOTH_TAB_HIS_LOOK"},
    {eTapType::specialLook, "SpecialLookTab", "CLOTH_TAB_SPECIAL_LOOK"},
};

void Tabs(GameObject* cabinetObj, ClothRoomTapController* bar) {
    GameObject* row = Node(cabinetObj, "Tabs", {0, 225});
    // Four tabs of 150 at steps of 160 stand at -240, -80, 80 and 240, so the row is centred and
    // reaches 315 to each side. A fifth at 400 would leave the 700 wide card.
    float x = -240;
    for (const TabInfo& t : kTabs) {
        GameObject* o = Node(row, t.name, {x, 0});
        auto* unit = o->AddComponent<ClothRoomTapUnit>();
        unit->tapType = static_cast<int>(t.tab);
        unit->tapBGSprite = CabinetPicture(o, ShopTapUnit::DEACTIVE_TAP_BG, {150, 70});
        unit->tapTitle = Caption(Text(Node(o, "Title"), "", 22, kInk), t.caption);
        unit->tapTitle->SetMaxWidth(140);
        unit->tapTitleColor = {Color::FromRgb24(kWhite), Color::FromRgb24(kSetName)};
        o->AddComponent<Collider>()->size = {150, 70};
        // The bar gets the taps of the whole row through one method and tells the tabs apart by
        // this number, which has to equal the tapType set above.
        o->AddComponent<Button>()->BindMethod(bar->gameObject(), "OnTapBtn", static_cast<int>(t.tab));
        bar->tapUnitArr.emplace_back(unit);
        x += 160;
    }
    bar->tipLabel = Words(cabinetObj, "Tip", {0, 172}, 22, kGrey, 640);
}
}  // namespace

// Needs cabinetObj to be set already, because both tweens are put on that panel. It fills
// selectTweener and btnDefenceCollider, without which SlidingCabinet neither moves nor blocks.
void BuildCabinetSlide(SlidingCabinet* cabinet, Vec2 away, float seconds, int blockerDepth) {
    GameObject* o = cabinet->gameObject();
    GameObject* panel = cabinet->cabinetObj.get();
    auto* disappear = AddTween<TweenPosition>(panel, seconds);
    disappear->from = {0, 0};
    disappear->to = away;
    // Sent to the cabinet object, not to the moving panel, under a name that SlidingCabinet's
    // constructor registers. A misspelt name would leave the panel away and the blocker on.
    disappear->onFinishedNotices.push_back({o, "OnDisappearTweenEnd"});
    auto* appear = AddTween<TweenPosition>(panel, seconds);
    appear->from = away;
    appear->to = {0, 0};
    appear->onFinishedNotices.push_back({o, "OnEndTween"});
    // The order is that of eTween: Disappear 0, Appear 1. PlayTweener picks by this index.
    cabinet->selectTweener = {disappear, appear};

    // A child of the cabinet object and not of the panel, so it stays in place while the panel
    // slides and still blocks when the panel is off the screen.
    GameObject* blocker = Node(o, "BtnDefenceCollider", {}, false);
    blocker->AddComponent<Panel>()->depth = blockerDepth;
    blocker->AddComponent<Collider>()->size = {720, 1280};
    cabinet->btnDefenceCollider = blocker;
}

// Both screen builders call this before they make their first cabinet sprite, so either can be
// built without the other.
void RegisterCabinetPictures() { RegisterPictureFolder(wardrobe::kAtlas, "Texture/Cabinet"); }

// ======== popups

BuyItemConfirmPop* BuildBuyItemConfirmPop(GameObject* parent) {
    // PopupShellOn sets this pointer while it builds the shell; the lines after it rely on that.
    BuyItemConfirmPop* pop = nullptr;
    GameObject* window = PopupShellOn(Node(parent, "BuyItemConfirmPop", {}, false), pop, "card", 620);
    Caption(Text(Node(window, "Title", {0, 255}), "", 32, kInk), "BUY_ITEM_CONFIRM_TITLE");
    // Repeats the layout of MyLookCell, with the icon at 28, the name at -42 and the tag at -90,
    // so the box shows the item as its cell does. Move a part in one and the other needs the same
    // change.
    GameObject* frame = Node(window, "Frame", {0, 60});
    pop->frameSprite = CabinetPicture(frame, "shop_box2_1", kCell);
    pop->iconSprite = CabinetPicture(Node(frame, "Icon", {0, 28}), "", {100, 100});
    pop->itemNameLabel = Words(frame, "Name", {0, -42}, 20, kInk, 190);
    GameObject* tag = Node(frame, "Tag", {0, -90});
    pop->frameTagSprite = CabinetPicture(tag, "shop_pricetag1_1", {180, 44});
    GoldIcon(tag, {-62, 0});
    pop->sellPriceLabel = Words(tag, "Price", {12, 0}, 20, kWhite, 150);
    pop->originPriceLabel = OldPrice(frame);
    Caption(Text(Node(window, "Question", {0, -150}), "", 24, kInk), "BUY_ITEM_CONFIRM_DESC")->SetMaxWidth(520);
    // The popup's own object has no variable here, so the buttons reach it as the window's parent;
    // the other two builders keep it as o.
    Caption(Btn(window, "OkBtn", {-130, -240}, {220, 80}, kPink, window->parent(), "OnOk", ""), "COMMON_OK");
    Caption(Btn(window, "CancelBtn", {130, -240}, {220, 80}, kGrey, window->parent(), "OnCancel", ""), "COMMON_CANCEL");
    return pop;
}

ChangeLookPop* BuildChangeLookPop(GameObject* parent) {
    ChangeLookPop* pop = nullptr;
    GameObject* o = Node(parent, "ChangeLookPop", {}, false);
    GameObject* window = PopupShellOn(o, pop, "card", 960);
    // The shared picture is the title, the figures and the look's name: the buttons stay out.
    pop->shareScreenShot = Node(window, "ShareBox", {0, 78})->AddComponent<screenShot>();
    // 804 high around 78 covers 480 down to -324: from the window's top edge past the attraction
    // line at -295, ending above the buttons, whose top edge is at -338. Moving either the box or
    // the buttons can bring them into the picture.
    pop->shareScreenShot->boxSize = {600, 804};
    Caption(Text(Node(window, "Title", {0, 430}), "", 32, kInk), "CHANGE_LOOK_TITLE");
    GameObject* figures = Node(window, "Figures", {0, 90});
    auto* grid = figures->AddComponent<Grid>();
    grid->cellWidth = 260;
    grid->cellHeight = 600;
    pop->characterGrid = grid;
    const char* names[] = {"GirlGrid", "BoyGrid"};
    // Index 0 is the girl and 1 the boy, in names and gridObj alike. Each cell starts switched
    // off, and its half-size Root is where a figure goes, so the scale does not touch the cell
    // that the grid places.
    for (size_t i = 0; i < 2; ++i) {
        GameObject* cell = Node(figures, names[i], {}, false);
        GameObject* root = Node(cell, "Root");
        root->localScale = {0.5f, 0.5f};
        (i == 0 ? pop->girlRoot : pop->boyRoot) = root;
        pop->gridObj[i] = cell;
    }
    pop->itemName = Words(window, "ItemName", {0, -250}, 30, kInk, 540);
    pop->attractionLabel = Words(window, "Attraction", {0, -295}, 24, kPink, 540);
    GameObject* buttons = Node(window, "Buttons", {0, -380});
    auto* btnGrid = buttons->AddComponent<Grid>();
    btnGrid->cellWidth = 260;
    btnGrid->cellHeight = 90;
    pop->btnGrid = btnGrid;
    // Btn returns the label, not the button, so the button object is reached through the label's
    // parent below.
    Label* share = Btn(buttons, "TwitterBtn", {}, {240, 84}, 0x1da1f2, o, "OnShareTwitter", "", 24);
    Caption(share, "SHARE_TWITTER_BTN");
    // Raised by 12 to make room for the second line, the share value at -20, on the same 84 high
    // button.
    share->gameObject()->localPosition = {0, 12};
    GameObject* value = Node(share->gameObject()->parent(), "Value", {0, -20});
    pop->shareValueLabel = Text(value, "", 20, kWhite);
    pop->twitterBtn = share->gameObject()->parent();
    Caption(Btn(buttons, "CloseBtn", {}, {240, 84}, kPink, o, "OnClosePopup", ""), "COMMON_OK");
    return pop;
}

DateOpenAlertPop* BuildDateOpenAlertPop(GameObject* parent) {
    DateOpenAlertPop* pop = nullptr;
    GameObject* o = Node(parent, "DateOpenAlertPop", {}, false);
    // The popup component ends up on o, which is therefore the receiver of both buttons below.
    GameObject* window = PopupShellOn(o, pop, "card", 640);
    pop->boySprite = CabinetPicture(Node(window, "Boy", {0, 110}), "", {240, 240});
    pop->alertLabel = Words(window, "Alert", {0, -90}, 26, kInk, 520);
    Caption(Btn(window, "GoDateBtn", {-130, -240}, {220, 80}, kPink, o, "OnGoDatePage", ""), "DATE_OPEN_GO");
    Caption(Btn(window, "CloseBtn", {130, -240}, {220, 80}, kGrey, o, "OnClosePopup", ""), "COMMON_CANCEL");
    return pop;
}

// ======== the cabinet

ClothCabinetManager* BuildClothCabinet(GameObject* parent) {
    // Pictures are registered before the first sprite is made. After that the order is fixed by
    // what each step needs: the panel before its slide, the popups before the cells that point to
    // them, and the tab bar before the tabs and lists that fill it.
    RegisterArt();
    RegisterCabinetPictures();
    GameObject* o = Node(parent, "ClothCabinet");
    auto* cabinet = o->AddComponent<ClothCabinetManager>();
    cabinet->isDontUseAutoAddLayer = true;  // joins the layer list when it opens
    o->AddComponent<Panel>()->depth = kCabinetDepth;

    // The part that slides and hides. It is kept apart from o so that the cabinet component stays
    // active while the panel is closed and can still receive OpenList.
    GameObject* content = Node(o, "Cabinet", {}, false);
    cabinet->cabinetObj = content;
    Dim(content, 0.35f);
    Box(Node(content, "Card", {0, -40}), "card", {700, 1160}, kWhite);
    Btn(content, "ExitBtn", {290, 310}, {72, 72}, kGrey, o, "OnExitBtn", "×", 40);
    // Her look as it changes: the heroine figure draws the worn look and keeps its kind.
    GameObject* preview = Node(content, "Preview", {-170, 390});
    Box(Node(preview, "Bg"), "box", {300, 300}, 0xfce4ec);
    Preview(Node(preview, "Girl"));
    Caption(Text(Node(content, "Title", {160, 420}), "", 34, kSetName), "CLOTH_CABINET_TITLE");

    // Has to come after cabinetObj is set above.
    BuildCabinetSlide(cabinet, kAway, kTweenSeconds, kBlockerDepth);

    // Under o and not under the panel, so the templates take no part in the slide; switched off as
    // a whole.
    GameObject* templates = Node(o, "Templates", {}, false);
    ShopCells pops{BuildBuyItemConfirmPop(templates), BuildChangeLookPop(templates), BuildDateOpenAlertPop(templates)};

    GameObject* barObj = Node(content, "TabBar");
    auto* bar = barObj->AddComponent<ClothRoomTapController>();
    bar->defaultTapType = eTapType::myLook;
    Tabs(content, bar);
    GameObject* lists = Node(content, "Lists");
    const char* listNames[] = {"MyLookList", "CoupleLookList", "HisLookList", "SpecialLookList"};
    // The lists start hidden, and the bar holds them by position: 0 her items, 1 couple, 2 his, 3
    // special. The four calls below rely on that order.
    for (const char* name : listNames) bar->cabinetObjArr.emplace_back(Node(lists, name, {}, false));
    MyLookList(bar->cabinetObjArr[0].get(), templates, pops.confirm, pops.changed);
    CoupleList(bar->cabinetObjArr[1].get(), templates, pops);
    SpinOffList(bar->cabinetObjArr[2].get(), templates, pops);
    SpecialList(bar->cabinetObjArr[3].get(), templates, pops);
    return cabinet;
}

// ======== the date screen's couple looks

DateCoupleLookController* BuildDateCoupleLookList(GameObject* parent, Vec2 at) {
    // Registers the art and builds its own two popups, so the date screen can use this list
    // without a ClothCabinet.
    RegisterArt();
    RegisterCabinetPictures();
    GameObject* templates = Node(parent, "CoupleLookTemplates", {}, false);
    BuyItemConfirmPop* confirm = BuildBuyItemConfirmPop(templates);
    ChangeLookPop* changed = BuildChangeLookPop(templates);

    GameObject* cellObj = Node(templates, "DateCoupleLookUnit", {}, false);
    auto* cell = cellObj->AddComponent<DateCoupleLookUnit>();
    cell->haveStateFrameSprite = CabinetPicture(cellObj, "shop_box2_1", kCell);
    cell->iconSprite = CabinetPicture(Node(cellObj, "Icon", {0, 32}), "", {100, 100});
    cell->itemNameLabel = Words(cellObj, "Name", {0, -40}, 18, kInk, 186);
    GameObject* tag = Node(cellObj, "Tag", {0, -90});
    cell->haveStateTagSprite = CabinetPicture(tag, "shop_pricetag2_1", {180, 44});
    cell->haveStateLabel = Words(tag, "State", {0, 0}, 20, kWhite, 170);
    cell->selectUIGroup = WornMark(cellObj, kCell);
    // Hangs below the cell, whose lower edge is at -120. With rows 300 apart the next cell begins
    // at -180, so the text at -160 has a band 60 high to itself.
    GameObject* dontHave = Node(cellObj, "DontHave", {0, -160});
    cell->dontHaveUIGroup = dontHave;
    cell->dontHaveDescLabel = Words(dontHave, "Desc", {}, 18, kGrey, 200);
    cell->frameSpriteName = {"shop_box2_1", "shop_box2_2", "shop_box2_3"};
    cell->priceTagSpriteName = {"shop_pricetag2_1", "shop_pricetag2_2", "shop_pricetag2_3"};
    cell->buyItemConfirmPop = confirm;
    cell->changeLookPop = changed;
    Tappable(cellObj, kCell, "OnSelectUnit");

    // Kept switched off while it is wired; see the SetActive at the end.
    GameObject* listObj = Node(parent, "CoupleLookList", at, false);
    auto* list = listObj->AddComponent<DateCoupleLookController>();
    list->coupleLookUnit = cellObj;
    GameObject* root = Node(listObj, "Cells");
    auto* grid = root->AddComponent<Grid>();
    grid->cellWidth = 240;
    grid->cellHeight = 300;
    list->coupleLookUnitRoot = root;
    list->coupleLookGrid = grid;
    // Only now are the template, the root and the grid in place, so the controller finds them when
    // it is enabled.
    listObj->SetActive(true);
    return list;
}

}  // namespace hl
