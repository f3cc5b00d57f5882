// BoyLookCabinets: the boys' look cells and rows.
#include "game/looks/BoyLookCabinets.h"

#include <algorithm>
#include <charconv>

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyLookType = CommonDefine::eBoyLookType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;
}  // namespace

// ======== the boys' looks: the base cell

ShopLookUnit::ShopLookUnit() {
    // These texts are what a message to the cell's object has to use, so renaming one means
    // changing its senders as well.
    RegisterMethod("OnSelectLookItem", &ShopLookUnit::OnSelectLookItem);
    RegisterMethod("CheckBuyLookItem", &ShopLookUnit::CheckBuyLookItem);
    RegisterMethod("OnGoToGoGotyaPage", &ShopLookUnit::OnGoToGoGotyaPage);
}

// Events raised while the cell was disabled have passed it by, so an already filled cell redraws
// itself here. Before InitLookUnit there is no boy, kind or index to draw, which is what the flag
// guards.
void ShopLookUnit::OnEnable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &ShopLookUnit::HandleSelectBoyLook);
    if (m_IsInitUnit) {
        SetStateUI();
        InitIndivisual();
    }
    OnUnitEnable();
}

// Each subscription made in OnEnable and OnUnitEnable is undone here, in reverse order; a new one
// needs its counterpart, or a disabled cell would go on receiving events.
void ShopLookUnit::OnDisable() {
    OnUnitDisable();
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &ShopLookUnit::HandleSelectBoyLook);
}

void ShopLookUnit::InitLookUnit(const std::string& iconSpriteName, const std::string& iconName, ScrollView* scrollView,
                                eCharacterType characterType, eBoyLookType lookType, int dataIndex, int buyValue,
                                const std::string& adjustKey) {
    SetPicture(iconSprite.get(), TrimQuotes(iconSpriteName));
    SetText(lookNameLabel, TrimQuotes(iconName));
    dragScrollView = scrollView;
    m_CharacterType = characterType;
    m_BoyLookType = lookType;
    m_LookDataIndex = dataIndex;
    // The price is kept as text because the label, the confirm popup, CanBuy and PayGold all take
    // it in that form.
    m_BuyValue = std::to_string(buyValue);
    m_AdjustKey = adjustKey;
    // Set only once all the data is in place. The general state is drawn first and InitIndivisual
    // after it, so that a kind of cell can correct what the general drawing showed.
    m_IsInitUnit = true;
    SetStateUI();
    InitIndivisual();
}

bool ShopLookUnit::IsHaveItem(eCharacterType boy, eBoyLookType kind, int index) {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveBoyItem(boy, kind, index);
}

// Kind and index must both match the saved look: index 0 exists in several kinds, and the index
// alone would mark a cell in each of them. Without a character model nothing counts as worn.
bool ShopLookUnit::IsWearItem(eCharacterType boy, eBoyLookType kind, int index) {
    CharacterData* looks = Looks();
    return looks && looks->GetSavedBoyLookType(boy) == kind && looks->GetSavedBoyLookIndex(boy) == index;
}

void ShopLookUnit::SetStateUI() {
    SetStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex),
               IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
}

// Worn is tested before owned, so a worn look offers to be taken off. A look that is neither shows
// its price when sold for gold; otherwise the label keeps its text and the frame is Sell.
// SetStateUIMenually comes last and may overrule label and frame.
void ShopLookUnit::SetStateUI(bool isWear, bool isHave) {
    SetShown(goldIcon, false);
    SetShown(selectObj, isWear);
    eCurConsumeType frame = eCurConsumeType::Sell;
    if (isWear) {
        SetText(stateLabel, LocalizeText("COMMON_PUT_OFF"));
        frame = eCurConsumeType::Wear;
    } else if (isHave) {
        SetText(stateLabel, LocalizeText("COMMON_PUT_ON"));
        frame = eCurConsumeType::Have;
    } else if (curBuyType == eItemBuyType::gold) {
        SetText(stateLabel, m_BuyValue);
        SetShown(goldIcon, true);
    }
    SetFrameSprite(frame);
    SetStateUIMenually();
}

void ShopLookUnit::SetFrameSprite(eCurConsumeType type) {
    // The array is indexed by the consume type, so it needs an entry for Sell, Wear and Have at
    // the least, in the order of the enum.
    SetFrame(frameSprite.get(), frameTagSprite.get(), static_cast<int>(frameSpriteTypeArr[static_cast<size_t>(type)]));
}

// Every choice for this boy redraws the cell, whichever look it names, because the look worn until
// now has to lose its mark too. The mark is read from the saved look and not from the event, so
// the look must be saved before the cell hears of it.
void ShopLookUnit::EventSelectBoyLook(eCharacterType boy, eBoyLookType, int) {
    if (IsMenuallyItem(m_LookDataIndex)) return;
    if (boy == m_CharacterType) SetStateUI();
}

bool ShopLookUnit::IsMenuallyItem(int index) const {
    return std::find(menuallyItemIndexArr.begin(), menuallyItemIndexArr.end(), index) != menuallyItemIndexArr.end();
}

// The branches go from the most special to the most general: items with their own handling, then
// worn (take off), owned (put on), sold for gold (confirm first) and finally the gotya prompt. A
// worn look is normally owned as well, so with the two swapped it could never be taken off.
void ShopLookUnit::OnSelectLookItem() {
    if (IsMenuallyItem(m_LookDataIndex)) {
        SetItemMenually(m_CharacterType, m_BoyLookType, m_LookDataIndex);
    } else if (IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex)) {
        DoWearItem(false);
        ChangeLookParticle();
    } else if (IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex)) {
        DoWearItem(true);
        ChangeLookParticle();
    } else if (curBuyType == eItemBuyType::gold) {
        OpenBuyItemConfirmPop();
    } else {
        GotyaPrompt(gameObject());
    }
    // Runs after every branch, including those that only opened a popup.
    SaveCloud();
}

void ShopLookUnit::ChangeLookParticle() {
    CharacterData* looks = Looks();
    // Without a character model the invited boy is unknown, so these two kinds stay without the
    // effect; the other kinds play it regardless.
    const bool ownLook = m_BoyLookType == eBoyLookType::SpinOffLook || m_BoyLookType == eBoyLookType::SpecialLook;
    // Only the invited boy stands in the hub to show a spin-off or special look.
    if (ownLook && (!looks || m_CharacterType != looks->GetCurInviteBoyType())) return;
    PlayChangeLook();
}

// Nothing is paid here. The popup is given this cell's object, and the payment goes through
// CheckBuyLookItem.
void ShopLookUnit::OpenBuyItemConfirmPop() {
    OpenNow(FillConfirm(buyItemConfirmPop.get(), gameObject(), CellName(), m_BuyValue, "", iconSprite.get(),
                        frameSprite.get(), frameTagSprite.get(), m_AdjustKey));
}

// The balance is checked at the moment of paying, not when the popup opened, since the gold may
// have changed in between.
void ShopLookUnit::CheckBuyLookItem() {
    if (CanBuy(m_BuyValue)) BuyLookItemOK();
}

// The general cell only pays. Recording the look as owned and putting it on is left to the kinds
// of cell, which call this first and then add their own steps.
void ShopLookUnit::BuyLookItemOK() { wardrobe::PayGold(m_BuyValue); }

void ShopLookUnit::SaveHaveState() {
    if (CharacterData* looks = Looks()) looks->SetBoyHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex);
}

void ShopLookUnit::OnGoToGoGotyaPage() { GoToGotya(); }

void ShopLookUnit::RefreshObject() {
    SetStateUI();
    InitIndivisual();
}

// Read back from the label, so popups show the name exactly as the cell does, already translated
// and without quotes.
std::string ShopLookUnit::CellName() const { return TextOf(lookNameLabel); }

// ======== special looks of the boys

bool SpecialLookShopUnit::Owned() const {
    // Special looks have an ownership query of their own, by boy and index without the kind; the
    // cell asks it instead of IsHaveItem when it draws or handles a press.
    CharacterData* looks = Looks();
    return looks && looks->IsHaveBoySpecialLook(m_CharacterType, m_LookDataIndex);
}

// Runs at the end of the general SetStateUI and replaces its label and frame, while the selection
// mark set there stays.
void SpecialLookShopUnit::SetStateUIMenually() {
    if (Owned()) {
        SetSpecialStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
        return;
    }
    SetText(stateLabel, LocalizeText("COMMON_GOTYA_ITEM"));
    SetFrameSprite(eCurConsumeType::Sell);
}

void SpecialLookShopUnit::SetSpecialStateUI(bool isPutOn) {
    const bool owned = Owned();
    SetText(stateLabel, LocalizeText(!owned ? "COMMON_GOTYA_ITEM" : isPutOn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON"));
    // An owned look has the Wear frame whether it is on or off; only the label tells the two
    // apart.
    SetFrameSprite(owned ? eCurConsumeType::Wear : eCurConsumeType::Sell);
}

void SpecialLookShopUnit::EventSelectBoyLook(eCharacterType boy, eBoyLookType, int index) {
    // A cell whose index the event names is left alone, as SetItemMenually has already drawn it
    // before raising the event. The boy's other cells redraw, so the one worn before loses its
    // mark.
    if (boy == m_CharacterType && index != m_LookDataIndex)
        SetStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex), Owned());
}

void SpecialLookShopUnit::SetItemMenually(eCharacterType boy, eBoyLookType kind, int index) {
    // Both answers are taken before anything changes, because DoWearItem alters what they are read
    // from. The cell is then drawn in its toggled state ahead of the branches below.
    const bool owned = Owned();
    const bool worn = IsWearItem(boy, kind, index);
    SetShown(selectObj, !worn);
    SetSpecialStateUI(!worn);
    if (worn) {
        DoWearItem(false);
        ChangeLookParticle();
        ShowCabinetAgain();
    } else if (owned) {
        DoWearItem(true);
        CharacterData* looks = Looks();
        // One key per boy, kind and index: a boy with the number 1, SpecialLook and index 2 give
        // "1_SpecialLook_2". The popup opens only while the key is not saved, so it greets the
        // first wearing and no later one.
        const std::string key =
            SaveText::Format("{0}_{1}_{2}", {std::to_string(EnumValue(boy)), EnumName(kind), std::to_string(index)});
        if (looks && !looks->IsWearSpecialLook(key)) {
            OpenNow(FillChangeLook(changeLookPop.get(), CellName(), "", 50, boy, ChangeLookPop::eShowType::specialLookBoy));
            looks->SaveWearSpecialLook(key);
        }
        ChangeLookParticle();
        ShowCabinetAgain();
    } else if (curBuyType == eItemBuyType::gold) {
        OpenBuyItemConfirmPop();
    } else {
        // Nothing was put on, so the mark set in advance above is taken back.
        SetShown(selectObj, false);
        GotyaPrompt(gameObject());
    }
}

// Ownership is recorded before the event, so a listener that asks for it finds it set. Taking a
// look off means choosing DefaultLook 0.
void SpecialLookShopUnit::DoWearItem(bool on) {
    if (on) SaveHaveState();
    if (on)
        Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
    else
        Raise(m_CharacterType, eBoyLookType::DefaultLook, 0);
}

void SpecialLookShopUnit::BuyLookItemOK() {
    ShopLookUnit::BuyLookItemOK();
    Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
}

// ======== spin-off looks and the accessory

void SpinOffShopUnit::OnUnitEnable() {
    // These come on top of the base cell's own event. Every cell of this kind subscribes, the look
    // cells too, which is why EventWearSpinOffAcc first asks whether it is the accessory cell.
    EventManager::EVENT_WEAR_SPINOFF_ACC.Subscribe(this, &SpinOffShopUnit::EventWearSpinOffAcc);
    EventManager::EVENT_BUY_SPINOFF_ACC.Subscribe(this, &SpinOffShopUnit::EventBuySpinOffAcc);
}

void SpinOffShopUnit::OnUnitDisable() {
    EventManager::EVENT_WEAR_SPINOFF_ACC.Unsubscribe(this, &SpinOffShopUnit::EventWearSpinOffAcc);
    EventManager::EVENT_BUY_SPINOFF_ACC.Unsubscribe(this, &SpinOffShopUnit::EventBuySpinOffAcc);
}

bool SpinOffShopUnit::IsWearAcc(eCharacterType boy) {
    CharacterData* looks = Looks();
    return looks && looks->IsWearSpinOffAcc(boy);
}

bool SpinOffShopUnit::IsHaveAcc(eCharacterType boy) {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveSpinOffAcc(boy);
}

bool SpinOffShopUnit::IsCanWearAccType(eCharacterType boy) const {
    CharacterData* looks = Looks();
    // Without a character model the boy is taken to wear the default look, and the list decides on
    // that.
    const eBoyLookType kind = looks ? looks->GetSavedBoyLookType(boy) : eBoyLookType::DefaultLook;
    return std::find(canWearAccType.begin(), canWearAccType.end(), kind) != canWearAccType.end();
}

// The accessory is no look, so the worn and owned state drawn by the general code does not apply
// to it; this draws over it from the accessory's own queries. Look cells keep the general drawing.
void SpinOffShopUnit::InitIndivisual() {
    if (!IsAccCell()) return;
    SetStateUI(IsWearAcc(m_CharacterType), IsHaveAcc(m_CharacterType));
    CheckCanWearSpinOffAcc();
}

void SpinOffShopUnit::CheckCanWearSpinOffAcc() {
    // The accessory comes off when the boy's look kind does not allow it.
    if (IsWearAcc(m_CharacterType)) EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(m_CharacterType, IsCanWearAccType(m_CharacterType));
}

void SpinOffShopUnit::SetItemMenually(eCharacterType boy, eBoyLookType, int) {
    CharacterData* looks = Looks();
    const bool invited = looks && looks->GetCurInviteBoyType() == boy;
    const bool wear = !IsWearAcc(boy);
    // Taking the accessory off needs no ownership, putting it on does. Not worn and not owned is
    // the one case that leads to the purchase.
    if (!wear || IsHaveAcc(boy)) {
        if (invited) ShowCabinetAgain();
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, wear);
        ChangeLookParticle();
    } else {
        OpenBuyItemConfirmPop();
    }
    // Asked anew rather than taken from `wear`: listeners may have changed the state, and after
    // the confirm popup nothing has changed yet.
    SetStateUI(IsWearAcc(boy), IsHaveAcc(boy));
    CheckCanWearSpinOffAcc();
}

void SpinOffShopUnit::EventWearSpinOffAcc(eCharacterType boy, bool isWear) {
    if (!IsAccCell() || boy != m_CharacterType) return;
    if (isWear) DoWearAcc(boy);
    SetStateUI(isWear, IsHaveAcc(boy));
}

// Here the accessory wins: a boy in a look that does not allow it goes back to DefaultLook 0.
// CheckCanWearSpinOffAcc settles the same conflict the other way round.
void SpinOffShopUnit::DoWearAcc(eCharacterType boy) {
    if (!IsCanWearAccType(boy)) Raise(boy, eBoyLookType::DefaultLook, 0);
}

void SpinOffShopUnit::EventBuySpinOffAcc(eCharacterType boy) { EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, true); }

void SpinOffShopUnit::DoWearItem(bool on) {
    CharacterData* looks = Looks();
    if (looks && looks->GetCurInviteBoyType() == m_CharacterType) ShowCabinetAgain();
    // The accessory travels by its own event and leaves the saved look alone; a look that is taken
    // off is replaced by DefaultLook 0.
    if (IsAccCell())
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(m_CharacterType, on);
    else if (on)
        Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
    else
        Raise(m_CharacterType, eBoyLookType::DefaultLook, 0);
}

void SpinOffShopUnit::BuyLookItemOK() {
    ShopLookUnit::BuyLookItemOK();
    // Filled now but opened at the very end, so that it lies over the alert raised in between.
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), CellName(), "", 50, m_CharacterType, ChangeLookPop::eShowType::boy);
    if (IsAccCell()) {
        EventManager::EVENT_BUY_SPINOFF_ACC.Raise(m_CharacterType);
    } else {
        Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
        SaveHaveState();
    }
    CharacterData* looks = Looks();
    if (looks) looks->SaveBoysItemCount(1);
    // Indexes count from 0 and the message from 1, so the look with index 0 is announced as number
    // 1.
    Alert(SaveText::Format(LocalizeText("SPINOFF_STORY_OPEN"),
                           {looks ? looks->GetBoyName(m_CharacterType) : "", std::to_string(m_LookDataIndex + 1)}));
    // In front of the message.
    OpenNow(pop);
}

// ======== couple looks in the cabinet

void CoupleLookShopUnit::OnUnitEnable() {
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, &CoupleLookShopUnit::EventSelectCoupleBoy);
}

void CoupleLookShopUnit::OnUnitDisable() {
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, &CoupleLookShopUnit::EventSelectCoupleBoy);
}

void CoupleLookShopUnit::InitIndivisual() {
    CharacterData* looks = Looks();
    // Only the couple boy shows a couple look as worn.
    if (!looks || looks->GetCoupleLookBoy() != m_CharacterType)
        SetStateUI(false, IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
}

void CoupleLookShopUnit::EventSelectCoupleBoy(eCharacterType boy) {
    // When another boy takes the role, this cell drops its mark without asking for the saved look,
    // which may not have been updated yet.
    if (boy != m_CharacterType) SetStateUI(false, IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
}

void CoupleLookShopUnit::DoWearItem(bool on) {
    CharacterData* looks = Looks();
    if (!looks) return;
    ShowCabinetAgain();
    // Ending a couple look undresses both: she returns to her previous look and a normal pose, and
    // he gets the kind and index stored under his name in the two "previous look" keys.
    if (!on && looks->GetSavedGirlLookType() == eGirlLookType::CoupleLook) {
        ResetGirlLook();
        EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::NormalLook, eCouplePoseType::NowPose);
        DataManager& data = DataManager::Get();
        const std::string boy(EnumName(m_CharacterType));
        Raise(m_CharacterType, data.Read(CharacterKeys::kPrevLookType.With({boy})),
              data.Read(CharacterKeys::kPrevLookDataIndex.With({boy})));
        return;
    }
    // The previous couple boy goes back to his last look of his own; nobody saved, or the
    // same boy, has nothing to go back to.
    const eCharacterType previous = looks->GetCoupleLookBoy();
    // This needs the old couple boy, so he is read before SaveCoupleLookBoy below overwrites him.
    if (previous != eCharacterType::Undefine && previous != m_CharacterType) looks->SetBoyPrevLook(previous, true);
    // Raised ahead of the look itself, so the other boys' cells have lost their marks by the time
    // this boy's look is announced.
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(m_CharacterType);
    Raise(m_CharacterType, eBoyLookType::CoupleLook, m_LookDataIndex);
    looks->SaveCoupleLookBoy(m_CharacterType);
    // The girl's matching look is found by name: boy_2 with index 0 gives "boy_2_0". A couple look
    // added for a boy needs an enum member of that name, otherwise Undefine is saved.
    const std::string coupleName = std::string(EnumName(m_CharacterType)) + "_" + std::to_string(m_LookDataIndex);
    looks->SaveGirlCoupleLook(
        ParseEnumOr<CharacterData::eGirlCoupleLookType>(coupleName, CharacterData::eGirlCoupleLookType::Undefine));
    // Raised after the save, so that a listener reading her saved look finds the couple look.
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::NowPose);
    EventManager::EVENT_GIRL_WEAR_ITEM.Raise();
}

void CoupleLookShopUnit::BuyLookItemOK() {
    ShopLookUnit::BuyLookItemOK();
    // Owned first, then worn, then announced. The look dresses both of them, so it counts once for
    // the girl's reward mission and once for the boy's.
    SaveHaveState();
    DoWearItem(true);
    CreateChangeLookPop();
    if (CharacterData* looks = Looks()) {
        looks->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, 1);
        looks->SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, 1);
    }
    if (DateOpenAlertPop* date = dateOpenAlertPop.get()) {
        date->openDateBoy = m_CharacterType;
        // The date's number counts from 1, the look's index from 0. Queued after the change popup,
        // so the two are announced in that order.
        date->dateIndex = m_LookDataIndex + 1;
        Queue(date);
    }
}

void CoupleLookShopUnit::CreateChangeLookPop() {
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), CellName(), "", 100, m_CharacterType, ChangeLookPop::eShowType::couple);
    ChangeLookEffect();
    // Queued rather than opened at once, unlike the spin-off cell's popup.
    Queue(pop);
}

void CoupleLookShopUnit::ResetGirlLook() {
    if (CharacterData* looks = Looks()) looks->SetGirlPrevLook();
}

void CoupleLookShopUnit::ChangeLookEffect() { PlaySound(kChangeLookSound); }

// ======== a boy's row

void ShopLookGroupUnit::InitBoyLookUnit(eCharacterType boyType, ScrollView* scrollView) {
    dragScrollView = scrollView;
    // Has to be set before CreateShopUnit, which reads the boy from this field for the names and
    // for the cells. The grid is arranged only once the cells exist.
    m_CurBoyType = boyType;
    CreateShopUnit(BoyLookFile(boyType, curBoyLookType), scrollView);
    if (Grid* grid = lookUnitGrid.get()) grid->Reposition();
    SetShowCharacter(boyType);
}

void ShopLookGroupUnit::CreateShopUnit(const nlohmann::json& looks, ScrollView* scrollView) {
    const GameObject* cell = shopLookUnit.get();
    GameObject* root = unitRoot.get();
    if (!cell || !root) return;
    const std::string boy(EnumName(m_CurBoyType)), kind(EnumName(curBoyLookType));
    // An entry's place in the file becomes the look's data index, the number that ownership and
    // the worn look are stored under. New looks therefore belong at the end; inserting one earlier
    // would shift the meaning of saved indexes.
    for (size_t i = 0; i < looks.size(); ++i) {
        // An entry without shop info still gets its cell, so the indexes of those after it stay
        // right.
        const nlohmann::json& info = looks[i].is_object() && looks[i].contains(SHOP_INFO) ? looks[i][SHOP_INFO] : nlohmann::json();
        const std::string price = Member(info, LOOK_BUY_VALUE);
        int value = 0;
        // Reads the leading digits without throwing: "300" gives 300, while an empty text, one
        // that starts with no number, or one too large for an int leaves the value at 0.
        if (!price.empty()) std::from_chars(price.data(), price.data() + price.size(), value);
        // For boy_1, SpecialLook and the first entry the text key is "ITEM_boy_1_SpecialLook_0",
        // so each new look needs a text under its index.
        const std::string name = LocalizeText(SaveText::Format("ITEM_{0}_{1}_{2}", {boy, kind, std::to_string(i)}));
        GameObject* copy = PlaceCopy(*cell, root);
        copy->name = "Look_" + std::to_string(i);
        if (auto* unit = copy->GetComponent<ShopLookUnit>())
            unit->InitLookUnit(Member(info, ICON_SPRITE_NAME), name, scrollView, m_CurBoyType, curBoyLookType,
                               static_cast<int>(i), value, "");
    }
}

void ShopLookGroupUnit::SetShowCharacter(eCharacterType boyType) {
    Sprite* picture = showCharacterSprite.get();
    if (!picture) return;
    // The picture's object is switched both ways, so a row that uses no character image hides it
    // and does not load one.
    picture->gameObject()->SetActive(isUseCharacterImage);
    if (isUseCharacterImage) SetPicture(picture, SaveText::Format(showCharacterNameHeader, {EnumName(boyType)}), false);
}

}  // namespace hl
