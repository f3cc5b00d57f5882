// LikePointCheckPopup: the rows, their look, and the popup's template.
#include "game/story/LikePointCheckPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryEnding.h"

namespace hl {

using namespace art;

namespace {
constexpr const char* kIconAtlas = "Global_Image";
// Every boy's row shows at once, between the title and the buttons: a sixth row below the fold
// was reached only by a drag that nothing told of.
constexpr float kRowHeight = 116, kListY = 14;
// The view is exactly as tall as all the rows together: six boys need 6 × 116 = 696. A new boy
// makes it taller, so the title and buttons around it must then be checked for room.
constexpr Vec2 kListSize{560, kRowHeight * std::size(CommonDefine::kBoys)};
constexpr uint32_t kStateShortInk = 0x616161;
}  // namespace

// The hl:: prefix picks the free function. Without it the name would resolve to this member, which
// would call itself without end.
float LikePointCheckUnit::GetLikeValueRate(CommonDefine::eCharacterType boyType) { return hl::GetLikeValueRate(boyType); }

int LikePointCheckUnit::ShownPercent(float rate) {
    return static_cast<int>(std::nearbyint(std::clamp(rate, 0.0f, 1.0f) * 100.0f));
}

// The rate is read once, so the bar, the number and the colours of a row agree with each other
// even if the underlying points change later.
void LikePointCheckUnit::SetBoyUnit(CommonDefine::eCharacterType boyType) {
    CharacterData* looks = CharacterModel();
    if (Label* name = characterName.get()) name->SetText(looks ? looks->GetBoyName(boyType) : "");
    // Profile pictures count from 1 and the enum from 0, so value 5 loads "profile_p9_6".
    SetGlobalImage(characterPic.get(), PROFILE_SPRITE_NAME_HEADER + std::to_string(EnumValue(boyType) + 1));
    const float rate = GetLikeValueRate(boyType);
    if (ProgressBar* bar = progress.get()) bar->SetValue(std::clamp(rate, 0.0f, 1.0f));
    if (Label* value = attractiveValue.get()) value->SetText(std::to_string(ShownPercent(rate)));
    // The goal test uses the raw rate and not the rounded number: 0.996 shows 100 but still gets
    // the look of a row short of the goal.
    SetSpriteAndColor(rate < 1);
}

// isNaff means short of the goal. The flag picks both backgrounds, the state text and both text
// colours together, so a row never mixes the two looks.
void LikePointCheckUnit::SetSpriteAndColor(bool isNaff) {
    SetGlobalImage(attractiveValueBG.get(), isNaff ? NAFF_VALUE_BG_NAME : PERFECT_VALUE_BG_NAME);
    SetGlobalImage(attractiveTypeBG.get(), isNaff ? NAFF_TYPE_BG_NAME : PERFECT_TYPE_BG_NAME);
    if (Label* state = curAttractiveType.get()) {
        state->color = typeColorArr[isNaff ? 0 : 1];
        state->SetText(LocalizeText(isNaff ? "LIKE_POINT_TYPE_2" : "COMMON_END_TYPE_1"));
    }
    if (Label* value = attractiveValue.get()) value->color = typeColorArr[isNaff ? 2 : 3];
}

void LikePointCheckPopup::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    SetBoyUnit();
}

void LikePointCheckPopup::SetBoyUnit() {
    // The rows are copies of the hidden template, so without the template or the rows' parent
    // nothing is built.
    const LikePointCheckUnit* templ = boyUnit.get();
    GameObject* root = unitRoot.get();
    if (!templ || !root) return;
    // The loop index is cast straight to the boy's enum value, so the rows appear in enum order
    // from 0 to 5.
    for (int b = 0; b < 6; ++b)
        if (auto* unit = PlaceCopy(*templ->gameObject(), root)->GetComponent<LikePointCheckUnit>())
            unit->SetBoyUnit(static_cast<CommonDefine::eCharacterType>(b));
    // The grid can place the rows only once all copies exist, and the view goes back to its top
    // after that, when the rows have their final positions.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

// The hint shop is the wait room's; this popup only makes way for it.
void LikePointCheckPopup::OnBuyHintPopBtn() {
    // The opener's hint shop opens once this popup is off the list.
    Ref<GameObject> target = sendMsgObject;
    // Target and method name are copied to locals before closing, so the message below does not
    // depend on the state of this popup's fields after OnClosePopup.
    const std::string method = sendMsgMethodName;
    OnClosePopup();
    // A popup opened without a target or a method name just closes.
    if (target && !method.empty()) target->SendMessage(method);
}

// The popup is closed before the event is raised, so whoever answers it acts after this popup's
// close call and not underneath it.
void LikePointCheckPopup::OnOpenClothBoxBtn() {
    OnClosePopup();
    EventManager::ACTION_OPEN_CLOTH.Raise();
}

std::unique_ptr<GameObject> BuildLikePointCheckPopup() {
    auto root = GameObject::Create("AttractionPop");
    // PopupShellOn sets this pointer; the lines below rely on it to hand the popup its list, its
    // grid and its row template.
    LikePointCheckPopup* pop = nullptr;
    GameObject* window = PopupShellOn(root.get(), pop, "card", 1000);
    GameObject* self = root.get();
    Label* title = Caption(Text(Node(window, "Title", {0, 440}), "", 34, kPink), "LIKE_POINT_CHECK_TITLE");
    title->SetMaxWidth(440);
    Btn(window, "CloseBtn", {250, 440}, {64, 64}, kGrey, self, "OnClosePopup", "×", 34);
    // The rows scroll in a clipped view between the title and the buttons, inside the card.
    const ScrollingRows list = ScrollingList(pop, window, {0, kListY}, kListSize, kRowHeight);
    pop->unitRoot = list.rows;
    pop->unitGrid = list.grid;
    pop->scrollView = list.scroll;
    // The template hangs on the window and not among the rows, so the grid does not lay it out. It
    // stays switched off and serves only as the source of the copies.
    GameObject* templ = Node(window, "UnitTemplate", {}, false);
    auto* unit = templ->AddComponent<LikePointCheckUnit>();
    // Each label must stand out from its tag or pill: the goal pill is the same pink as kPink.
    unit->typeColorArr = {Color::FromRgb24(kStateShortInk), Color::FromRgb24(kInk), Color::FromRgb24(kInk),
                          Color::FromRgb24(kWhite)};
    unit->characterPic = Node(templ, "Pic", {-220, 0})->AddComponent<Sprite>(kIconAtlas, "");
    unit->characterPic->SetSize(96, 96);
    unit->characterName = Text(Node(templ, "Name", {-80, 25}), "", 28, kInk);
    GameObject* barObj = Node(templ, "Bar", {-20, -20});
    Box(barObj, "box", {300, 22}, kBand);
    GameObject* fill = Node(barObj, "Fill");
    // The fill has the same 300 by 22 size as the band behind it, so a full bar covers the band
    // exactly.
    Sprite* fillBox = Box(fill, "box", {300, 22}, kPink);
    unit->progress = barObj->AddComponent<ProgressBar>();
    unit->progress->foreground = fillBox;
    // The pictures given here are only a start; SetSpriteAndColor sets both backgrounds again for
    // each row.
    unit->attractiveTypeBG = Node(templ, "TypeBg", {200, 25})->AddComponent<Sprite>(kIconAtlas, LikePointCheckUnit::NAFF_TYPE_BG_NAME);
    unit->attractiveTypeBG->SetSize(150, 44);
    unit->curAttractiveType = Text(Node(templ, "Type", {200, 25}), "", 22, kGrey);
    unit->attractiveValueBG = Node(templ, "ValueBg", {200, -25})->AddComponent<Sprite>(kIconAtlas, LikePointCheckUnit::NAFF_VALUE_BG_NAME);
    unit->attractiveValueBG->SetSize(150, 44);
    unit->attractiveValue = Text(Node(templ, "Value", {200, -25}), "", 24, kInk);
    pop->boyUnit = unit;
    // The button is made with an empty text because Caption supplies it from the localization key.
    // The method name must match one registered in the popup's constructor.
    Caption(Btn(window, "HintBtn", {-140, -420}, {250, 84}, kGrey, self, "OnBuyHintPopBtn", ""), "LIKE_POINT_CHECK_HINT");
    Caption(Btn(window, "ClothBtn", {140, -420}, {250, 84}, kPink, self, "OnOpenClothBoxBtn", ""), "LIKE_POINT_CHECK_CLOTH");
    return root;
}

}  // namespace hl
