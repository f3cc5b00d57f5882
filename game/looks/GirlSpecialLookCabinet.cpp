// GirlSpecialLookCabinet: the heroine's special looks in the cabinet.
#include "game/looks/GirlSpecialLookCabinet.h"

#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/GirlSpecialLookItems.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
using eNormalLookParts = CommonDefine::eNormalLookParts;
}  // namespace

// ======== the heroine's special looks

GirlSpecialLookShopUnit::GirlSpecialLookShopUnit() {
    // Fills the cabinet with a cell for each heroine special look, where a click puts the look on,
    // takes it off or offers the way to the gotya page. The group unit copies the cell template
    // and gives each copy its index; from then on a cell works out its state from the store in
    // InitItems, when switched on and after each pose event. A click saves first and raises the
    // event afterwards, so that listeners read the new state. Click and popup handlers are found
    // by the names registered here.
    RegisterMethod("OnSelectItem", &GirlSpecialLookShopUnit::OnSelectItem);
    RegisterMethod("OnGoToGoGotyaPage", &GirlSpecialLookShopUnit::OnGoToGoGotyaPage);
}

void GirlSpecialLookShopUnit::OnEnable() {
    // Catches up with changes made while the cell was off and not subscribed. Before
    // InitSpecialLookUnit has run it does nothing, as the cell has no look yet.
    InitItems();
    EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, &GirlSpecialLookShopUnit::EventChangeGirlPose);
}

void GirlSpecialLookShopUnit::OnDisable() {
    EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, &GirlSpecialLookShopUnit::EventChangeGirlPose);
}

void GirlSpecialLookShopUnit::InitSpecialLookUnit(int itemIndex, ScrollView* scrollView) {
    // The flag and the index must both be set before InitItems, which skips cells without the flag
    // and compares the store with the index.
    isInitObj = true;
    m_ItemIndex = itemIndex;
    InitItems();
    dragScrollView = scrollView;
    const auto rows = LoadGirlSpecialLookItems();
    const auto type = static_cast<CommonDefine::eGirlSpecialLookType>(itemIndex);
    // The text key is built from the enum name, so SPECIAL_LOOK_1 is looked up as
    // "ITEM_SPECIAL_LOOK_1".
    SetText(lookNameLabel, LocalizeText("ITEM_" + std::string(EnumName(type))));
    // The table can hold fewer rows than there are looks, since parsing stops at the first gap.
    // Such a cell keeps the picture it had.
    if (itemIndex >= 0 && itemIndex < static_cast<int>(rows.size())) SetPicture(iconSprite.get(), rows[static_cast<size_t>(itemIndex)].IconSprite);
}

void GirlSpecialLookShopUnit::InitItems() {
    if (isInitObj) SetStateUI(IsWearSpecialItem(), IsHaveSpecialItem());
}

bool GirlSpecialLookShopUnit::IsWearSpecialItem() const {
    CharacterData* looks = Looks();
    // Both tests are needed: the number names a special look, but only the saved kind tells
    // whether she is wearing one.
    return looks && looks->GetSavedGirlLookType() == eGirlLookType::SpecialLook &&
           EnumValue(looks->GetSavedSpecialLookType()) == m_ItemIndex;
}

bool GirlSpecialLookShopUnit::IsHaveSpecialItem() const {
    CharacterData* looks = Looks();
    return looks && looks->IsHaveGirlSpecialLook(m_ItemIndex);
}

void GirlSpecialLookShopUnit::SetStateUI(bool isWear, bool isHaveItem) {
    SetShown(selectObj, isWear);
    using C = ShopLookUnit::eCurConsumeType;
    // Wearing wins over owning, and a look neither worn nor owned shows the gotya text. The frame
    // below follows the same order.
    SetText(stateLabel, LocalizeText(isWear ? "COMMON_PUT_OFF" : isHaveItem ? "COMMON_PUT_ON" : "COMMON_GOTYA_ITEM"));
    SetFrameSprite(isWear ? C::Wear : isHaveItem ? C::Have : C::Sell);
}

void GirlSpecialLookShopUnit::SetFrameSprite(ShopLookUnit::eCurConsumeType type) {
    // frameSpriteTypeArr is read by the value of eCurConsumeType, so its entries must stay in that
    // enum's order.
    SetFrame(frameSprite.get(), frameTagSprite.get(), static_cast<int>(frameSpriteTypeArr[static_cast<size_t>(type)]));
}

void GirlSpecialLookShopUnit::OnSelectItem() {
    CharacterData* looks = Looks();
    if (!looks) return;
    // Ownership is tested before anything else, so a look she lacks never reaches the saves
    // further down. The popup gets its OK handler by name.
    if (!IsHaveSpecialItem()) {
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
    // Keeps the present look before it is overwritten, so that it can be brought back later.
    looks->SaveGirlPrevLookData();
    looks->SaveGirlSpecialLook(static_cast<CommonDefine::eGirlSpecialLookType>(m_ItemIndex));
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::SpecialLook, eCouplePoseType::NowPose);
    DoChangeLookEffect();
    // Joins the heroine's character number and the look's index, so the key for index 2 ends in
    // "_2". It marks whether this look has been worn before.
    const std::string key = SaveText::Format("{0}_{1}", {std::to_string(EnumValue(eCharacterType::girl)), std::to_string(m_ItemIndex)});
    if (!looks->IsWearSpecialLook(key)) {
        // The change popup opens only the first time a look is worn, because the key is saved
        // right after it.
        OpenNow(FillChangeLook(changeLookPop.get(), TextOf(lookNameLabel), "", 50, eCharacterType::Undefine,
                               ChangeLookPop::eShowType::specialLookGirl));
        looks->SaveWearSpecialLook(key);
    }
    SaveCloud();
}

void GirlSpecialLookShopUnit::DoChangeLookEffect() {
    // Lets go of any chosen couple boy, both after putting a special look on and after taking it
    // off.
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::Undefine);
    PlayChangeLook();
    ShowCabinetAgain();
}

void GirlSpecialLookShopUnit::OnGoToGoGotyaPage() { GoToGotya(); }

void GirlSpecialLookGroupUnit::InitLookUnit(ScrollView* scrollView) {
    // Must be set before CreateShopUnit, which passes it on to every cell.
    m_ScrollView = scrollView;
    dragScrollView = scrollView;
    CreateShopUnit();
}

void GirlSpecialLookGroupUnit::CreateShopUnit() {
    CharacterData* looks = Looks();
    const GameObject* cell = girlSpecialLookShopUnit.get();
    GameObject* root = unitRoot.get();
    if (!looks || !cell || !root) return;
    // The number of cells comes from CharacterData, not from the table, and i becomes the look's
    // index. Copies are only added, so this should run once per group.
    for (int i = 0; i < looks->GetGirlSpecialLookCount(); ++i)
        if (auto* unit = PlaceCopy(*cell, root)->GetComponent<GirlSpecialLookShopUnit>())
            unit->InitSpecialLookUnit(i, m_ScrollView.get());
    // The grid is laid out once, after all the copies are under the root.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

}  // namespace hl
