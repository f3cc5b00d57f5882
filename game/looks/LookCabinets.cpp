// LookCabinets: the cabinet layer, its tabs and the look lists with their cells.
#include "game/looks/LookCabinets.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/GirlSpecialLookItems.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeHub.h"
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
using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
using eNormalLookParts = CommonDefine::eNormalLookParts;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;

void ShowCabinetAgain() {
    if (WardrobeHub* hub = FindWardrobeHub()) hub->ShowClothCabinet();
}

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* obj = o.get()) obj->SetActive(on);
}

// Carries a look change for a boy to its listeners. There is no separate event for taking a look
// off: callers raise DefaultLook with index 0 instead.
void Raise(eCharacterType boy, eBoyLookType kind, int index) { EventManager::EVENT_SELECT_BOY_LOOK.Raise(boy, kind, index); }
}  // namespace

// ======== tabs

void ShopTapUnit::SetActiveType(eTapActiveType type) {
    // The scene's colour array has to hold the active title colour at 0 and the inactive one at 1.
    const bool active = type == eTapActiveType::active;
    if (Sprite* bg = tapBGSprite.get()) SetPicture(bg, active ? ACTIVE_TAP_BG : DEACTIVE_TAP_BG, false);
    if (Label* title = tapTitle.get()) title->color = tapTitleColor[active ? 0 : 1];
}

// Each tab gets the chosen number and compares it with its own, so one pass over the tabs lights
// the new one and dims the old one without remembering which was lit.
void ClothRoomTapUnit::OnSelectTap(int selectTapType) {
    SetActiveType(tapType == selectTapType ? eTapActiveType::active : eTapActiveType::deactive);
}

ClothRoomTapController::ClothRoomTapController() { RegisterMethod("OnTapBtn", &ClothRoomTapController::OnTapBtn); }

// Enabling the layer selects the default tab again, so the tab chosen before it was hidden is not
// kept.
void ClothRoomTapController::OnEnable() { OnTapBtn(static_cast<int>(defaultTapType)); }

void ClothRoomTapController::OnTapBtn(int tapType) {
    // The order of these names is the tab numbering, and the same number indexes cabinetObjArr.
    // Tab 2, for example, takes the tip built from "hisLook" and shows cabinetObjArr[2], so names
    // and cabinets have to be reordered together.
    static constexpr const char* kTabNames[] = {"myLook", "coupleLook", "hisLook", "specialLook"};
    // Has to come before the cast and the lookup, because the number comes in as a plain int;
    // anything outside 0 to 3 leaves the current tab as it is.
    if (tapType < 0 || tapType >= static_cast<int>(std::size(kTabNames))) return;
    m_CurTap = static_cast<eTapType>(tapType);
    SetText(tipLabel, LocalizeText(SaveText::Format(TIP_STRING_HEADER, {kTabNames[tapType]})));
    for (auto& unit : tapUnitArr)
        if (unit) unit->OnSelectTap(tapType);
    SetShowCurCabinet(tapType);
}

// Switches on the cabinet whose position equals the tab number and switches off the others. Slots
// left empty in the scene are skipped by SetActive.
void ClothRoomTapController::SetShowCurCabinet(int tapType) {
    for (size_t i = 0; i < cabinetObjArr.size(); ++i) SetActive(cabinetObjArr[i], static_cast<int>(i) == tapType);
}

// ======== the layer

ClothCabinetManager::ClothCabinetManager() {
    RegisterMethod("OnSelectItemTween", &ClothCabinetManager::OnSelectItemTween);
}

// ======== list bases

void LookCabinetController::InitObject() {
    // The flag is set before any building, so a second call returns at once even if the first one
    // found no template or root. Both references have to be in place before the cabinet first
    // starts.
    if (m_Built) return;
    m_Built = true;
    const GameObject* group = lookGroupUnit.get();
    GameObject* root = unitListRoot.get();
    if (group && root) {
        // Both ends are included, so the boys' enum values have to stay consecutive from boy_1 to
        // boy_6 for each boy to get one group.
        for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b) {
            GameObject* copy = PlaceCopy(*group, root);
            copy->name = std::string(EnumName(static_cast<eCharacterType>(b)));  // "boy_1"
            if (auto* unit = copy->GetComponent<ShopLookGroupUnit>()) unit->InitBoyLookUnit(static_cast<eCharacterType>(b), scrollView.get());
        }
    }
    // Lays out the boys' groups before InitIndivisual runs. A cabinet that adds rows there has to
    // reposition the grid itself, as SpecialLookCabinet does, and the scroll position is reset
    // last so that it is worked out on the finished list.
    if (Grid* grid = listGrid.get()) grid->Reposition();
    InitIndivisual();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

// Adds the heroine's rows under the same root after the boys' groups. InitObject calls this during
// its single build, so CharacterData has to be available by then for the rows to appear.
void SpecialLookCabinet::InitIndivisual() {
    CharacterData* looks = Looks();
    const GameObject* group = girlSpecialLookGroupUnit.get();
    GameObject* root = unitListRoot.get();
    if (!looks || !group || !root) return;
    for (int i = 0; i < looks->GetSpecialLookGroupCount(); ++i)
        if (auto* unit = PlaceCopy(*group, root)->GetComponent<GirlSpecialLookGroupUnit>()) unit->InitLookUnit(scrollView.get());
    // The base laid out the grid before these rows existed, so it has to be done once more.
    if (Grid* grid = listGrid.get()) grid->Reposition();
}

// ======== the heroine's normal items

CabinetMyLookUnit::CabinetMyLookUnit() {
    using Self = CabinetMyLookUnit;
    RegisterMethod("OnSelectItem", &Self::OnSelectItem);
    RegisterMethod("CheckBuyLookItem", &Self::CheckBuyLookItem);
    RegisterMethod("CheckSetItem", &Self::CheckSetItem);
    RegisterMethod("ChangeLookEffect", &Self::ChangeLookEffect);
}

void CabinetMyLookUnit::OnEnable() {
    // A cell can be enabled before InitUnitObject has told it its series and part; until then
    // there is no state to draw. The returned value is not needed here, since an item that is not
    // owned keeps the price drawn when the cell was filled.
    if (m_Filled) SetStateUIAndIsHaveItem();
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Subscribe(this, &CabinetMyLookUnit::EventSelectMyLookItem);
}

void CabinetMyLookUnit::OnDisable() {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Unsubscribe(this, &CabinetMyLookUnit::EventSelectMyLookItem);
}

// Fills the cell from one entry of the item table. Series and part are stored first because
// IsSetCell and the ownership checks below depend on them, and the texts kept in members are used
// again when the item is bought.
void CabinetMyLookUnit::InitUnitObject(const nlohmann::json& itemInfo, eGirlNormalLookType lookType, eNormalLookParts part,
                                       ScrollView* scrollView) {
    thisLookType = lookType;
    thisLookPart = part;
    dragScrollView = scrollView;
    m_Filled = true;
    const std::string series(EnumName(lookType)), partName(EnumName(part));
    SetText(itemNameLabel, LocalizeText(SaveText::Format("ITEM_{0}_{1}", {series, partName})));
    m_OriginPrice = Member(itemInfo, "OriginPrice");
    m_AttractionValue = Member(itemInfo, "AttractionValue");
    if (Label* origin = originPriceLabel.get()) origin->gameObject()->SetActive(!m_OriginPrice.empty());
    if (!m_OriginPrice.empty()) SetText(originPriceLabel, m_OriginPrice);
    SetText(attractionLabel, m_AttractionValue);
    // These two flags have to be set before the first SetStateUI call, which reads them to replace
    // the price with a coupon or pack text.
    isCouponItem = GetIsCouponItem(lookType);
    isPackItem = GetIsPackItem(lookType);
    const std::string sellPrice = Member(itemInfo, "SellPrice");
    SetActive(moneyUIObj, !sellPrice.empty());
    if (Label* name = itemNameLabel.get()) name->color = colorArr[IsSetCell() ? 0 : 1];
    // A set of which parts are owned keeps its "cannot buy" state rather than a price.
    if (!SetStateUIAndIsHaveItem() && !(IsSetCell() && IsAlreadyHavePart())) {
        // Reached when the item is not owned and is not a set with some parts already bought. The
        // price is handed over as the tag text, in the place where an owned item gets its "put on"
        // or "put off" key.
        SetStateUI(false, IsSetCell() ? SET_SPRITE : DONTHAVE_UNIT_SPRITE, IsSetCell() ? SET_TAG_SPRITE : DONTHAVE_UNIT_TAG_SPRITE,
                   sellPrice, true);
    }
    // Kept as text, because the confirm popup, CanBuy and PayGold all take it in that form.
    m_ThisItemPrice = sellPrice;
    SetPicture(iconSprite.get(), SaveText::Format(ICON_FILE_HEADER, {partName, std::to_string(EnumValue(lookType))}));
    SetActive(devideLine, IsSetCell());
}

// Draws the state of an owned item and returns true, or returns false so that the caller can draw
// the price. A partly owned set is the exception: it is drawn here as not for sale and still
// returns false, which is why InitUnitObject asks IsAlreadyHavePart as well.
bool CabinetMyLookUnit::SetStateUIAndIsHaveItem() {
    SetActive(wearStateFrameObj, false);
    CharacterData* looks = Looks();
    if (!looks) return false;
    // While a couple boy is saved, the heroine's normal items are shown as not worn, whatever the
    // normal wear data says.
    const bool noCouple = looks->GetCoupleLookBoy() == eCharacterType::Undefine;
    if (IsSetCell()) {
        // A set counts as owned when all its parts are, however they were bought. This has to be
        // asked before IsAlreadyHavePart, which is also true for a complete set.
        if (!looks->IsHaveAllPartItems(thisLookType)) {
            // A set of which parts were bought one by one is no longer sold.
            if (IsAlreadyHavePart()) SetStateUI(false, SET_SPRITE, SET_TAG_SPRITE, "COMMON_CANNOT_BUY", false);
            return false;
        }
        const bool worn = noCouple && looks->IsWearAllSameType(thisLookType);
        SetStateUI(worn, SET_SPRITE, SET_TAG_SPRITE, worn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON", false);
        return true;
    }
    if (!looks->IsHaveGirlLookItem(thisLookType, thisLookPart)) return false;
    const bool worn = noCouple && looks->IsGirlWearLook(thisLookType, thisLookPart);
    SetStateUI(worn, HAVE_UNIT_SPRITE, HAVE_UNIT_TAG_SPRITE, worn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON", false);
    return true;
}

// Draws the frame, tag, text and money group for one state. The coupon and pack texts are applied
// at the end so that they win over the price and the money group the caller asked for.
void CabinetMyLookUnit::SetStateUI(bool isWear, const std::string& frame, const std::string& tag, const std::string& tagText,
                                   bool isShowMoneyGroup) {
    SetActive(moneyUIObj, isShowMoneyGroup);
    SetActive(wearStateFrameObj, isWear);
    SetPicture(frameSprite.get(), frame, false);
    SetPicture(frameTagSprite.get(), tag, false);
    SetText(sellPriceLabel, LocalizeText(tagText));
    // Once owned, a coupon or pack item looks like any other item. If a series is in both lists,
    // the coupon text is used, in the same order in which OnSelectItem decides.
    if (!OwnsOwnItem() && (isCouponItem || isPackItem)) {
        SetActive(moneyUIObj, false);
        SetText(sellPriceLabel, LocalizeText(isCouponItem ? "COUPON_ITEM" : "PACK_ITEM"));
    }
}

bool CabinetMyLookUnit::GetIsCouponItem(eGirlNormalLookType lookType) const {
    return std::find(couponLookType.begin(), couponLookType.end(), lookType) != couponLookType.end();
}

bool CabinetMyLookUnit::GetIsPackItem(eGirlNormalLookType lookType) const {
    return std::find(packLookType.begin(), packLookType.end(), lookType) != packLookType.end();
}

// True from the first owned part up to all four, so callers rule out the complete set first. The
// Set entry itself is not asked about, only the four single parts.
bool CabinetMyLookUnit::IsAlreadyHavePart() const {
    CharacterData* looks = Looks();
    if (!looks) return false;
    for (auto part : {eNormalLookParts::Acc, eNormalLookParts::Hair, eNormalLookParts::Top, eNormalLookParts::Bottom})
        if (looks->IsHaveGirlLookItem(thisLookType, part)) return true;
    return false;
}

bool CabinetMyLookUnit::OwnsOwnItem() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveGirlLookItem(thisLookType, thisLookPart);
}

// Handles a tap by walking the cases in a fixed order: owned, coupon, pack, single part, then the
// three states of a set. Ownership comes first so that an item gained by coupon or pack can be
// worn instead of leading back to the message or the package page.
void CabinetMyLookUnit::OnSelectItem() {
    CharacterData* looks = Looks();
    if (!looks) return;
    if (OwnsOwnItem()) {
        // The couple look is cleared before SelectItem raises its event, so listeners already find
        // it gone.
        looks->SaveGirlCoupleLook(CharacterData::eGirlCoupleLookType::Undefine);
        PlayChangeLook();
        SelectItem();
        SaveCloud();
        return;
    }
    if (isCouponItem) {
        Alert(LocalizeText("COUPON_ITEM_POP"));
    } else if (isPackItem) {
        if (WardrobeHub* hub = FindWardrobeHub()) hub->OnPackageBtn();
    } else if (!IsSetCell()) {
        OpenBuyItemConfirmPop();
    } else if (looks->IsHaveAllPartItems(thisLookType)) {
        // Worn without sound, particle or upload.
        looks->SaveGirlCoupleLook(CharacterData::eGirlCoupleLookType::Undefine);
        SelectItem();
    } else if (!IsAlreadyHavePart()) {
        // A set is sold only while none of its parts is owned. With just the Top bought, for
        // example, the tap ends in the "cannot buy" message below.
        OpenBuyItemConfirmPop();
    } else {
        Alert(LocalizeText("CANNOT_BUY_DESC"));
    }
}

// Announces the choice to the other cells and listeners. When the piece just chosen completes a
// series, such as a Top joining the Acc, Hair and Bottom of the same series, a second event
// follows for the Set.
void CabinetMyLookUnit::SelectItem() {
    ShowCabinetAgain();
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(thisLookType, thisLookPart, true);
    CharacterData* looks = Looks();
    // Asked after the first event, because it has to see the wear state that the event's listeners
    // leave behind.
    if (!IsSetCell() && looks && looks->IsWearAllSameType(thisLookType))
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(thisLookType, eNormalLookParts::Set, false);
}

// Only fills and opens the question; the gold is taken in CheckBuyLookItem.
void CabinetMyLookUnit::OpenBuyItemConfirmPop() {
    OpenNow(FillConfirm(buyItemConfirmPop.get(), gameObject(), TextOf(itemNameLabel), m_ThisItemPrice, m_OriginPrice,
                        iconSprite.get(), frameSprite.get(), frameTagSprite.get(), ""));
}

// Completes a purchase. The price is checked before anything changes, then the gold is paid, the
// item selected, the attraction and mission counts updated and the popup added. The upload comes
// last so that it follows all of these changes.
void CabinetMyLookUnit::CheckBuyLookItem() {
    if (!CanBuy(m_ThisItemPrice)) return;
    PayGold(m_ThisItemPrice);
    SelectItem();
    if (CharacterData* looks = Looks()) looks->SetGirlAttractionValue(SaveText::ToFloat(m_AttractionValue), true);
    SaveGirlHaveItemCount();
    CreateChangeLookPop();
    SaveCloud();
}

void CabinetMyLookUnit::SaveGirlHaveItemCount() {
    // A set adds 4 to the mission count, one for each of its parts, so buying it counts as much as
    // buying Acc, Hair, Top and Bottom one by one.
    if (CharacterData* looks = Looks()) looks->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, IsSetCell() ? 4 : 1);
}

void CabinetMyLookUnit::CreateChangeLookPop() {
    // No boy is involved in the heroine's own items, so Undefine is passed for him. The attraction
    // text is the one from the item table, the same value CheckBuyLookItem adds.
    ChangeLookPop* pop =
        FillChangeLook(changeLookPopObj.get(), TextOf(itemNameLabel),
                       SaveText::Format(LocalizeText("ATTRACTION_ALERT"), {m_AttractionValue}), IsSetCell() ? 100 : 50,
                       eCharacterType::Undefine, ChangeLookPop::eShowType::girl);
    if (RPopupManager* popups = Popups(); popups && pop) popups->AddForcePopup(pop, false);
}

void CabinetMyLookUnit::ChangeLookEffect() { PlaySound(kChangeLookSound); }

void MyLookCabinet::InitObject() {
    // This cabinet guards on its item table and not on m_Built. A null table means it has not been
    // read yet, so a call that finds no DataManager can be followed by a later one that builds the
    // list.
    if (!jsonObj.is_null()) return;
    m_Built = true;
    DataManager* data = DataManager::Find();
    if (!data) return;
    jsonObj = data->GetJsonData(SaveText::Format(DATE_TITLE_FILEPATH, {GameLanguageFolder()}));
    if (!jsonObj.is_object()) {
        Log::Warning("MyLookCabinet: no item table");
        // An empty object is no longer null, so after a failed read the next call returns at once
        // and does not read the file again.
        jsonObj = nlohmann::json::object();
        return;
    }
    const int count = static_cast<int>(jsonObj.size());
    // The number of entries limits which series are tried, while each entry is found by name. A
    // table with 10 entries is searched for series 0 to 9, so the table has to cover the enum from
    // its start without gaps. A series that should stay hidden belongs in notShowLookType and
    // keeps its entry.
    for (int i = 0; i < count && i < EnumValue(eGirlNormalLookType::MAXCOUNT); ++i) {
        const auto series = static_cast<eGirlNormalLookType>(i);
        const std::string name(EnumName(series));
        if (!IsShowLookType(series) || !jsonObj.contains(name)) continue;
        SetItemUnit(series, jsonObj[name]);
    }
    if (Grid* grid = listGrid.get()) grid->Reposition();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

// Makes one cell per part found in the series' entry. As with the series, the entry count limits
// the part numbers tried and the names pick the data, so the key order inside the file does not
// matter.
void MyLookCabinet::SetItemUnit(eGirlNormalLookType lookType, const nlohmann::json& unitJson) {
    const GameObject* cell = myLookUnit.get();
    GameObject* root = unitListRoot.get();
    if (!cell || !root || !unitJson.is_object()) return;
    const int parts = static_cast<int>(unitJson.size());
    for (int p = 0; p < parts && p < EnumValue(eNormalLookParts::MAXCOUNT); ++p) {
        const auto part = static_cast<eNormalLookParts>(p);
        const std::string name(EnumName(part));
        if (!unitJson.contains(name)) continue;
        GameObject* copy = PlaceCopy(*cell, root);
        copy->name = std::string(EnumName(lookType)) + "_" + name;  // "Spring_Top"
        if (auto* unit = copy->GetComponent<CabinetMyLookUnit>()) unit->InitUnitObject(unitJson[name], lookType, part, scrollView.get());
    }
}

bool MyLookCabinet::IsShowLookType(eGirlNormalLookType itemType) const {
    return std::find(notShowLookType.begin(), notShowLookType.end(), itemType) == notShowLookType.end();
}

// ======== the boys' looks: the base cell

ShopLookUnit::ShopLookUnit() {
    RegisterMethod("OnSelectLookItem", &ShopLookUnit::OnSelectLookItem);
    RegisterMethod("CheckBuyLookItem", &ShopLookUnit::CheckBuyLookItem);
    RegisterMethod("OnGoToGoGotyaPage", &ShopLookUnit::OnGoToGoGotyaPage);
}

// Subscribes, then redraws a cell that already has its data, since looks may have changed while it
// was disabled. InitIndivisual follows SetStateUI because kinds of cells use it to correct what
// the base has just drawn.
void ShopLookUnit::OnEnable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &ShopLookUnit::HandleSelectBoyLook);
    if (m_IsInitUnit) {
        SetStateUI();
        InitIndivisual();
    }
    OnUnitEnable();
}

void ShopLookUnit::OnDisable() {
    OnUnitDisable();
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &ShopLookUnit::HandleSelectBoyLook);
}

// Gives the cell its identity: boy, look kind and index together name one look in the save data.
// These are stored before SetStateUI and InitIndivisual, which both look ownership up by them.
void ShopLookUnit::InitLookUnit(const std::string& iconSpriteName, const std::string& iconName, ScrollView* scrollView,
                                eCharacterType characterType, eBoyLookType lookType, int dataIndex, int buyValue,
                                const std::string& adjustKey) {
    SetPicture(iconSprite.get(), TrimQuotes(iconSpriteName));
    SetText(lookNameLabel, TrimQuotes(iconName));
    dragScrollView = scrollView;
    m_CharacterType = characterType;
    m_BoyLookType = lookType;
    m_LookDataIndex = dataIndex;
    // Held as text since the label, the confirm popup, CanBuy and PayGold all use that form; 300
    // becomes "300".
    m_BuyValue = std::to_string(buyValue);
    m_AdjustKey = adjustKey;
    m_IsInitUnit = true;
    SetStateUI();
    InitIndivisual();
}

bool ShopLookUnit::IsHaveItem(eCharacterType boy, eBoyLookType kind, int index) {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveBoyItem(boy, kind, index);
}

// Kind and index both have to match, because each kind counts from 0. A saved couple look 0 must
// not mark the boy's spin-off look 0 as worn.
bool ShopLookUnit::IsWearItem(eCharacterType boy, eBoyLookType kind, int index) {
    CharacterData* looks = Looks();
    return looks && looks->GetSavedBoyLookType(boy) == kind && looks->GetSavedBoyLookIndex(boy) == index;
}

void ShopLookUnit::SetStateUI() {
    SetStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex),
               IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
}

// Worn is tested before owned, and owned before the gold price. A cell that is neither worn nor
// owned and is not sold for gold gets the Sell frame but no text here; its text is left to the
// derived class.
void ShopLookUnit::SetStateUI(bool isWear, bool isHave) {
    // Switched off first and back on only in the price case, so a cell that has just been bought
    // loses its gold icon.
    SetActive(goldIcon, false);
    SetActive(selectObj, isWear);
    eCurConsumeType frame = eCurConsumeType::Sell;
    if (isWear) {
        SetText(stateLabel, LocalizeText("COMMON_PUT_OFF"));
        frame = eCurConsumeType::Wear;
    } else if (isHave) {
        SetText(stateLabel, LocalizeText("COMMON_PUT_ON"));
        frame = eCurConsumeType::Have;
    } else if (curBuyType == eItemBuyType::gold) {
        SetText(stateLabel, m_BuyValue);
        SetActive(goldIcon, true);
    }
    SetFrameSprite(frame);
    // Has to stay last: it lets a derived class overwrite the text and frame chosen above, as
    // SpecialLookShopUnit does.
    SetStateUIMenually();
}

void ShopLookUnit::SetFrameSprite(eCurConsumeType type) {
    // The scene's array is indexed by the consume state, so it needs an entry for each state, in
    // the order of the enum.
    SetFrame(frameSprite.get(), frameTagSprite.get(), static_cast<int>(frameSpriteTypeArr[static_cast<size_t>(type)]));
}

// Kind and index are ignored on purpose: a boy has one saved look, so choosing any look of his can
// take the mark from this cell. Cells with a listed index draw their own state and are left out.
void ShopLookUnit::EventSelectBoyLook(eCharacterType boy, eBoyLookType, int) {
    if (IsMenuallyItem(m_LookDataIndex)) return;
    if (boy == m_CharacterType) SetStateUI();
}

bool ShopLookUnit::IsMenuallyItem(int index) const {
    return std::find(menuallyItemIndexArr.begin(), menuallyItemIndexArr.end(), index) != menuallyItemIndexArr.end();
}

// Handles a tap: a listed index goes to the derived class, a worn look comes off, an owned one
// goes on, and the rest leads to the gold purchase or the prompt. Worn has to be tested before
// owned, or a second tap would put the look on again instead of taking it off.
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
    SaveCloud();
}

// Plays the effect after the caller has changed the look. If boy_1 is invited and a spin-off look
// of boy_3 is tapped, the look still changes but nothing is played; for the other look kinds the
// invited boy does not matter.
void ShopLookUnit::ChangeLookParticle() {
    CharacterData* looks = Looks();
    const bool ownLook = m_BoyLookType == eBoyLookType::SpinOffLook || m_BoyLookType == eBoyLookType::SpecialLook;
    // Only the invited boy stands in the hub to show a spin-off or special look.
    if (ownLook && (!looks || m_CharacterType != looks->GetCurInviteBoyType())) return;
    PlayChangeLook();
}

void ShopLookUnit::OpenBuyItemConfirmPop() {
    OpenNow(FillConfirm(buyItemConfirmPop.get(), gameObject(), CellName(), m_BuyValue, "", iconSprite.get(),
                        frameSprite.get(), frameTagSprite.get(), m_AdjustKey));
}

// The gold is checked when the purchase is confirmed, not when the popup opens. BuyLookItemOK is
// then reached through the derived class, which adds wearing and popups to the payment.
void ShopLookUnit::CheckBuyLookItem() {
    if (CanBuy(m_BuyValue)) BuyLookItemOK();
}

// The base part only takes the gold. Overrides call it first and then do what their kind of look
// needs.
void ShopLookUnit::BuyLookItemOK() { PayGold(m_BuyValue); }

void ShopLookUnit::SaveHaveState() {
    if (CharacterData* looks = Looks()) looks->SetBoyHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex);
}

void ShopLookUnit::OnGoToGoGotyaPage() { GoToGotya(); }

void ShopLookUnit::RefreshObject() {
    SetStateUI();
    InitIndivisual();
}

std::string ShopLookUnit::CellName() const { return TextOf(lookNameLabel); }

// ======== special looks of the boys

bool SpecialLookShopUnit::Owned() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveBoySpecialLook(m_CharacterType, m_LookDataIndex);
}

// Called at the end of the base SetStateUI, so it replaces the text and frame chosen there with
// the special look's own.
void SpecialLookShopUnit::SetStateUIMenually() {
    if (Owned()) {
        SetSpecialStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
        return;
    }
    SetText(stateLabel, LocalizeText("COMMON_GOTYA_ITEM"));
    SetFrameSprite(eCurConsumeType::Sell);
}

// The flag decides the text alone. An owned special look has the Wear frame whether it is on or
// off; selectObj is what marks the one being worn.
void SpecialLookShopUnit::SetSpecialStateUI(bool isPutOn) {
    const bool owned = Owned();
    SetText(stateLabel, LocalizeText(!owned ? "COMMON_GOTYA_ITEM" : isPutOn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON"));
    SetFrameSprite(owned ? eCurConsumeType::Wear : eCurConsumeType::Sell);
}

// Redraws the boy's other cells. If look 3 of boy_2 is chosen, his cells 0, 1 and 2 are redrawn
// here, while cell 3 keeps what SetItemMenually drew for it before raising the event.
void SpecialLookShopUnit::EventSelectBoyLook(eCharacterType boy, eBoyLookType, int index) {
    if (boy == m_CharacterType && index != m_LookDataIndex)
        SetStateUI(IsWearItem(m_CharacterType, m_BoyLookType, m_LookDataIndex), Owned());
}

void SpecialLookShopUnit::SetItemMenually(eCharacterType boy, eBoyLookType kind, int index) {
    // Both answers are taken before anything is raised, because wearing or taking off changes what
    // the save data would say afterwards.
    const bool owned = Owned();
    const bool worn = IsWearItem(boy, kind, index);
    SetActive(selectObj, !worn);
    // Draws the state the tap is about to bring, ahead of the event, since EventSelectBoyLook
    // leaves the tapped cell itself alone.
    SetSpecialStateUI(!worn);
    if (worn) {
        DoWearItem(false);
        ChangeLookParticle();
        ShowCabinetAgain();
    } else if (owned) {
        DoWearItem(true);
        CharacterData* looks = Looks();
        // Boy number, kind and index make the key; a boy of value 2 with SpecialLook and index 1
        // gives "2_SpecialLook_1". It is saved once the popup has been shown, so the popup appears
        // only the first time the look is put on.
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
        // Takes back the mark switched on above, as the tap did not put the look on.
        SetActive(selectObj, false);
        GotyaPrompt(gameObject());
    }
}

// Ownership is saved before the event, so cells that redraw on it find the look owned.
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

// Without character data the boy counts as wearing the default look. The scene's list decides
// which look kinds go with the accessory.
bool SpinOffShopUnit::IsCanWearAccType(eCharacterType boy) const {
    CharacterData* looks = Looks();
    const eBoyLookType kind = looks ? looks->GetSavedBoyLookType(boy) : eBoyLookType::DefaultLook;
    return std::find(canWearAccType.begin(), canWearAccType.end(), kind) != canWearAccType.end();
}

// The accessory cell shares this class with the look cells, but its state lives in separate save
// data. It is therefore drawn again here over what the base worked out from the look index.
void SpinOffShopUnit::InitIndivisual() {
    if (!IsAccCell()) return;
    SetStateUI(IsWearAcc(m_CharacterType), IsHaveAcc(m_CharacterType));
    CheckCanWearSpinOffAcc();
}

// Raises the wear event with the answer as its flag: true again when the look kind goes with the
// accessory, false when it does not. If the accessory is not worn, nothing is raised.
void SpinOffShopUnit::CheckCanWearSpinOffAcc() {
    // The accessory comes off when the boy's look kind does not allow it.
    if (IsWearAcc(m_CharacterType)) EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(m_CharacterType, IsCanWearAccType(m_CharacterType));
}

void SpinOffShopUnit::SetItemMenually(eCharacterType boy, eBoyLookType, int) {
    CharacterData* looks = Looks();
    const bool invited = looks && looks->GetCurInviteBoyType() == boy;
    const bool wear = !IsWearAcc(boy);
    // Taking the accessory off needs no ownership check; putting it on does, and without it the
    // tap leads to the purchase.
    if (!wear || IsHaveAcc(boy)) {
        if (invited) ShowCabinetAgain();
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, wear);
        ChangeLookParticle();
    } else {
        OpenBuyItemConfirmPop();
    }
    // Read again after the events, so the cell shows what was really saved. If the accessory is
    // on, it is then checked once more against the boy's current look kind.
    SetStateUI(IsWearAcc(boy), IsHaveAcc(boy));
    CheckCanWearSpinOffAcc();
}

void SpinOffShopUnit::EventWearSpinOffAcc(eCharacterType boy, bool isWear) {
    // The event reaches each enabled spin-off cell, so only the accessory cell of the boy
    // concerned may act on it.
    if (!IsAccCell() || boy != m_CharacterType) return;
    if (isWear) DoWearAcc(boy);
    SetStateUI(isWear, IsHaveAcc(boy));
}

// Here the outfit gives way to the accessory: a boy in a look that does not go with it is put back
// to the default look. CheckCanWearSpinOffAcc settles the same conflict the other way round, by
// taking the accessory off.
void SpinOffShopUnit::DoWearAcc(eCharacterType boy) {
    if (!IsCanWearAccType(boy)) Raise(boy, eBoyLookType::DefaultLook, 0);
}

// A bought accessory is put on at once, and the wear event takes it through the same path as a
// tap.
void SpinOffShopUnit::EventBuySpinOffAcc(eCharacterType boy) { EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, true); }

void SpinOffShopUnit::DoWearItem(bool on) {
    CharacterData* looks = Looks();
    // The cabinet view is brought back only for the invited boy, because a change to another boy's
    // look cannot be seen in the hub.
    if (looks && looks->GetCurInviteBoyType() == m_CharacterType) ShowCabinetAgain();
    if (IsAccCell())
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(m_CharacterType, on);
    else if (on)
        Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
    else
        Raise(m_CharacterType, eBoyLookType::DefaultLook, 0);
}

// Pays, then puts on either the accessory or the look, and counts one item for the boys. The popup
// is filled early but opened as the last step.
void SpinOffShopUnit::BuyLookItemOK() {
    ShopLookUnit::BuyLookItemOK();
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), CellName(), "", 50, m_CharacterType, ChangeLookPop::eShowType::boy);
    if (IsAccCell()) {
        EventManager::EVENT_BUY_SPINOFF_ACC.Raise(m_CharacterType);
    } else {
        Raise(m_CharacterType, m_BoyLookType, m_LookDataIndex);
        SaveHaveState();
    }
    CharacterData* looks = Looks();
    if (looks) looks->SaveBoysItemCount(1);
    // Look indexes start at 0 and the story numbers shown to the player at 1, so look 0 announces
    // story 1.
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

// Choosing a couple boy takes the worn mark from the cells of the others. The heroine's special
// looks raise this with Undefine, which matches no boy and so clears the mark on his cells too.
void CoupleLookShopUnit::EventSelectCoupleBoy(eCharacterType boy) {
    if (boy != m_CharacterType) SetStateUI(false, IsHaveItem(m_CharacterType, m_BoyLookType, m_LookDataIndex));
}

// Puts the couple look on or takes it off for both the boy and the heroine. Saving and raising are
// interleaved here, and listeners read the saved data, so the order of the steps matters.
void CoupleLookShopUnit::DoWearItem(bool on) {
    CharacterData* looks = Looks();
    if (!looks) return;
    ShowCabinetAgain();
    // Taking off applies only while the heroine still has a couple look. If she has changed since
    // and only the boy is still in his, the code goes on below and dresses both as a couple again.
    if (!on && looks->GetSavedGirlLookType() == eGirlLookType::CoupleLook) {
        ResetGirlLook();
        EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::NormalLook, eCouplePoseType::NowPose);
        DataManager& data = DataManager::Get();
        const std::string boy(EnumName(m_CharacterType));
        // The boy goes back to the look kind and index saved under his own name, not to the
        // default look.
        Raise(m_CharacterType, data.Read(CharacterKeys::kPrevLookType.With({boy})),
              data.Read(CharacterKeys::kPrevLookDataIndex.With({boy})));
        return;
    }
    // The previous couple boy goes back to his last look of his own; nobody saved, or the
    // same boy, has nothing to go back to.
    const eCharacterType previous = looks->GetCoupleLookBoy();
    if (previous != eCharacterType::Undefine && previous != m_CharacterType) looks->SetBoyPrevLook(previous, true);
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(m_CharacterType);
    Raise(m_CharacterType, eBoyLookType::CoupleLook, m_LookDataIndex);
    // Saved after the previous boy has been read above; the other way round, he would be lost and
    // keep his couple look.
    looks->SaveCoupleLookBoy(m_CharacterType);
    // Boy and index form the enum name: boy_2 with index 1 gives "boy_2_1". A couple look without
    // an entry of that name in eGirlCoupleLookType is saved as Undefine, so a new look needs its
    // enum entry.
    const std::string coupleName = std::string(EnumName(m_CharacterType)) + "_" + std::to_string(m_LookDataIndex);
    looks->SaveGirlCoupleLook(
        ParseEnumOr<CharacterData::eGirlCoupleLookType>(coupleName, CharacterData::eGirlCoupleLookType::Undefine));
    // Raised after the heroine's look is saved, so listeners that dress her find the new one.
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::NowPose);
    EventManager::EVENT_GIRL_WEAR_ITEM.Raise();
}

// Ownership is saved before DoWearItem, since the cells that redraw on its events ask whether the
// look is owned. The look dresses both, so the heroine's and the boy's mission counts each go up
// by one.
void CoupleLookShopUnit::BuyLookItemOK() {
    ShopLookUnit::BuyLookItemOK();
    SaveHaveState();
    DoWearItem(true);
    CreateChangeLookPop();
    if (CharacterData* looks = Looks()) {
        looks->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, 1);
        looks->SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, 1);
    }
    if (DateOpenAlertPop* date = dateOpenAlertPop.get()) {
        date->openDateBoy = m_CharacterType;
        // Dates are numbered from 1 and looks from 0, so buying look 0 announces date 1. This
        // popup is queued after the one from CreateChangeLookPop.
        date->dateIndex = m_LookDataIndex + 1;
        Queue(date);
    }
}

void CoupleLookShopUnit::CreateChangeLookPop() {
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), CellName(), "", 100, m_CharacterType, ChangeLookPop::eShowType::couple);
    ChangeLookEffect();
    Queue(pop);
}

void CoupleLookShopUnit::ResetGirlLook() {
    if (CharacterData* looks = Looks()) looks->SetGirlPrevLook();
}

void CoupleLookShopUnit::ChangeLookEffect() { PlaySound(kChangeLookSound); }

// ======== a boy's row

void ShopLookGroupUnit::InitBoyLookUnit(eCharacterType boyType, ScrollView* scrollView) {
    dragScrollView = scrollView;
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
    // The position in the look file becomes the cell's data index, under which ownership and
    // wearing are saved. Entries must therefore keep their order, and one without shop data still
    // gets a cell so that the later ones keep their numbers.
    for (size_t i = 0; i < looks.size(); ++i) {
        // One branch is a reference and the other a temporary, so the expression yields a copy,
        // which the const reference keeps alive for the rest of this pass.
        const nlohmann::json& info = looks[i].is_object() && looks[i].contains(SHOP_INFO) ? looks[i][SHOP_INFO] : nlohmann::json();
        const std::string price = Member(info, LOOK_BUY_VALUE);
        int value = 0;
        // Text that does not start with a number, or a number too large for int, leaves the value
        // at 0; "300" gives 300. Passing both ends of the string means no terminator is needed.
        if (!price.empty()) std::from_chars(price.data(), price.data() + price.size(), value);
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
    picture->gameObject()->SetActive(isUseCharacterImage);
    // The picture name is built from the boy's enum name, so the atlas has to hold one picture per
    // boy under the scene's name pattern.
    if (isUseCharacterImage) SetPicture(picture, SaveText::Format(showCharacterNameHeader, {EnumName(boyType)}), false);
}

// ======== the heroine's special looks

GirlSpecialLookShopUnit::GirlSpecialLookShopUnit() {
    RegisterMethod("OnSelectItem", &GirlSpecialLookShopUnit::OnSelectItem);
    RegisterMethod("OnGoToGoGotyaPage", &GirlSpecialLookShopUnit::OnGoToGoGotyaPage);
}

void GirlSpecialLookShopUnit::OnEnable() {
    InitItems();
    EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, &GirlSpecialLookShopUnit::EventChangeGirlPose);
}

void GirlSpecialLookShopUnit::OnDisable() {
    EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, &GirlSpecialLookShopUnit::EventChangeGirlPose);
}

// The flag and the index are set before InitItems, which draws nothing without the first and looks
// up ownership by the second.
void GirlSpecialLookShopUnit::InitSpecialLookUnit(int itemIndex, ScrollView* scrollView) {
    isInitObj = true;
    m_ItemIndex = itemIndex;
    InitItems();
    dragScrollView = scrollView;
    const auto rows = LoadGirlSpecialLookItems();
    const auto type = static_cast<CommonDefine::eGirlSpecialLookType>(itemIndex);
    SetText(lookNameLabel, LocalizeText("ITEM_" + std::string(EnumName(type))));
    // The icon table may hold fewer rows than there are looks; a cell beyond its end keeps the
    // picture of the template.
    if (itemIndex >= 0 && itemIndex < static_cast<int>(rows.size())) SetPicture(iconSprite.get(), rows[static_cast<size_t>(itemIndex)].IconSprite);
}

void GirlSpecialLookShopUnit::InitItems() {
    if (isInitObj) SetStateUI(IsWearSpecialItem(), IsHaveSpecialItem());
}

// The look type is checked as well as the number, so a special look still saved from earlier does
// not count as worn once she has changed to a normal or couple look.
bool GirlSpecialLookShopUnit::IsWearSpecialItem() const {
    CharacterData* looks = Looks();
    return looks && looks->GetSavedGirlLookType() == eGirlLookType::SpecialLook &&
           EnumValue(looks->GetSavedSpecialLookType()) == m_ItemIndex;
}

bool GirlSpecialLookShopUnit::IsHaveSpecialItem() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveGirlSpecialLook(m_ItemIndex);
}

void GirlSpecialLookShopUnit::SetStateUI(bool isWear, bool isHaveItem) {
    SetActive(selectObj, isWear);
    using C = ShopLookUnit::eCurConsumeType;
    SetText(stateLabel, LocalizeText(isWear ? "COMMON_PUT_OFF" : isHaveItem ? "COMMON_PUT_ON" : "COMMON_GOTYA_ITEM"));
    SetFrameSprite(isWear ? C::Wear : isHaveItem ? C::Have : C::Sell);
}

void GirlSpecialLookShopUnit::SetFrameSprite(ShopLookUnit::eCurConsumeType type) {
    SetFrame(frameSprite.get(), frameTagSprite.get(), static_cast<int>(frameSpriteTypeArr[static_cast<size_t>(type)]));
}

// Handles a tap on a special look: not owned asks about the other page, worn goes back to the
// Basic set, and owned puts it on. Ownership is checked first, so the two later cases can rely on
// it.
void GirlSpecialLookShopUnit::OnSelectItem() {
    CharacterData* looks = Looks();
    if (!looks) return;
    if (!IsHaveSpecialItem()) {
        // The popup is given this object and the method name as text. It has to match the name
        // registered in the constructor, so the two must be changed together.
        if (RPopupManager* popups = Popups())
            popups->CreateCommonPopup(gameObject(), "OnGoToGoGotyaPage", "", LocalizeText("COMMON_ALERT"),
                                      LocalizeText("GO_TO_GOTYA"), "COMMON_OK", "COMMON_CANCEL");
        SaveCloud();
        return;
    }
    if (IsWearSpecialItem()) {
        // Back to the Basic set; an outfit kept aside is dropped.
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(eGirlNormalLookType::Basic, eNormalLookParts::Set, true);
        DoChangeLookEffect();
        return;
    }
    // What she wears now is put aside before SaveGirlSpecialLook replaces it; in the other order
    // the special look itself would be kept as her previous one.
    looks->SaveGirlPrevLookData();
    looks->SaveGirlSpecialLook(static_cast<CommonDefine::eGirlSpecialLookType>(m_ItemIndex));
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::SpecialLook, eCouplePoseType::NowPose);
    DoChangeLookEffect();
    // The heroine's key has two parts and a boy's has three, so the two cannot clash in the shared
    // record of looks already worn. As with the boys, the popup appears only the first time.
    const std::string key = SaveText::Format("{0}_{1}", {std::to_string(EnumValue(eCharacterType::girl)), std::to_string(m_ItemIndex)});
    if (!looks->IsWearSpecialLook(key)) {
        OpenNow(FillChangeLook(changeLookPop.get(), TextOf(lookNameLabel), "", 50, eCharacterType::Undefine,
                               ChangeLookPop::eShowType::specialLookGirl));
        looks->SaveWearSpecialLook(key);
    }
    SaveCloud();
}

void GirlSpecialLookShopUnit::DoChangeLookEffect() {
    // No couple boy fits a special look, so Undefine makes each couple cell drop its worn mark.
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::Undefine);
    PlayChangeLook();
    ShowCabinetAgain();
}

void GirlSpecialLookShopUnit::OnGoToGoGotyaPage() { GoToGotya(); }

// The scroll view is stored first because CreateShopUnit hands it on to each cell.
void GirlSpecialLookGroupUnit::InitLookUnit(ScrollView* scrollView) {
    m_ScrollView = scrollView;
    dragScrollView = scrollView;
    CreateShopUnit();
}

// Adds a full row of cells on each call without clearing the old ones, so it has to run once per
// group. The cell's number is the special look's index in the save data and in the icon table.
void GirlSpecialLookGroupUnit::CreateShopUnit() {
    CharacterData* looks = Looks();
    const GameObject* cell = girlSpecialLookShopUnit.get();
    GameObject* root = unitRoot.get();
    if (!looks || !cell || !root) return;
    for (int i = 0; i < looks->GetGirlSpecialLookCount(); ++i)
        if (auto* unit = PlaceCopy(*cell, root)->GetComponent<GirlSpecialLookShopUnit>())
            unit->InitSpecialLookUnit(i, m_ScrollView.get());
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

}  // namespace hl
