// InviteBoyScreens: the scene data of the invited boy's display and its chat bubbles in the
// outside place, and the templates of the invite popup and the boy-ticket popup.
#include "game/hub/InviteBoyScreens.h"

#include <array>
#include <tuple>

#include "engine/anim/TweenScale.h"
#include "engine/ui/Collider.h"
#include "game/framework/effects/RTypeWriterEffect.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/MentBubble.h"

namespace hl {

using namespace art;

namespace {
using eCharacterType = CommonDefine::eCharacterType;

// Builds ready-wired object trees and hands them over; the behaviour sits in the components it
// attaches. Shared helpers make the bubble, the cell template, the per-state buttons and the
// description line, and the three public builders combine them. Both popups follow one order: the
// shell supplies the window and fills in the popup pointer, the cell template is stored in that
// popup, and the state buttons are then hung on the template. Buttons reach their handlers by
// method name given as text, so a renamed handler must be renamed here as well.
constexpr const char* kAtlasName = "WaitRoom";  // content/Texture/WaitRoom
// The figures stand at half their frame size; the heroine steps aside for a boy.
constexpr float kInviteFigureScale = 0.5f;
// Indexed by situation: the first x is for the heroine alone, the second for when a boy stands
// beside her.
constexpr std::array<float, 2> kGirlPosX{0, -260};
constexpr float kTypeSeconds = 0.05f;
// Centre-to-centre distance of the cells. With cells of 170 by 240 it leaves a gap of 20 both
// ways, so step and size must change together.
constexpr Vec2 kCellStep{190, 260};
constexpr Vec2 kCellSize{170, 240};
// The words under the popup's title band (its foot at 330) and the cells' top row below them,
// each clear of the other; two even lines of words at most, smaller before a third.
constexpr float kDescY = 287, kDescMaxHeight = 62, kCellsY = 124;

// Walks the enum from boy_1 to boy_6 inclusive, which needs those values to stay consecutive. The
// key is built from the enumerator's name, so boy_1 gets "invite_boy_1".
std::vector<InviteBoyInfo> BoyCells() {
    std::vector<InviteBoyInfo> cells;
    for (int i = EnumValue(eCharacterType::boy_1); i <= EnumValue(eCharacterType::boy_6); ++i) {
        const auto boy = static_cast<eCharacterType>(i);
        cells.push_back({boy, "invite_" + std::string(EnumName(boy))});
    }
    return cells;
}

// The component sits on the holder, which stays on, while everything visible hangs under Root,
// which starts off. Hiding a bubble therefore leaves its component running.
MentBubbleContents* Bubble(GameObject* parent, const char* name, Vec2 pos, uint32_t rim) {
    GameObject* holder = Node(parent, name, pos);
    auto* bubble = holder->AddComponent<MentBubbleContents>();
    GameObject* root = Node(holder, "Root", {}, false);
    bubble->m_CurObjRoot = root;
    // The rim is 8 larger than the background in both directions, which leaves a border of 4 on
    // each side. The order of creation matters: rim, background, then words on top.
    Box(Node(root, "Rim"), "box", {316, 120}, rim);
    Box(Node(root, "Bg"), "box", {308, 112}, kWhite);
    Label* line = Text(Node(root, "Ment"), "", 24, kInk);
    // Leaves 14 free on each side of the 308 wide background.
    line->SetMaxWidth(280);
    bubble->m_MentLabel = line;
    auto* writer = holder->AddComponent<RTypeWriterEffect>();
    // Both speeds hold the same value, so the pace is one step per 0.05 s whichever of them the
    // writer uses.
    writer->writeEffectSpeed = kTypeSeconds;
    writer->skipEffectSpeed = kTypeSeconds;
    bubble->m_TypeWriterEffect = writer;
    auto* pop = root->AddComponent<TweenScale>();
    pop->from = {0.6f, 0.6f};
    pop->to = {1, 1};
    pop->duration = 0.2f;
    // Kept off until ResetTweener enables it for a line; otherwise the pop could run before there
    // is anything to show.
    pop->SetEnabled(false);
    bubble->m_BubbleTween.emplace_back(pop);
    return bubble;
}

// A cell's button per state (by the state's value): a tappable one calls `method` on the cell.
template <class State>
void StateButtons(GameObject* cell, std::vector<Ref<GameObject>>& out, const char* method,
                  std::initializer_list<std::tuple<State, const char*, uint32_t, bool>> states) {
    // The list is indexed by state value, so Undefine must stay the enumerator after the last real
    // state. A state left out of the list keeps a null entry.
    out.assign(static_cast<size_t>(EnumValue(State::Undefine)), nullptr);
    for (const auto& [state, caption, colour, tappable] : states) {
        const std::string name = "Btn_" + std::string(EnumName(state));
        GameObject* b;
        if (tappable) {
            Label* l = Btn(cell, name.c_str(), {0, -90}, {150, 52}, colour, cell, method, "", 22);
            Caption(l, caption)->SetMaxWidth(140);
            // Btn hands back the caption's label, but the state switch has to act on the whole
            // button, which is the label's parent.
            b = l->gameObject()->parent();
        } else {
            // Same place and size as the tappable kind, but with no handler attached, so this
            // state is a plain sign.
            b = Node(cell, name.c_str(), {0, -90});
            Box(b, "box", {150, 52}, colour);
            Caption(Text(Node(b, "Label"), "", 22, kWhite), caption)->SetMaxWidth(140);
        }
        // All states share one spot on the cell, so they start off and the cell has to switch on
        // the one that applies.
        b->SetActive(false);
        out[static_cast<size_t>(EnumValue(state))] = b;
    }
}

// Centred on y 287 with a height of at most 62, the words span 256 to 318. That stays below the
// title band's foot at 330 and above the cells, whose top edge is at 124 + 120 = 244.
void InviteDesc(GameObject* window, const char* key) {
    Label* desc = Caption(Text(Node(window, "Desc", {0, kDescY}), "", 24, kGrey), key);
    desc->SetMaxWidth(540);
    desc->SetMaxHeight(kDescMaxHeight);
    desc->SetBalanced(true);
}

// The popup's cell template (switched off) and grid.
template <class Cell>
Cell* CellTemplate(GameObject* window, InviteBoyPopup* pop, Vec2 gridAt) {
    // The template is a child of the window and not of this grid root, so it does not count among
    // the cells placed here.
    GameObject* root = Node(window, "Characters", gridAt);
    pop->m_CharacterRoot = root;
    pop->m_InviteBoyInfo = BoyCells();
    // The popup needs the step and the column count together: three columns of 190 starting at x
    // -190 stand at -190, 0 and 190, symmetric about the window's middle.
    pop->m_ContentsGrid = kCellStep;
    pop->m_LineContentsCount = 3;
    GameObject* cell = Node(window, "CellTemplate", {}, false);
    pop->m_ContentsPrefab = cell;
    Box(Node(cell, "Bg"), "box", kCellSize, 0xfce4ec);
    auto* contents = cell->AddComponent<Cell>();
    GameObject* picture = Node(cell, "Picture", {0, 25});
    contents->m_CharacterSprite = picture->AddComponent<Sprite>(kAtlasName, "");
    contents->m_CharacterSprite->SetSize(150, 150);
    return contents;
}
}  // namespace

void BuildInviteBoyDisplay(GameObject* outSide, Ref<InviteBoyManager>& displaySlot) {
    GameObject* root = Node(outSide, "InviteBoy", {0, -110});
    // The scale applies to both figures and to offsets set inside the root: a local x of -260
    // comes out as 130 to the left in outSide's units.
    root->localScale = {kInviteFigureScale, kInviteFigureScale};
    auto* display = root->AddComponent<InviteBoyManager>();
    display->m_BoyPrefabRoot = Node(root, "Boy");
    display->m_GirlPrefabRoot = Node(root, "Girl");  // in front of the boy
    display->girlPosX = kGirlPosX;
    displaySlot = display;

    // The bubbles come alive before the conversation that types into them starts.
    GameObject* bubbles = Node(outSide, "MentBubbles");
    // The bubbles are 120 tall and centred at 175 and 315, so the heroine's ends at 235 and the
    // boy's begins at 255. Both can be open at once without overlapping.
    MentBubbleContents* girl = Bubble(bubbles, "GirlBubble", {-55, 175}, kPink);
    MentBubbleContents* boy = Bubble(bubbles, "BoyBubble", {30, 315}, 0x5c6bc0);
    auto* talk = Node(bubbles, "Talk")->AddComponent<MentBubbleManager>();
    talk->inviteBoyMng = display;
    talk->m_GirlBubbleContents = girl;
    talk->m_BoyBubbleContents = boy;
}

// The returned pointer owns the whole tree; the raw window, popup and cell pointers used while
// building are valid as long as it lives.
std::unique_ptr<GameObject> BuildInvitePop() {
    using eInviteType = InvitePopupContents::eInviteType;
    auto o = GameObject::Create("InvitePop");
    InvitePop_CharacterManager* pop = nullptr;
    // Fills in pop, which is null until here. CellTemplate writes through it, so the shell must
    // come first.
    GameObject* window = PopupShellOn(o.get(), pop, "card_titled", 860);
    Caption(Text(Node(window, "Title", {0, 375}), "", 34, kInk), "INVITE_POP_TITLE");
    InviteDesc(window, "INVITE_POP_DESC");
    auto* cell = CellTemplate<InvitePopupContents>(window, pop, {-kCellStep.x, kCellsY});
    // Here the boy already applied keeps a tappable button, while a boy not owned gets a plain
    // sign.
    StateButtons<eInviteType>(cell->gameObject(), cell->m_Btns, "OnInviteBtn",
                              {{eInviteType::NowApply, "INVITE_BTN_NOW", kPink, true},
                               {eInviteType::DontHave, "INVITE_BTN_LOCKED", kGrey, false},
                               {eInviteType::CanInvite, "INVITE_BTN_INVITE", 0x26a69a, true}});
    // Footer buttons call the popup's own object, unlike the state buttons, whose target is the
    // cell.
    Caption(Btn(window, "GotyaBtn", {0, -350}, {300, 80}, 0xffa726, o.get(), "OnGoToGotyaPage", "", 28),
            "INVITE_BTN_GOTYA");
    Btn(window, "CloseBtn", {245, 380}, {64, 64}, kGrey, o.get(), "OnClosePopup", "×", 34);
    return o;
}

// Uses the same shell, grid position and cell layout as BuildInvitePop, so a change to the shared
// constants moves both popups. Choosing and confirming are separate here: the cells call OnSelect,
// and the footer button carries out the use.
std::unique_ptr<GameObject> BuildInviteTicketPop() {
    using eTicketType = InviteTicketPopupContents::eInviteTicketType;
    auto o = GameObject::Create("InviteTicketUsePop");
    InviteTicketPop_CharacterManager* pop = nullptr;
    GameObject* window = PopupShellOn(o.get(), pop, "card_titled", 860);
    pop->isStartPopup = true;
    Caption(Text(Node(window, "Title", {0, 375}), "", 34, kInk), "INVITE_TICKET_POP_TITLE");
    InviteDesc(window, "INVITE_TICKET_POP_DESC");
    auto* cell = CellTemplate<InviteTicketPopupContents>(window, pop, {-kCellStep.x, kCellsY});
    // The boy already applied cannot be picked here, whereas a selected one stays tappable and
    // calls the same OnSelect again.
    StateButtons<eTicketType>(cell->gameObject(), cell->m_Btns, "OnSelect",
                              {{eTicketType::NowApply, "INVITE_TICKET_BTN_HAVE", kGrey, false},
                               {eTicketType::UseInviteTicket, "INVITE_TICKET_BTN_SELECT", 0x26a69a, true},
                               {eTicketType::Select, "INVITE_TICKET_BTN_SELECTED", kPink, true}});
    Caption(Btn(window, "UseBtn", {0, -350}, {300, 80}, kPink, o.get(), "OnUseInviteTiketOK", "", 28),
            "INVITE_TICKET_BTN_USE");
    return o;
}

}  // namespace hl
