// DateCoupleLook: the date screen's couple-look list and its cells.
#include "game/looks/DateCoupleLook.h"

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

// ======== a cell

DateCoupleLookUnit::DateCoupleLookUnit() {
    RegisterMethod("OnSelectUnit", &DateCoupleLookUnit::OnSelectUnit);
    RegisterMethod("CheckBuyLookItem", &DateCoupleLookUnit::CheckBuyLookItem);
}

void DateCoupleLookUnit::OnEnable() {
    // Wearing a look in one cell raises this event, and the other cells redraw on it, so the one
    // worn before loses its mark.
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &DateCoupleLookUnit::EventSelectLook);
}

void DateCoupleLookUnit::OnDisable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &DateCoupleLookUnit::EventSelectLook);
}

std::string DateCoupleLookUnit::LookName(eCharacterType boy, int index) {
    // The text key joins the boy's enum name and the index counted from zero: boy_1 with index 0
    // gives "ITEM_boy_1_CoupleLook_0".
    return LocalizeText(SaveText::Format("ITEM_{0}_CoupleLook_{1}", {EnumName(boy), std::to_string(index)}));
}

void DateCoupleLookUnit::SetCoupleLookUnit(eCharacterType boyType, const nlohmann::json& shopInfo, int itemIndex) {
    m_BoyType = boyType;
    m_ItemIndex = itemIndex;
    SetPicture(iconSprite.get(), Member(shopInfo, "IconSpriteName"));
    m_BuyValue = Member(shopInfo, "BuyValue");
    SetText(itemNameLabel,
            LookName(boyType, itemIndex));
    // Drawn last, because the state reads the boy, the index and the price stored above.
    SetHaveStateUI();
}

bool DateCoupleLookUnit::IsHave() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveBoyItem(m_BoyType, eBoyLookType::CoupleLook, m_ItemIndex);
}

bool DateCoupleLookUnit::IsWear() const {
    CharacterData* looks = Looks();
    // With no couple boy chosen, GetCoupleLookBoy gives Undefine, which would equal the boy of a
    // cell not yet filled; the Undefine test keeps such a cell from counting as worn. The boy must
    // match as well as the index, since the cells of different boys share the same index numbers.
    return looks && m_BoyType != eCharacterType::Undefine && looks->GetCoupleLookBoy() == m_BoyType &&
           looks->GetSavedBoyLookIndex(m_BoyType) == m_ItemIndex;
}

void DateCoupleLookUnit::SetHaveStateUI() {
    if (m_BoyType == eCharacterType::Undefine) return;
    const bool have = IsHave(), worn = IsWear();
    if (GameObject* o = dontHaveUIGroup.get()) o->SetActive(!have);
    if (GameObject* o = selectUIGroup.get()) o->SetActive(worn);
    // One number picks both the frame and the price tag below, so the two name arrays must keep
    // the order of eHaveSate.
    size_t state = static_cast<size_t>(eHaveSate::dontHave);
    if (have) {
        SetText(haveStateLabel, LocalizeText(worn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON"));
        state = static_cast<size_t>(worn ? eHaveSate::Wear : eHaveSate::have);
    } else {
        // Dates are numbered from one and items from zero, so item 0 uses the key
        // "SPECIAL_DATE_1". The localized date name is then put into the description's own
        // placeholder.
        const std::string date = LocalizeText(SaveText::Format("SPECIAL_DATE_{0}", {std::to_string(m_ItemIndex + 1)}));
        SetText(dontHaveDescLabel, SaveText::Format(LocalizeText("SPECIAL_DATE_ITEM_DESC"), {date}));
        SetText(haveStateLabel, m_BuyValue);
    }
    SetPicture(haveStateFrameSprite.get(), frameSpriteName[state], false);
    SetPicture(haveStateTagSprite.get(), priceTagSpriteName[state], false);
}

void DateCoupleLookUnit::OnSelectUnit() {
    if (m_BoyType == eCharacterType::Undefine) return;
    if (!IsHave()) {
        // A look not owned just opens the confirm popup, filled from what this cell shows; payment
        // and ownership are left to CheckBuyLookItem.
        OpenNow(FillConfirm(buyItemConfirmPop.get(), gameObject(), itemNameLabel ? itemNameLabel->text() : "", m_BuyValue, "",
                            iconSprite.get(), haveStateFrameSprite.get(), haveStateTagSprite.get(), ""));
        return;
    }
    PlayParticle(CommonParticleManager::eCommonParticle::DateSceneChangeLook);
    DoWearItem(!IsWear());
}

void DateCoupleLookUnit::CheckBuyLookItem() {
    // The price is tested here and not in BuyLookItemOK, so a new caller of that method must make
    // the test first.
    if (CanBuy(m_BuyValue)) BuyLookItemOK();
}

void DateCoupleLookUnit::DoWearItem(bool on) {
    CharacterData* looks = Looks();
    if (!looks) return;
    PlaySound(kChangeLookSound);
    // Taking off needs a couple look to be on: with no couple boy set, a call with false puts the
    // look on instead. OnSelectUnit passes false when this look is worn, so a couple boy is set
    // then.
    if (on || looks->GetCoupleLookBoy() == eCharacterType::Undefine) {
        // The couple boy is announced before the look, because the cells redraw on the look event
        // and IsWear checks the couple boy.
        EventManager::EVENT_SELECT_COUPLE_BOY.Raise(m_BoyType);
        EventManager::EVENT_SELECT_BOY_LOOK.Raise(m_BoyType, eBoyLookType::CoupleLook, m_ItemIndex);
        PutOn();
    } else {
        PutOff();
        DataManager& data = DataManager::Get();
        const std::string boy(EnumName(m_BoyType));
        // The boy goes back to the look kind and index stored under his own name as his previous
        // ones, not to a fixed default.
        EventManager::EVENT_SELECT_BOY_LOOK.Raise(m_BoyType, data.Read(CharacterKeys::kPrevLookType.With({boy})),
                                                  data.Read(CharacterKeys::kPrevLookDataIndex.With({boy})));
    }
    // PutOn changes the heroine's saved look after the look event has already redrawn the cells,
    // so this cell is drawn once more from the final state.
    SetHaveStateUI();
}

void DateCoupleLookUnit::PutOn() {
    CharacterData* looks = Looks();
    if (!looks) return;
    // Her current look is put aside before the couple look is saved over it; the other way round,
    // PutOff would have the couple look to bring back.
    looks->SaveGirlPrevLookData();
    // The enum entry is found by name, so boy_1 with index 0 looks up "boy_1_0". A name with no
    // entry is saved as Undefine.
    const std::string name = std::string(EnumName(m_BoyType)) + "_" + std::to_string(m_ItemIndex);
    looks->SaveGirlCoupleLook(ParseEnumOr<CharacterData::eGirlCoupleLookType>(name, CharacterData::eGirlCoupleLookType::Undefine));
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::NowPose);
}

void DateCoupleLookUnit::PutOff() {
    if (CharacterData* looks = Looks()) looks->SetGirlPrevLook();
}

void DateCoupleLookUnit::BuyLookItemOK() {
    CharacterData* looks = Looks();
    // Without a character model the purchase stops before any gold is taken.
    if (!looks) return;
    wardrobe::PayGold(m_BuyValue);
    // Ownership is saved before the look is worn, because the redraws inside DoWearItem ask IsHave
    // and would otherwise still show the price.
    looks->SetBoyHaveItem(m_BoyType, eBoyLookType::CoupleLook, m_ItemIndex);
    DoWearItem(true);
    SetHaveStateUI();
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), itemNameLabel ? itemNameLabel->text() : "", "", 100, m_BoyType,
                                        ChangeLookPop::eShowType::couple);
    PlaySound(kChangeLookSound);
    Queue(pop);
    // A couple look dresses both figures, so one purchase counts once for the boy's reward mission
    // and once for the heroine's.
    looks->SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, 1);
    looks->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, 1);
}

// ======== the list

DateCoupleLookController::DateCoupleLookController() {
    RegisterMethod("OnSelectBoyNumber", &DateCoupleLookController::OnSelectBoyNumber);
}

void DateCoupleLookController::OnEnable() {
    // A fresh list: the old cells go, and the next boy chosen fills the new ones.
    ClearRoot();
    // SelectDateBoy returns early for the boy already shown, so without this reset choosing the
    // same boy again would leave the new cells blank.
    m_CurSelectBoy = eCharacterType::Undefine;
    coupleLookUnitList.clear();
    const GameObject* cell = coupleLookUnit.get();
    GameObject* root = coupleLookUnitRoot.get();
    if (!cell || !root) return;
    // Read for its number of entries alone; the cells get their contents in SelectDateBoy.
    const nlohmann::json file = BoyLookFile(eCharacterType::boy_1, eBoyLookType::CoupleLook);
    for (size_t i = 0; i < file.size(); ++i)
        coupleLookUnitList.emplace_back(PlaceCopy(*cell, root)->GetComponent<DateCoupleLookUnit>());
    // The grid is laid out once, after the last cell is under the root.
    if (Grid* grid = coupleLookGrid.get()) grid->Reposition();
}

void DateCoupleLookController::SelectDateBoy(eCharacterType selectBoyType) {
    if (selectBoyType == m_CurSelectBoy) return;
    m_CurSelectBoy = selectBoyType;
    const nlohmann::json file = BoyLookFile(selectBoyType, eBoyLookType::CoupleLook);
    // The shorter of the two lengths ends the loop: with five looks and four cells the fifth look
    // is not shown, and with fewer looks than cells the spare cells keep what they had.
    for (size_t i = 0; i < file.size() && i < coupleLookUnitList.size(); ++i) {
        DateCoupleLookUnit* unit = coupleLookUnitList[i].get();
        const nlohmann::json& entry = file[i];
        // An entry without "Shop_Info" passes an empty value, so the cell still takes its boy and
        // index and can tell whether the look is owned.
        if (unit) unit->SetCoupleLookUnit(selectBoyType, entry.is_object() && entry.contains("Shop_Info") ? entry["Shop_Info"] : nlohmann::json(),
                                          static_cast<int>(i));
    }
}

// This clears the objects under the root but not coupleLookUnitList or the boy shown; OnEnable
// resets those itself, and another caller would have to do the same.
void DateCoupleLookController::ClearRoot() { wardrobe::DestroyChildren(coupleLookUnitRoot.get()); }

}  // namespace hl
