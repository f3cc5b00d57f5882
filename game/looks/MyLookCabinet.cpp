// MyLookCabinet: the heroine's normal items in the cabinet.
#include "game/looks/MyLookCabinet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeHub.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
using eNormalLookParts = CommonDefine::eNormalLookParts;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;
}  // namespace

// ======== the heroine's normal items

CabinetMyLookUnit::CabinetMyLookUnit() {
    using Self = CabinetMyLookUnit;
    // The strings are what a caller by name has to use, so renaming a C++ method here leaves its
    // registered name as it was unless the string is changed too.
    RegisterMethod("OnSelectItem", &Self::OnSelectItem);
    RegisterMethod("CheckBuyLookItem", &Self::CheckBuyLookItem);
    RegisterMethod("CheckSetItem", &Self::CheckSetItem);
    RegisterMethod("ChangeLookEffect", &Self::ChangeLookEffect);
}

// A cell switched on before InitUnitObject has run still holds the default series Basic and part
// Set, so m_Filled keeps it from drawing the state of an item it does not stand for. A filled cell
// redraws here because it hears no look events while switched off.
void CabinetMyLookUnit::OnEnable() {
    if (m_Filled) SetStateUIAndIsHaveItem();
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Subscribe(this, &CabinetMyLookUnit::EventSelectMyLookItem);
}

void CabinetMyLookUnit::OnDisable() {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Unsubscribe(this, &CabinetMyLookUnit::EventSelectMyLookItem);
}

// Fills a fresh copy from its row of the item table. Series and part come first, because
// IsSetCell, the ownership tests and the icon name all read them.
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
    // Both flags have to be known before the state is drawn below, since SetStateUI reads them to
    // replace a price with the coupon or pack text.
    isCouponItem = GetIsCouponItem(lookType);
    isPackItem = GetIsPackItem(lookType);
    const std::string sellPrice = Member(itemInfo, "SellPrice");
    SetShown(moneyUIObj, !sellPrice.empty());
    if (Label* name = itemNameLabel.get()) name->color = colorArr[IsSetCell() ? 0 : 1];
    // A set of which parts are owned keeps its "cannot buy" state rather than a price.
    if (!SetStateUIAndIsHaveItem() && !(IsSetCell() && IsAlreadyHavePart())) {
        // Reached when the item is not owned, so the tag carries the price. The redraws on later
        // events draw no price, which is why it has to be drawn here.
        SetStateUI(false, IsSetCell() ? SET_SPRITE : DONTHAVE_UNIT_SPRITE, IsSetCell() ? SET_TAG_SPRITE : DONTHAVE_UNIT_TAG_SPRITE,
                   sellPrice, true);
    }
    // The confirm popup shows this string, and CheckBuyLookItem tests and pays the same one.
    m_ThisItemPrice = sellPrice;
    SetPicture(iconSprite.get(), IconName(lookType, part));
    SetShown(devideLine, IsSetCell());
}

// The part goes in by name and the series by number: Top of the series numbered 2 gives
// "g_Top_2s".
std::string CabinetMyLookUnit::IconName(eGirlNormalLookType lookType, eNormalLookParts part) {
    return SaveText::Format(ICON_FILE_HEADER, {std::string(EnumName(part)), std::to_string(EnumValue(lookType))});
}

// Holds the frames and tags that the SetStateUI calls pass. A new one used there belongs here too,
// or ListPictures will not name it.
std::vector<std::string> CabinetMyLookUnit::FramePictures() {
    return {HAVE_UNIT_SPRITE, DONTHAVE_UNIT_SPRITE, SET_SPRITE, HAVE_UNIT_TAG_SPRITE, DONTHAVE_UNIT_TAG_SPRITE, SET_TAG_SPRITE};
}

// Redraws from the store and tells whether the item is owned. For an item that is not owned it
// only hides the worn frame and leaves the rest as drawn, except for a set of which some pieces
// are owned. InitUnitObject relies on the false result to draw the price.
bool CabinetMyLookUnit::SetStateUIAndIsHaveItem() {
    SetShown(wearStateFrameObj, false);
    CharacterData* looks = Looks();
    if (!looks) return false;
    // While a couple look with a boy is on, no normal item counts as worn, so an owned piece
    // offers "put on" even if it is still the saved one.
    const bool noCouple = looks->GetCoupleLookBoy() == eCharacterType::Undefine;
    if (IsSetCell()) {
        // A set is judged by its pieces, not by an entry of its own: owning three of the four
        // still counts as not having it.
        if (!looks->IsHaveAllPartItems(thisLookType)) {
            // A set of which parts were bought one by one is no longer sold as a set: its other
            // pieces are, and with all four it is worn for nothing, so the cell says so.
            if (IsAlreadyHavePart()) SetStateUI(false, SET_SPRITE, SET_TAG_SPRITE, "SET_BUY_BY_PIECES", false);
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

void CabinetMyLookUnit::SetStateUI(bool isWear, const std::string& frame, const std::string& tag, const std::string& tagText,
                                   bool isShowMoneyGroup) {
    SetShown(moneyUIObj, isShowMoneyGroup);
    SetShown(wearStateFrameObj, isWear);
    SetPicture(frameSprite.get(), frame, false);
    SetPicture(frameTagSprite.get(), tag, false);
    SetText(sellPriceLabel, LocalizeText(tagText));
    // Runs last so that it overrides the money group and tag text set above. An item that is not
    // owned and is in both lists shows the coupon text.
    if (!OwnsOwnItem() && (isCouponItem || isPackItem)) {
        SetShown(moneyUIObj, false);
        SetText(sellPriceLabel, LocalizeText(isCouponItem ? "COUPON_ITEM" : "PACK_ITEM"));
    }
}

bool CabinetMyLookUnit::GetIsCouponItem(eGirlNormalLookType lookType) const {
    return std::find(couponLookType.begin(), couponLookType.end(), lookType) != couponLookType.end();
}

bool CabinetMyLookUnit::GetIsPackItem(eGirlNormalLookType lookType) const {
    return std::find(packLookType.begin(), packLookType.end(), lookType) != packLookType.end();
}

// True from the first owned piece on, so also when the whole set is owned. Callers that must tell
// the two apart test for the full set first.
bool CabinetMyLookUnit::IsAlreadyHavePart() const {
    CharacterData* looks = Looks();
    if (!looks) return false;
    for (auto part : {eNormalLookParts::Acc, eNormalLookParts::Hair, eNormalLookParts::Top, eNormalLookParts::Bottom})
        if (looks->IsHaveGirlLookItem(thisLookType, part)) return true;
    return false;
}

// Asks for exactly this cell's part. A set cell therefore asks for the Set entry, while the redraw
// asks for the pieces; OnSelectItem tests the pieces separately for that reason.
bool CabinetMyLookUnit::OwnsOwnItem() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveGirlLookItem(thisLookType, thisLookPart);
}

void CabinetMyLookUnit::OnSelectItem() {
    CharacterData* looks = Looks();
    if (!looks) return;
    if (OwnsOwnItem()) {
        // Saved before SelectItem raises its event, so that cells redrawing on the event read the
        // store with the couple look already changed.
        looks->SaveGirlCoupleLook(CharacterData::eGirlCoupleLookType::Undefine);
        PlayChangeLook();
        SelectItem();
        SaveCloud();
        return;
    }
    // Coupon and pack items that are not owned never reach the gold purchase; the order matches
    // SetStateUI, coupon before pack.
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
        // A set is sold whole only while none of its pieces is owned. With just the Top owned, the
        // tap ends in the alert below.
        OpenBuyItemConfirmPop();
    } else {
        Alert(LocalizeText("CANNOT_BUY_DESC"));
    }
}

// Announces the choice instead of writing the look itself, for an owned item and a new purchase
// alike.
void CabinetMyLookUnit::SelectItem() {
    ShowCabinetAgain();
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(thisLookType, thisLookPart, true);
    CharacterData* looks = Looks();
    // Asked after the first event, so it sees the look that event left behind. If a tap on Spring
    // Bottom completes the Spring outfit, Spring Bottom is raised with true and then Spring Set
    // with false.
    if (!IsSetCell() && looks && looks->IsWearAllSameType(thisLookType))
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(thisLookType, eNormalLookParts::Set, false);
}

// Hands the popup this cell's object along with its texts and pictures. Nothing is paid here;
// CheckBuyLookItem does that.
void CabinetMyLookUnit::OpenBuyItemConfirmPop() {
    OpenNow(FillConfirm(buyItemConfirmPop.get(), gameObject(), TextOf(itemNameLabel), m_ThisItemPrice, m_OriginPrice,
                        iconSprite.get(), frameSprite.get(), frameTagSprite.get(), ""));
}

// Leaves everything untouched when the price cannot be paid. Otherwise the gold goes first, then
// the item is selected and the rewards are counted, and the upload comes last so that it follows
// all these changes.
void CabinetMyLookUnit::CheckBuyLookItem() {
    if (!CanBuy(m_ThisItemPrice)) return;
    PayGold(m_ThisItemPrice);
    SelectItem();
    if (CharacterData* looks = Looks()) looks->SetGirlAttractionValue(SaveText::ToFloat(m_AttractionValue), true);
    SaveGirlHaveItemCount();
    CreateChangeLookPop();
    SaveCloud();
}

// A set counts as four because it is sold only while none of its four pieces is owned; a single
// piece counts as one.
void CabinetMyLookUnit::SaveGirlHaveItemCount() {
    if (CharacterData* looks = Looks()) looks->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, IsSetCell() ? 4 : 1);
}

void CabinetMyLookUnit::CreateChangeLookPop() {
    ChangeLookPop* pop =
        FillChangeLook(changeLookPopObj.get(), TextOf(itemNameLabel),
                       SaveText::Format(LocalizeText("ATTRACTION_ALERT"), {m_AttractionValue}), IsSetCell() ? 100 : 50,
                       eCharacterType::Undefine, ChangeLookPop::eShowType::girl);
    // Without a popup manager or a filled popup nothing is shown, and the purchase still runs on
    // to its upload.
    if (RPopupManager* popups = Popups(); popups && pop) popups->AddForcePopup(pop, false);
}

void CabinetMyLookUnit::ChangeLookEffect() { PlaySound(kChangeLookSound); }

// A null jsonObj means not read yet. If there is no DataManager it stays null and the next call
// tries again. The language folder is chosen at the first read, and nothing in the class reads the
// table anew afterwards.
const nlohmann::json& MyLookCabinet::ItemTable() {
    if (!jsonObj.is_null()) return jsonObj;
    DataManager* data = DataManager::Find();
    if (!data) return jsonObj;
    jsonObj = data->GetJsonData(SaveText::Format(DATE_TITLE_FILEPATH, {GameLanguageFolder()}));
    if (!jsonObj.is_object()) {
        Log::Warning("MyLookCabinet: no item table");
        // An empty object is no longer null, so a bad table is warned about once and then gives an
        // empty list.
        jsonObj = nlohmann::json::object();
    }
    return jsonObj;
}

// Follows the order of the enum, not of the file, and looks rows up by name. The row count also
// bounds the series numbers tried: a table of 5 rows is searched for series 0 to 4. A null table
// has size 0 and yields nothing.
template <class F>
void MyLookCabinet::ForEachShownSeries(F&& fn) {
    const nlohmann::json& table = ItemTable();
    const int count = static_cast<int>(table.size());
    for (int i = 0; i < count && i < EnumValue(eGirlNormalLookType::MAXCOUNT); ++i) {
        const auto series = static_cast<eGirlNormalLookType>(i);
        const std::string name(EnumName(series));
        // The contains test must come before the lookup, because a const json may not be indexed
        // with a missing key.
        if (IsShowLookType(series) && table.contains(name)) fn(series, table[name]);
    }
}

// Works like the series walk, one level down: a row with 5 entries is searched for parts 0 to 4 by
// name, and a row that is not an object yields none.
template <class F>
void MyLookCabinet::ForEachPart(const nlohmann::json& unitJson, F&& fn) {
    if (!unitJson.is_object()) return;
    const int parts = static_cast<int>(unitJson.size());
    for (int p = 0; p < parts && p < EnumValue(eNormalLookParts::MAXCOUNT); ++p) {
        const auto part = static_cast<eNormalLookParts>(p);
        const std::string name(EnumName(part));
        if (unitJson.contains(name)) fn(part, unitJson[name]);
    }
}

// Builds the cells once; later calls return at once, even if the first found no table.
void MyLookCabinet::InitObject() {
    if (m_Built) return;
    m_Built = true;
    ForEachShownSeries([&](eGirlNormalLookType series, const nlohmann::json& unitJson) { SetItemUnit(series, unitJson); });
    // Laid out once after the last cell is placed, and only then is the scroll position reset, so
    // that it starts from the finished layout.
    if (Grid* grid = listGrid.get()) grid->Reposition();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

void MyLookCabinet::SetItemUnit(eGirlNormalLookType lookType, const nlohmann::json& unitJson) {
    const GameObject* cell = myLookUnit.get();
    GameObject* root = unitListRoot.get();
    if (!cell || !root) return;
    ForEachPart(unitJson, [&](eNormalLookParts part, const nlohmann::json& item) {
        GameObject* copy = PlaceCopy(*cell, root);
        copy->name = std::string(EnumName(lookType)) + "_" + std::string(EnumName(part));  // "Spring_Top"
        // If placing the copy already switched it on, its OnEnable skipped the redraw, so this
        // call draws it for the first time.
        if (auto* unit = copy->GetComponent<CabinetMyLookUnit>()) unit->InitUnitObject(item, lookType, part, scrollView.get());
    });
}

// Walks the table with the same helpers as InitObject, so the icons match the cells without any
// cell having been built. Two shown series of five parts each give 6 + 10 = 16 names.
std::vector<std::string> MyLookCabinet::ListPictures() {
    std::vector<std::string> pictures = CabinetMyLookUnit::FramePictures();
    ForEachShownSeries([&](eGirlNormalLookType series, const nlohmann::json& unitJson) {
        ForEachPart(unitJson, [&](eNormalLookParts part, const nlohmann::json&) {
            pictures.push_back(CabinetMyLookUnit::IconName(series, part));
        });
    });
    return pictures;
}

// The list names what to leave out, so an empty one shows every series.
bool MyLookCabinet::IsShowLookType(eGirlNormalLookType itemType) const {
    return std::find(notShowLookType.begin(), notShowLookType.end(), itemType) == notShowLookType.end();
}

}  // namespace hl
