// WaitRoomToasts: the attraction toast, the ending toast and the hint shop, and their
// templates.
#include "game/hub/WaitRoomToasts.h"

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace art;

namespace {
using eCharacterType = CommonDefine::eCharacterType;

// The ending toast stands above the start popups (1000 and up) and below the loading overlay
// (4000). The attraction toast comes with a purchase, whose popups name the gain themselves: it
// stays beneath them, above the top bar (500) and the wardrobe.
constexpr int kToastDepth = 3000, kAttractionToastDepth = 900;
// These are whole lengths, with the fade in and out included. ToastPanel's curve spends the first
// 12 % appearing and the last 20 % vanishing, so the attraction toast of 2.2 s is fully shown from
// about 0.26 s to 1.76 s, and the ending toast of 3 s from 0.36 s to 2.4 s.
constexpr float kAttractionToastSeconds = 2.2f, kEndingToastSeconds = 3.f;

// A toast's panel that appears, holds and fades, then tells `target`.
TweenAlpha* ToastPanel(GameObject* root, float seconds, GameObject* target, int depth) {
    root->AddComponent<Panel>()->depth = depth;
    auto* fade = root->AddComponent<TweenAlpha>();
    fade->duration = seconds;
    // With from 0 and to 1 the curve's value is the alpha itself; the plateau between 0.12 and 0.8
    // is the time left for reading.
    fade->animationCurve = TweenCurve::Points({{0, 0}, {0.12f, 1}, {0.8f, 1}, {1, 0}});
    fade->from = 0;
    fade->to = 1;
    // The end is told by method name, so a component on `target` has to register "OnEndShowTween";
    // both toasts do so in their constructors. The target is the toast's outer object, while the
    // panel and the tween sit on the root below it.
    fade->onFinishedNotices.push_back(TweenNotice{target, "OnEndShowTween"});
    return fade;
}

// A plain row of the hint shop: the boy's name.
class PlainHintRow : public ComponentT<PlainHintRow> {
public:
    Ref<Label> nameLabel;
    // Registered under the very name SetUnitObjs sends, so a plain row and a row from the registry
    // are filled in the same way.
    PlainHintRow() { RegisterMethod(WaitRoomBuyHintSelectionPop::kRowFillMethod, &PlainHintRow::SetUnitObj); }
    void SetUnitObj(int boy) {
        CharacterData* looks = CharacterModel();
        if (Label* label = nameLabel.get(); label && looks) label->SetText(looks->GetBoyName(static_cast<eCharacterType>(boy)));
    }
};

GameObject* PlainHintRowTemplate(GameObject* parent) {
    GameObject* row = Node(parent, "HintUnit", {}, false);
    Box(row, "card", {520, 96}, kBand);
    auto* plain = row->AddComponent<PlainHintRow>();
    plain->nameLabel = Text(Node(row, "Name"), "", 30, kInk);
    return row;
}
}  // namespace

// ---- the attraction toast

WaitRoomAttractiveAlertPop::WaitRoomAttractiveAlertPop() {
    RegisterMethod("OnEndShowTween", &WaitRoomAttractiveAlertPop::OnEndShowTween);
}

// The toast starts hidden each time it is enabled, so a tween cut short by a disable leaves no
// half-faded panel behind. ShowTween is what brings the root back.
void WaitRoomAttractiveAlertPop::OnEnable() {
    if (GameObject* root = objRoot.get()) root->SetActive(false);
}

// The widgets are filled before the tween starts, so the old text is not seen fading in. Each
// widget may be absent and is then skipped; `rate` goes to the bar as it comes, with no clamping
// here.
void WaitRoomAttractiveAlertPop::InitObj(const std::string& change, float rate, const std::string& percent) {
    if (Label* label = attractionPercent.get()) label->SetText(percent);
    if (Label* label = alertValueLabel.get()) label->SetText(SaveText::Format(LocalizeText("ATTRACTION_ALERT"), {change}));
    if (ProgressBar* bar = progressBar.get()) bar->SetValue(rate);
    ShowTween();
}

// The root is switched on first because the tween sits on it. The tween is built disabled and has
// to be enabled, and the reset rewinds it, so a call in the middle of a showing begins again at
// alpha 0.
void WaitRoomAttractiveAlertPop::ShowTween() {
    if (GameObject* root = objRoot.get()) root->SetActive(true);
    if (Tweener* tween = showTween.get()) {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Only the root is hidden; the object and its component stay for the next InitObj.
void WaitRoomAttractiveAlertPop::OnEndShowTween() {
    if (GameObject* root = objRoot.get()) root->SetActive(false);
}

WaitRoomAttractiveAlertPop* BuildAttractiveAlertPop(GameObject* parent) {
    GameObject* o = Node(parent, "AttractionToast", {0, 240});
    auto* toast = o->AddComponent<WaitRoomAttractiveAlertPop>();
    GameObject* root = Node(o, "Root", {}, false);
    toast->objRoot = root;
    TweenAlpha* fade = ToastPanel(root, kAttractionToastSeconds, o, kAttractionToastDepth);
    // Off until ShowTween, so that building the toast does not play it.
    fade->SetEnabled(false);
    toast->showTween = fade;
    Box(Node(root, "Bg"), "card", {560, 150}, kWhite, 0.96f);
    toast->alertValueLabel = Text(Node(root, "Value", {0, 36}), "", 28, kPink);
    GameObject* barObj = Node(root, "Bar", {-40, -28});
    Box(barObj, "box", {360, 26}, 0xf3e5f5);
    auto* bar = barObj->AddComponent<ProgressBar>();
    Sprite* fill = Box(Node(barObj, "Fill"), "box", {360, 26}, kPink);
    bar->foreground = fill;
    toast->progressBar = bar;
    toast->attractionPercent = Text(Node(root, "Percent", {200, -28}), "", 26, kInk);
    return toast;
}

// ---- the ending toast

WaitRoomEndingAlertToastPop::WaitRoomEndingAlertToastPop() {
    RegisterMethod("OnEndShowTween", &WaitRoomEndingAlertToastPop::OnEndShowTween);
}

// The flag falls at the start and not at the end of the tween, so a toast cut short by leaving the
// room does not come back on the next entry.
void WaitRoomEndingAlertToastPop::Start() {
    if (StoryData* story = StoryModel()) story->isShowEndingToast(false);
}

// The whole object goes, not just the root: this toast is a copy for a single showing, unlike the
// attraction toast, which hides and waits.
void WaitRoomEndingAlertToastPop::OnEndShowTween() { Destroy(gameObject()); }

std::unique_ptr<GameObject> BuildEndingAlertToast() {
    auto o = GameObject::Create("EndingAlertToast");
    // The template stays inactive so that it neither plays its tweens nor reaches Start, which
    // would clear the toast flag without anything having been shown.
    o->SetActive(false);
    o->AddComponent<WaitRoomEndingAlertToastPop>();
    GameObject* root = Node(o.get(), "Root", {0, 150});
    ToastPanel(root, kEndingToastSeconds, o.get(), kToastDepth);
    auto* rise = root->AddComponent<TweenPosition>();
    // The rise lasts exactly as long as the fade, so the root is still moving until the fade's
    // notice destroys the object. Its positions replace the root's own y of 150.
    rise->duration = kEndingToastSeconds;
    rise->from = {0, 120};
    rise->to = {0, 170};
    Box(Node(root, "Bg"), "card", {600, 210}, kWhite, 0.97f);
    Caption(Text(Node(root, "Title", {0, 50}), "", 34, kPink), "WAITROOM_ENDING_TOAST_TITLE");
    Label* desc = Caption(Text(Node(root, "Desc", {0, -30}), "", 26, kInk), "WAITROOM_ENDING_TOAST");
    desc->SetMaxWidth(540);
    return o;
}

// ---- the hint shop

void WaitRoomBuyHintSelectionPop::OnOpenPopup() {
    // The base opens the popup first; the rows are then made for the open popup.
    RPopupController::OnOpenPopup();
    SetUnitObjs();
}

void WaitRoomBuyHintSelectionPop::SetUnitObjs() {
    GameObject* templ = hintUnitObj.get();
    GameObject* root = unitRoot.get();
    // Without a template or a root no row is made and the grid is left alone.
    if (!templ || !root) return;
    // The loop counts in plain numbers because the fill method takes an int; it relies on boy_1 to
    // boy_6 having consecutive values.
    for (int boy = EnumValue(eCharacterType::boy_1); boy <= EnumValue(eCharacterType::boy_6); ++boy) {
        GameObject* row = PlaceCopy(*templ, root);
        row->name = "HintUnit_" + std::string(EnumName(static_cast<eCharacterType>(boy)));
        // A false result means that nothing on the row took the message. The row stays, unfilled,
        // and the remaining boys still get theirs.
        if (!row->SendMessage(kRowFillMethod, boy)) Log::Error("The hint shop's row takes no " + std::string(kRowFillMethod));
    }
    // Laid out once, after the last row, so that the grid counts all six.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

std::unique_ptr<GameObject> BuildBuyHintSelectionPop() {
    auto root = GameObject::Create("BuyHintPop");
    WaitRoomBuyHintSelectionPop* pop = nullptr;
    GameObject* window = PopupShellOn(root.get(), pop, "card_titled", 900);
    Caption(Text(Node(window, "Title", {0, 395}), "", 34, kInk), "WAITROOM_BUY_HINT_TITLE");
    Label* desc = Caption(Text(Node(window, "Desc", {0, 318}), "", 24, kGrey), "WAITROOM_BUY_HINT_DESC");
    desc->SetMaxWidth(540);
    // The grid centres its rows on its object.
    GameObject* units = Node(window, "Units", {0, -80});
    auto* grid = units->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    // A plain row's card is 96 high, which leaves a gap of 12 between rows. Six cells take 648, so
    // around the centre at -80 they reach from 244 down to -404 and stay below the description at
    // 318.
    grid->cellHeight = 108;
    pop->unitRoot = units;
    pop->unitGrid = grid;
    // The story's row when it is there, else a plain one; kept switched off as a template.
    Engine& engine = Engine::Current();
    // The template hangs under the window and not under the units object, otherwise it would be
    // one more child for the grid to place.
    GameObject* row = engine.templates().Has(WaitRoomBuyHintSelectionPop::kRowTemplatePath)
                          ? engine.templates().Instantiate(WaitRoomBuyHintSelectionPop::kRowTemplatePath, window)
                          : PlainHintRowTemplate(window);
    row->SetActive(false);
    pop->hintUnitObj = row;
    Btn(window, "CloseBtn", {245, 400}, {64, 64}, kGrey, root.get(), "OnClosePopup", "×", 34);
    return root;
}

}  // namespace hl
