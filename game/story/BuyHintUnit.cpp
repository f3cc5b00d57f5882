// BuyHintUnit: the row's look, the confirmation and the purchase; its template.
#include "game/story/BuyHintUnit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ChoiceHint.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace art;

namespace {
// The price text is read afresh at each call, so the row's label, the confirmation text and the
// charge in CheckBuy each take the value of their own moment. Without character data the text is
// "0".
std::string HintPrice() {
    CharacterData* looks = CharacterModel();
    return std::to_string(looks ? looks->GetBuyHintValue() : 0);
}
}  // namespace

// The button and the confirmation popup reach these methods by name, so a rename here must be
// matched in BuildBuyHintUnit and in OnBuyHintBtn.
BuyHintUnit::BuyHintUnit() {
    RegisterMethod("OnBuyHintBtn", &BuyHintUnit::OnBuyHintBtn);
    RegisterMethod("CheckBuy", &BuyHintUnit::CheckBuy);
    // The hint shop fills its copies by name with the boy's number.
    RegisterMethod("SetUnitObj", &BuyHintUnit::SetUnitObjNumber);
}

void BuyHintUnit::SetUnitObjNumber(int boy) { SetUnitObj(static_cast<CommonDefine::eCharacterType>(boy)); }

// The order matters: SaveLoad looks the record up by m_BoyType, and SetHaveStateObj is given the
// flag that SaveLoad has just set.
void BuyHintUnit::SetUnitObj(CommonDefine::eCharacterType boy) {
    m_BoyType = boy;
    SaveLoad();
    SetHaveStateObj(m_IsBuyhint);
    SetBasicUI(boy);
}

// Without story data the row counts as not owned.
void BuyHintUnit::SaveLoad() {
    StoryData* story = StoryModel();
    m_IsBuyhint = story && story->IsBuySelectionHint(m_BoyType);
}

// Switches both state objects off, so that SetHaveStateObj can light exactly one of them
// afterwards.
void BuyHintUnit::ResetObj() {
    for (auto& o : haveStateObj)
        if (GameObject* state = o.get()) state->SetActive(false);
}

void BuyHintUnit::SetHaveStateObj(bool isHaveUnit) {
    ResetObj();
    const auto shown = isHaveUnit ? eHaveState::Have : eHaveState::DontHave;
    // The enum value is the array index: Have is 0 and DontHave is 1, the order in which the
    // template fills haveStateObj.
    if (GameObject* state = haveStateObj[static_cast<size_t>(shown)].get()) state->SetActive(true);
    // One label serves both states. It hangs beside the two state objects, not inside them, so
    // switching them off never hides it.
    if (Label* label = haveStateLabel.get()) label->SetText(isHaveUnit ? LocalizeText("COMMON_HAVE_ITEM") : GoldPriceText(HintPrice()));
}

void BuyHintUnit::SetBasicUI(CommonDefine::eCharacterType boy) {
    // The enum counts from 0 but the pictures count from 1, so the boy with value 0 gets
    // "item_p9_1".
    SetGlobalImage(characterSprite.get(), CHARACTER_PIC_HEADER + std::to_string(EnumValue(boy) + 1));
    if (Label* name = nameTagLabel.get()) name->SetText(ChoiceHint::BoyHintName(boy));
}

void BuyHintUnit::OnBuyHintBtn() {
    // An owned hint cannot be bought twice: OnBuyOk reloads this flag from the save, and from then
    // on taps end here.
    if (m_IsBuyhint) return;
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->popupManager) return;
    // The box names what it costs: the same hint sells in the story at a price of its own.
    const std::string message =
        SaveText::Format(LocalizeText("BUY_HINT_CONFIRM"), {ChoiceHint::BoyHintName(m_BoyType), GoldPriceText(HintPrice())});
    root->popupManager->CreateCommonPopup(gameObject(), "CheckBuy", "", LocalizeText("COMMON_ALERT"), message,
                                          "COMMON_YES", "COMMON_NO");
}

// Runs when the confirmation calls back by name. If PayGold reports failure, nothing is saved and
// the row keeps its price.
void BuyHintUnit::CheckBuy() {
    if (PayGold(HintPrice())) OnBuyOk();
}

void BuyHintUnit::OnBuyOk() {
    PlayStorySound("popup_lovemeter");
    DoAdjust();
    // Must be saved before SaveLoad below, which reads the record back into m_IsBuyhint.
    if (StoryData* story = StoryModel()) story->SaveBuySelectionHint(m_BoyType, "true");
    ChoiceHint::SendRetention(nameTagLabel ? nameTagLabel->text() : ChoiceHint::BoyHintName(m_BoyType));
    SetHaveStateObj(true);
    SaveLoad();
}

void BuyHintUnit::DoAdjust() {
    if (ChoiceHint::HasHintAdjust(m_BoyType)) ChoiceHint::SendRetention(ChoiceHint::BoyHintName(m_BoyType));
}

std::unique_ptr<GameObject> BuildBuyHintUnit() {
    auto root = GameObject::Create("BuyHintUnit");
    GameObject* o = root.get();
    Box(Node(o, "Bg"), "card", {540, 110}, kWhite);
    o->AddComponent<Collider>()->size = {540, 110};
    o->AddComponent<Button>()->BindMethod(o, "OnBuyHintBtn");
    // The unit sits on the same object as the button, because the button sends "OnBuyHintBtn" to
    // that object.
    auto* unit = o->AddComponent<BuyHintUnit>();
    unit->characterSprite = Node(o, "Icon", {-210, 0})->AddComponent<Sprite>("Global_Image", "");
    unit->characterSprite->SetSize(80, 80);
    Label* name = Text(Node(o, "NameTag", {-40, 0}), "", 26, kInk);
    name->SetMaxWidth(260);
    unit->nameTagLabel = name;
    // Both state objects start switched off; SetHaveStateObj turns one on when the row is filled.
    GameObject* have = Node(o, "Have", {185, 0}, false);
    Box(have, "button", {150, 56}, kGrey);
    GameObject* dontHave = Node(o, "DontHave", {185, 0}, false);
    Box(dontHave, "button", {150, 56}, 0xffa000);
    unit->haveStateObj = {have, dontHave};
    unit->haveStateLabel = Text(Node(o, "HaveState", {185, 0}), "", 24, kWhite);
    return root;
}

}  // namespace hl
