// HisRoomScene: his room's objects and field values: the background, the name band, the boy's
// figure with his speech bubble, the tip toast, the item cells, the two story buttons, the
// change-room button, and the popups (the room choice, the purchase confirmation and the
// look-changed popup).
#include "game/hub/HisRoomScene.h"

#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "game/framework/effects/RTypeWriterEffect.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/hub/ChoiceHisRoomPop.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/SpinOffItems.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeScene.h"
#include "game/looks/WardrobeSupport.h"

namespace hl {

using namespace art;

namespace {
using eBoyLookType = CommonDefine::eBoyLookType;

// content/Texture/HisRoom: the room cards' boys and the story buttons.
constexpr const char* kAtlasName = "HisRoom";
constexpr uint32_t kGold = 0xffb300;
constexpr uint32_t kBlue = 0x5c6bc0;
// Figures stand 1100 high in their frame; the room shows them at a little over half that.
constexpr float kHisRoomFigureScale = 0.62f;
// The cell's frame, its rings, its tap area and the grid step are all derived from this size, but
// the icon, name and price inside are placed by fixed numbers and must be moved by hand if it
// changes.
constexpr Vec2 kItemCell{190, 236};
constexpr Vec2 kRoomCard{176, 250};
constexpr float kTypeSeconds = 0.05f;

// Scene data of the cells: the accessory is item 0, worn over the default and spin-off looks.
const std::vector<int> kAccIndexes{0};
// The two lists are copied onto the item template in BuildItemTemplate.
const std::vector<eBoyLookType> kCanWearAccType{eBoyLookType::DefaultLook, eBoyLookType::SpinOffLook};

// An empty name makes a sprite of the right size with no picture yet; the room background, item
// icon and card boy start this way.
Sprite* RoomPicture(GameObject* o, const char* atlas, const char* name, Vec2 size) {
    auto* s = o->AddComponent<Sprite>(atlas, name);
    s->SetSize(size.x, size.y);
    return s;
}

// The label starts empty. Fixed captions are added by wrapping the result in Caption; the others
// are kept in fields for the text to be set later.
Label* Words(GameObject* parent, const char* name, Vec2 at, int size, uint32_t rgb, float maxWidth) {
    Label* l = Text(Node(parent, name, at), "", size, rgb);
    l->SetMaxWidth(maxWidth);
    return l;
}

// The manager sits on the outer node and the visible bubble is its child. Closing the bubble
// switches off the child alone, so the manager stays live and can show the bubble again.
HisRoomBoyMentManager* BuildBubble(GameObject* marker) {
    GameObject* o = Node(marker, "MentBubble", {-110, 215});
    auto* ments = o->AddComponent<HisRoomBoyMentManager>();
    GameObject* bubble = Node(o, "Bubble");
    ments->activeRoot = bubble;
    // The rim is 8 larger than the background both ways, which leaves a blue edge of 4 on each
    // side.
    Box(Node(bubble, "Rim"), "box", {368, 138}, kBlue);
    Box(Node(bubble, "Bg"), "box", {360, 130}, kWhite);
    ments->mentLabel = Words(bubble, "Ment", {-8, 0}, 23, kInk, 300);
    // The target is the outer node, since that is where the manager registered OnCloseBubble.
    Btn(bubble, "CloseBtn", {166, 50}, {44, 44}, kGrey, o, "OnCloseBubble", "×", 24);
    auto* writer = o->AddComponent<RTypeWriterEffect>();
    writer->writeEffectSpeed = kTypeSeconds;
    writer->skipEffectSpeed = kTypeSeconds;
    ments->m_TypeWriterEffect = writer;
    return ments;
}

// As with the speech bubble, the component is on the outer node and the toast is a child. Closing
// and showing the toast thus doesn't enable the component again, which would ask for another tip.
HisRoomTip* BuildTip(GameObject* marker) {
    GameObject* o = Node(marker, "Tip", {0, 360});
    auto* tip = o->AddComponent<HisRoomTip>();
    GameObject* root = Node(o, "Toast");
    tip->activeRoot = root;
    // Starts at the smallest height; DoShowTipToast sets the real one for each text. It works out
    // the offset from y = 0, so pill and label must both be placed at that height here.
    tip->tipPill = Box(Node(root, "Bg"), "button", {620, HisRoomTip::kPillMinHeight}, kWhite, 0.92f);
    // Clear of the pill's round ends and its close button; a wrapped sentence keeps even lines.
    tip->tipMentLabel = Words(root, "Ment", {-20, 0}, 22, kInk, 500);
    tip->tipMentLabel->SetBalanced(true);
    Btn(root, "CloseBtn", {280, 0}, {44, 44}, kGrey, o, "OnCloseToast", "×", 24);
    // DoShowTipToast restarts this tween, so each toast grows in from 0.8 to full size.
    auto* enter = AddTween<TweenScale>(root, 0.25f);
    enter->from = {0.8f, 0.8f};
    enter->to = {1, 1};
    tip->showTweener = enter;
    return tip;
}

// The node is made inactive because it is a pattern, handed to the scene manager as itemUnit. The
// two popups are passed in so that the cell refers to the scene's own pair.
SpinOffItemUnit* BuildItemTemplate(GameObject* parent, BuyItemConfirmPop* confirm, ChangeLookPop* changed) {
    GameObject* o = Node(parent, "ItemTemplate", {}, false);
    auto* cell = o->AddComponent<SpinOffItemUnit>();
    cell->spinoffAccIndexArr = kAccIndexes;
    cell->canWearAccType = kCanWearAccType;
    Box(Node(o, "Frame"), "card", kItemCell, kWhite, 0.95f);
    GameObject* worn = Node(o, "Worn");
    // The worn ring is 198 wide and the inner card 180, so 9 of pink shows on each side. With the
    // ring off, the 190 frame leaves 5 of white.
    Box(worn, "card", {kItemCell.x + 8, kItemCell.y + 8}, kPink, 0.9f);
    cell->wearGroupObj = worn;
    Box(Node(o, "Inner"), "card", {kItemCell.x - 10, kItemCell.y - 10}, kWhite);
    cell->itemIconSprite = RoomPicture(Node(o, "Icon", {0, 40}), wardrobe::kAtlas, "", {100, 100});
    // Between the icon and the price: two lines at most, a longer name is set smaller.
    cell->itemNameLabel = Words(o, "Name", {0, -36}, 18, kInk, 170);
    cell->itemNameLabel->SetMaxHeight(46);
    GameObject* have = Node(o, "Have", {0, -86});
    Box(have, "button_small", {150, 44}, 0x26a69a);
    cell->itemWearStateLabel = Words(have, "State", {}, 20, kWhite, 140);
    GameObject* sell = Node(o, "Sell", {0, -86});
    Box(sell, "button_small", {150, 44}, kGold);
    Box(Node(sell, "Coin", {-50, 0}), "circle", {28, 28}, 0xffe082);
    cell->itemPriceLabel = Words(sell, "Price", {12, 0}, 20, kWhite, 100);
    // Both groups stand at the same spot, so they are meant to be shown one at a time. The owned
    // state comes first and the price second; keep that order, as the array carries no other mark
    // of which is which.
    cell->haveStateGroup = {have, sell};
    cell->buyItemConfirmPop = confirm;
    cell->changeLookPop = changed;
    Tappable(o, kItemCell, o, "OnSelectItem");
    return cell;
}

// The manager and both buttons get the same tip, so the tip toast has to be built before this is
// called.
SpinOffStoryManager* BuildStoryButtons(GameObject* marker, HisRoomTip* tip) {
    GameObject* o = Node(marker, "SpinOffStories", {0, -530});
    auto* stories = o->AddComponent<SpinOffStoryManager>();
    stories->tipMent = tip;
    // One caption for each story: raising STORY_COUNT needs a new entry here, or the loop reads
    // past the end.
    static constexpr const char* kCaptions[] = {"HIS_ROOM_STORY_BTN_1", "HIS_ROOM_STORY_BTN_2"};
    for (int i = 0; i < SpinOffStoryUnit::STORY_COUNT; ++i) {
        const std::string name = "StoryBtn_" + std::to_string(i);
        // Centres the pair: index 0 lands at -0.5 * 310 = -155 and index 1 at 155. The buttons are
        // 290 wide, so 20 is left between them.
        GameObject* b = Node(o, name.c_str(), {(static_cast<float>(i) - 0.5f) * 310, 0});
        auto* unit = b->AddComponent<SpinOffStoryUnit>();
        unit->m_StoryIndex = i;
        unit->tipMent = tip;
        // Each button starts with the closed face.
        Sprite* face = RoomPicture(b, kAtlasName, SpinOffStoryUnit::STORY_CLOSE_SPRITE, {290, 100});
        Caption(Words(b, "Label", {0, 4}, 24, kWhite, 250), kCaptions[i]);
        GameObject* mark = Node(b, "NeedItem", {0, 64});
        Sprite* markBox = Box(mark, "button_small", {200, 36}, 0x6d4c41, 0.92f);
        Caption(Words(mark, "Label", {}, 17, kWhite, 190), "HIS_ROOM_NEED_ITEM");
        // The button's face is first and the background of the "need item" mark second; the array
        // is told apart by position alone.
        unit->BtnSpriteArr = {face, markBox};
        Tappable(b, {290, 100}, b, "OnStoryBtn");
        stories->spinOffStoryUnit.emplace_back(unit);
    }
    return stories;
}

// The popup is made from a registered template, under the path WaitRoomSceneManager gives for it.
// If none is registered the result is null and the room is built without the choice popup.
RPopupController* PlaceChoicePop(GameObject* popups) {
    const std::string path = WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::HisRoomPop);
    TemplateRegistry& templates = Engine::Current().templates();
    GameObject* o = templates.Has(path) ? templates.Instantiate(path, popups) : nullptr;
    if (!o) return nullptr;
    // Placed switched off, so the room doesn't open with the choice on screen.
    o->SetActive(false);
    return o->GetComponent<RPopupController>();
}
}  // namespace

// The order matters: art and picture folders are registered before the sprites that name them, and
// the tip and item popups exist before the parts that keep pointers to them. The marker must
// already carry a HisRoomSceneManager, as its fields are filled through an unchecked reference.
void BuildHisRoomScene(Scene& scene) {
    RegisterArt();
    RegisterPictureFolder(kAtlasName, "Texture/HisRoom");
    RegisterCabinetPictures();
    GameObject* marker = scene.marker();
    auto& c = *marker->GetComponent<HisRoomSceneManager>();
    // The boy's own music plays; a scene music would replace it.
    c.sceneBGM.clear();

    c.roomBG = RoomPicture(Node(marker, "RoomBG"), "bg", "", {720, 1280});
    GameObject* band = Node(marker, "NameBand", {0, 450});
    Box(band, "button", {420, 70}, kWhite, 0.9f);
    c.roomNameLabel = Words(band, "Name", {}, 30, kPink, 400);

    GameObject* boy = Node(marker, "Boy", {-150, -150});
    // The scale is on the outer node and BoyRoot is its child, so a figure placed there shrinks
    // with it: 1100 * 0.62 = 682. The bubble hangs from the marker and keeps its full size.
    boy->localScale = {kHisRoomFigureScale, kHisRoomFigureScale};
    c.boyRoot = Node(boy, "BoyRoot");
    c.boyMentMng = BuildBubble(marker);
    HisRoomTip* tip = BuildTip(marker);

    // An inactive parent: the two popups built under it stay off the screen.
    GameObject* templates = Node(marker, "Templates", {}, false);
    BuyItemConfirmPop* confirm = BuildBuyItemConfirmPop(templates);
    ChangeLookPop* changed = BuildChangeLookPop(templates);
    GameObject* items = Node(marker, "Items", {245, 20});
    GameObject* cells = Node(items, "Cells");
    auto* grid = cells->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    // The step is the cell plus a gap: 200 across and 250 down, so stacked cells stand 14 apart.
    grid->cellWidth = kItemCell.x + 10;
    grid->cellHeight = kItemCell.y + 14;
    c.spinOffUnitRoot = cells;
    c.spinOffUnitGrid = grid;
    // The template goes beside the Cells node, not in it, so the grid doesn't count it as a cell.
    c.itemUnit = BuildItemTemplate(items, confirm, changed);

    c.storyMng = BuildStoryButtons(marker, tip);
    // The button is made with an empty text because Caption supplies the localized one. Its target
    // is the marker, which holds the scene manager.
    Caption(Btn(marker, "ChangeRoomBtn", {245, -290}, {230, 70}, kBlue, marker, "OnChangeOtherRoomBtn", "", 24),
            "HIS_ROOM_BTN_CHANGE");

    GameObject* popups = Node(marker, "Popups");
    if (RPopupController* choice = PlaceChoicePop(popups)) c.curScenePopArr.emplace_back(choice);
}

// The caller owns the whole popup through the returned pointer; the raw pointers stored in pop and
// unit refer to objects inside that same tree. PopupShellOn sets pop, so it must run before any
// field of pop is filled.
std::unique_ptr<GameObject> BuildChoiceHisRoomPop() {
    auto o = GameObject::Create("HisRoomPop");
    ChoiceHisRoomPop* pop = nullptr;
    GameObject* window = PopupShellOn(o.get(), pop, "card_titled", 880);
    // Registered here as well, so the popup's pictures don't depend on BuildHisRoomScene having
    // run first.
    RegisterPictureFolder(kAtlasName, "Texture/HisRoom");
    Caption(Words(window, "Title", {-20, 385}, 30, kInk, 440), "HIS_ROOM_CHOICE_TITLE");
    Btn(window, "CloseBtn", {245, 390}, {64, 64}, kGrey, o.get(), "OnClosePopup", "×", 34);

    GameObject* units = Node(window, "Units", {0, 50});
    auto* grid = units->AddComponent<Grid>();
    grid->cellWidth = kRoomCard.x + 10;
    grid->cellHeight = kRoomCard.y + 14;
    // Three cards to a row: 3 * 176 plus two gaps of 10 makes 548.
    grid->maxPerLine = 3;
    pop->unitRoot = units;
    pop->unitGrid = grid;

    // Inactive and outside Units, so the pattern card neither shows nor takes a place in the grid.
    GameObject* card = Node(window, "CardTemplate", {}, false);
    auto* unit = card->AddComponent<ChoiceHisRoomUnit>();
    GameObject* highlight = Node(card, "Select");
    // 10 larger than the card both ways, so a pink edge of 5 shows around the chosen one.
    Box(highlight, "card", {kRoomCard.x + 10, kRoomCard.y + 10}, kPink);
    unit->selectSprite = highlight;
    Box(Node(card, "Bg"), "card", kRoomCard, 0xfce4ec);
    unit->characterSprite = RoomPicture(Node(card, "Boy", {0, 25}), kAtlasName, "", {150, 150});
    unit->roomNameLabel = Words(card, "Name", {0, -90}, 20, kInk, 160);
    Tappable(card, kRoomCard, card, "OnSelectUnit");
    pop->roomUnit = unit;

    // The grey button is a picture without a tap area, standing exactly where the enter button
    // goes. It is the look for when no room can be entered yet.
    GameObject* select = Node(window, "SelectBtn", {0, -350});
    Box(select, "button", {300, 80}, kGrey);
    Caption(Text(Node(select, "Label"), "", 28, kWhite), "HIS_ROOM_BTN_SELECT");
    Label* enter = Btn(window, "EnterBtn", {0, -350}, {300, 80}, kPink, o.get(), "OnEnterHisRoom", "", 28);
    Caption(enter, "HIS_ROOM_BTN_ENTER");
    // Btn returns the label, so the button's own object is the label's parent; storing the label
    // would switch off the words and leave the button. Grey comes first, enter second.
    pop->selectBtnArr = {select, enter->gameObject()->parent()};
    return o;
}

}  // namespace hl
