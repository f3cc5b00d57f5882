// MyRoomDecoCabinet: the cabinet layer, its tabs, pages and entries.
#include "game/gacha/MyRoomDecoCabinet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/DecoValues.h"
#include "game/gacha/MyRoomDecoPieces.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {
using eDesignType = MyRoomDecoTypes::eDesignType;
using eInteriorType = MyRoomDecoTypes::eInteriorType;
using eItemType = MyRoomDecoTypes::eItemType;

// The page loops run from 0 to these counts and cast each number to its enum, so the values must
// be without gaps and MAXCOUNT must stay last. kSlots must also match the five places of
// Selection.
constexpr int kDesigns = EnumValue(eDesignType::MAXCOUNT);
constexpr int kSlots = EnumValue(eInteriorType::MAXCOUNT);
constexpr int kItems = EnumValue(eItemType::MAXCOUNT);

// Compares whole entries, so an owned "12" does not count as "1".
bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

void GoGotya() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Gotya, true);
}
}  // namespace

// ======== the layer

// The panel is put away when the room goes (DoDisable), not when it comes: the room's forced
// action opens the cabinet before the cabinet's own switch-on.
void MyRoomDecoCabinetManager::DoEnable() {
    RLayerController::DoEnable();
    // The manager takes no part in the choice itself: entries change their marks and the item page
    // saves, while this listener only moves the panel.
    EventManager::EVENT_SELECT_INTERIOR.Subscribe(this, &MyRoomDecoCabinetManager::ActionSelectInteriorItem);
    EventManager::EVENT_SELECT_ITEM.Subscribe(this, &MyRoomDecoCabinetManager::ActionSelectItem);
}

void MyRoomDecoCabinetManager::DoDisable() {
    EventManager::EVENT_SELECT_INTERIOR.Unsubscribe(this, &MyRoomDecoCabinetManager::ActionSelectInteriorItem);
    EventManager::EVENT_SELECT_ITEM.Unsubscribe(this, &MyRoomDecoCabinetManager::ActionSelectItem);
    // Gone with the room: closed, unblocked and off the layer list.
    m_IsUseTweenSet = false;
    if (GameObject* panel = cabinetObj.get()) panel->SetActive(false);
    SetCollider(false);
    OnHiddenForGood();
}

// Only a change made in the open cabinet moves it (a hidden panel's tween would never end).
void MyRoomDecoCabinetManager::ActionSelectInteriorItem(eDesignType, eInteriorType) {
    // Taking a piece off raises two events, the tapped piece and then Vintage, so this can run
    // twice for one tap.
    if (IsOpen()) SlideAwayAndBack();
}
void MyRoomDecoCabinetManager::ActionSelectItem(eItemType) {
    if (IsOpen()) SlideAwayAndBack();
}

// DoDisable calls this too, even if the cabinet was closed before, so the layer may already be off
// the list when it is removed here.
void MyRoomDecoCabinetManager::OnHiddenForGood() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->layerManager) root->layerManager->RemoveLayer(this);
}

// ======== tabs

void MyRoomDecoTapUnit::OnSelectTap(int selectTapType) {
    SetActiveType(tapType == selectTapType ? eTapActiveType::active : eTapActiveType::deactive);
}

// The tab buttons are bound to this name when the cabinet is built.
MyRoomDecoTapController::MyRoomDecoTapController() { RegisterMethod("OnTapBtn", &MyRoomDecoTapController::OnTapBtn); }

// Serves both a tap and the switch-on with the default tab. With 1 the interior tab turns active
// and page 1 is shown, while the item tab and page 0 go off. Undefine, 2, matches nothing and
// would turn everything off.
void MyRoomDecoTapController::OnTapBtn(int tapType) {
    for (auto& unit : tapUnitArr)
        if (unit) unit->OnSelectTap(tapType);
    SetShowCurCabinet(tapType);
}

void MyRoomDecoTapController::SetShowCurCabinet(int tapType) {
    // Hiding a page also switches off its entries, which then drop their event subscriptions in
    // OnDisable until the page is shown again.
    for (size_t i = 0; i < cabinetObjArr.size(); ++i) SetShown(cabinetObjArr[i], static_cast<int>(i) == tapType);
}

// ======== entries

void MyRoomDecoListUnit::InitDecoUnit(ScrollView* scrollView, const std::string& name, const std::string& icon, int value) {
    // The owned and placed flags must be set before this call, because the mark and the colours at
    // its end are taken from them. A missing label or sprite is skipped.
    dragScrollView = scrollView;
    if (Label* label = itemNameLabel.get()) label->SetText(name);
    if (Sprite* sprite = itemIconSprite.get()) sprite->SetSpriteName(icon);
    if (Label* label = itemDecoValueLabel.get()) label->SetText(std::to_string(value));
    SetShown(curSelectObj, m_IsSelectItem);
    SetUIColor();
}

// Changes only the look and the flag. Nothing is raised or saved here, so it can be called from
// inside an event delivery.
void MyRoomDecoListUnit::SetSelectThisItem(bool isSelect) {
    m_IsSelectItem = isSelect;
    SetShown(curSelectObj, isSelect);
    SetUIColor();
}

// The icon's colour tells owned or missing, the name's colour placed or not, each on its own: an
// owned entry that is not placed gets UIColor[3] for the icon and UIColor[1] for the name.
void MyRoomDecoListUnit::SetUIColor() {
    if (Sprite* sprite = itemIconSprite.get())
        sprite->color = UIColor[EnumValue(m_IsHaveItem ? eColor::haveIcon : eColor::dontHaveIcon)];
    if (Label* label = itemNameLabel.get())
        label->color = UIColor[EnumValue(m_IsSelectItem ? eColor::selectName : eColor::deselectName)];
}

// The popup gets its handler as a name to call on this entry's object, which is why both derived
// entries register OnGoGotya in their constructors.
void MyRoomDecoListUnit::OfferGotya() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(gameObject(), "OnGoGotya", "", LocalizeText("COMMON_OK"),
                                              LocalizeText("GOTYA_DECO_ALERT"), "COMMON_OK", "COMMON_CANCEL");
}

// OnSelectInteriorItem is the name given to the template's button, so the two strings must change
// together.
MyRoomDecoInteriorListUnit::MyRoomDecoInteriorListUnit() {
    RegisterMethod("OnSelectInteriorItem", &MyRoomDecoInteriorListUnit::OnSelectInteriorItem);
    RegisterMethod("OnGoGotya", &MyRoomDecoInteriorListUnit::OnGoGotya);
}

void MyRoomDecoInteriorListUnit::OnEnable() {
    EventManager::EVENT_SELECT_INTERIOR.Subscribe(this, &MyRoomDecoInteriorListUnit::ActionSelectItem);
}

void MyRoomDecoInteriorListUnit::OnDisable() {
    EventManager::EVENT_SELECT_INTERIOR.Unsubscribe(this, &MyRoomDecoInteriorListUnit::ActionSelectItem);
}

// The fields are filled first, since InitDecoUnit draws from the two flags and the events compare
// against design and slot.
void MyRoomDecoInteriorListUnit::InitInteriorUnit(ScrollView* scrollView, eDesignType design, eInteriorType slot,
                                                  int value, bool isSelect, bool isHave) {
    m_DesignType = design;
    m_InteriorType = slot;
    m_IsSelectItem = isSelect;
    m_IsHaveItem = isHave;
    const std::string designName = SaveText::Name(design);
    const std::string slotName = SaveText::Name(slot);
    gameObject()->name = designName + "_" + slotName;  // each entry found by its piece
    // For the names Vintage and Bottom the text keys are DESIGN_Vintage and INTERIOR_Bottom,
    // joined by a space, and the icon is Icon_Vintage_Bottom.
    const std::string name = LocalizeText(SaveText::Format(ITEM_NAME_DESIGN_HEADER, {designName})) + " " +
                             LocalizeText(SaveText::Format(ITEM_NAME_INTERIOR_HEADER, {slotName}));
    InitDecoUnit(scrollView, name, SaveText::Format(ICON_SPRITE_HEADER, {designName, slotName}), value);
}

// Marks nothing itself: an owned piece only raises the event, and this entry hears it too and
// changes in ActionSelectItem. A placed piece other than Vintage is raised as well, which is how
// it gets taken off.
void MyRoomDecoInteriorListUnit::OnSelectInteriorItem() {
    if (!m_IsHaveItem) {
        OfferGotya();
        return;
    }
    // The placed Vintage piece is already the slot's default.
    if (m_IsSelectItem && m_DesignType == eDesignType::Vintage) return;
    EventManager::EVENT_SELECT_INTERIOR.Raise(m_DesignType, m_InteriorType);
}

// Each switched-on entry hears every choice. Other slots ignore it, and another design in the same
// slot drops its mark, which keeps one design a slot.
void MyRoomDecoInteriorListUnit::ActionSelectItem(eDesignType design, eInteriorType slot) {
    if (slot != m_InteriorType) return;
    if (design != m_DesignType) {
        SetSelectThisItem(false);
        return;
    }
    // Reads the flag from before this tap, so a set flag means a second tap on the placed piece.
    // The inner Vintage event comes back to this entry as another design and clears its mark,
    // while the Vintage entry of the slot marks itself. Returning here keeps the mark from being
    // set again below.
    if (m_IsSelectItem && m_DesignType != eDesignType::Vintage) {
        // Taken off: the slot goes back to Vintage, inside this delivery.
        EventManager::EVENT_SELECT_INTERIOR.Raise(eDesignType::Vintage, slot);
        return;
    }
    SetSelectThisItem(true);
}

void MyRoomDecoInteriorListUnit::OnGoGotya() { GoGotya(); }

MyRoomDecoItemListUnit::MyRoomDecoItemListUnit() {
    RegisterMethod("OnSelectItem", &MyRoomDecoItemListUnit::OnSelectItem);
    RegisterMethod("OnGoGotya", &MyRoomDecoItemListUnit::OnGoGotya);
}

void MyRoomDecoItemListUnit::OnEnable() {
    EventManager::EVENT_SELECT_ITEM.Subscribe(this, &MyRoomDecoItemListUnit::ActionSelectItem);
}

void MyRoomDecoItemListUnit::OnDisable() {
    EventManager::EVENT_SELECT_ITEM.Unsubscribe(this, &MyRoomDecoItemListUnit::ActionSelectItem);
}

// Name and icon come ready from the page, unlike the interior entry, which builds its own. The
// flags are again set before InitDecoUnit reads them.
void MyRoomDecoItemListUnit::InitItemUnit(ScrollView* scrollView, const std::string& name, const std::string& icon,
                                          int value, eItemType item, bool isHave, bool isSelect) {
    m_ItemType = item;
    gameObject()->name = SaveText::Name(item);
    m_IsHaveItem = isHave;
    m_IsSelectItem = isSelect;
    InitDecoUnit(scrollView, name, icon, value);
}

// The same event places an item and takes it away; the listeners tell the two apart by their own
// state.
void MyRoomDecoItemListUnit::OnSelectItem() {
    if (!m_IsHaveItem) {
        OfferGotya();
        return;
    }
    EventManager::EVENT_SELECT_ITEM.Raise(m_ItemType);
}

// The entry flips its mark while the page flips its saved list on the same event. They agree only
// because both start from the same list in SetData; an entry set up with another flag would stay
// opposite to the save. Other items are left alone, as many can be placed at once.
void MyRoomDecoItemListUnit::ActionSelectItem(eItemType item) {
    if (item == m_ItemType) SetSelectItemToggle();
}

void MyRoomDecoItemListUnit::OnGoGotya() { GoGotya(); }

// ======== pages

void MyRoomDecoCabinetController::LoadDecoInfo() {
    // A loaded table is kept, so calling this again costs nothing. With an empty path the table
    // stays null.
    if (decoInfoJson.is_null() && !dataFilePath.empty()) decoInfoJson = DecoValues::LoadTable(dataFilePath.c_str());
}

void MyRoomDecoCabinetController::LayOut() {
    // The grid goes first, so the scroll view is reset with the entries at their final places.
    if (Grid* grid = listGrid.get()) grid->Reposition();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

// Table and owned list are loaded before the loops because each entry is drawn from them at once.
// Entries are added without removing old ones, so a second call would double the list.
void MyRoomInteriorDecoCabinet::ReadBasicDecoInfo(const Selection& selection) {
    LoadDecoInfo();
    LoadHaveItemList();
    // Designs run outside and slots inside, so the pieces of one design follow each other: design
    // 1 with slot 2 is entry 1 x 5 + 2 = 7 counted from 0.
    for (int d = 0; d < kDesigns; ++d) {
        for (int s = 0; s < kSlots; ++s) {
            const auto design = static_cast<eDesignType>(d);
            const auto slot = static_cast<eInteriorType>(s);
            if (MyRoomDecoInteriorListUnit* unit = GetMakeUnit())
                unit->InitInteriorUnit(scrollView.get(), design, slot, GetCurDecoValue(design, slot),
                                       IsSelectItem(selection, design, slot), IsHaveItem(design, slot));
        }
    }
    LayOut();
}

void MyRoomInteriorDecoCabinet::LoadHaveItemList() {
    DataManager* data = DataManager::Find();
    // Without the data manager the owned list stays as it was, at first empty, so the pieces would
    // show as missing.
    if (!data) return;
    std::string owned = data->Read(UIData::kInteriorHaveItemList);
    // Only a wholly empty list is filled; one with any entry is taken as it stands, without a
    // check for the Vintage pieces.
    if (owned.empty()) {
        std::vector<std::string> basics;
        for (int slot = 0; slot < kSlots; ++slot)
            basics.push_back(MyRoomDecoPieces::PieceId(eDesignType::Vintage, static_cast<eInteriorType>(slot)));
        owned = SaveText::JoinList(basics);
        data->Write(UIData::kInteriorHaveItemList, owned);
    }
    m_HaveItemList = SaveText::SplitList(owned);
}

// Uses the same PieceId that fills the first list, so both sides spell a piece alike.
bool MyRoomInteriorDecoCabinet::IsHaveItem(eDesignType design, eInteriorType slot) const {
    return Contains(m_HaveItemList, MyRoomDecoPieces::PieceId(design, slot));
}

bool MyRoomInteriorDecoCabinet::IsSelectItem(const Selection& selection, eDesignType design, eInteriorType slot) {
    const int at = EnumValue(slot);
    // The range is checked before the array is read, so a slot such as MAXCOUNT gives false
    // instead of reading past the five places.
    return at >= 0 && at < kSlots && selection[static_cast<size_t>(at)] == design;
}

int MyRoomInteriorDecoCabinet::GetCurDecoValue(eDesignType design, eInteriorType slot) {
    // Loaded here as well, so a value can be asked for before the page has been filled.
    LoadDecoInfo();
    return DecoValues::Interior(decoInfoJson, EnumValue(design), EnumValue(slot));
}

// Without a template or a list root this gives null, and the caller's loop skips that entry.
MyRoomDecoInteriorListUnit* MyRoomInteriorDecoCabinet::GetMakeUnit() {
    const MyRoomDecoInteriorListUnit* templ = interiorListUnit.get();
    GameObject* root = unitListRoot.get();
    if (!templ || !root) return nullptr;
    return PlaceCopy(*templ->gameObject(), root)->GetComponent<MyRoomDecoInteriorListUnit>();
}

void MyRoomItemDecoCabinet::OnEnable() {
    // The page saves only while it is switched on; the entries that raise this event are under it
    // and are shown and hidden with it.
    EventManager::EVENT_SELECT_ITEM.Subscribe(this, &MyRoomItemDecoCabinet::ActionSelectItem);
}

void MyRoomItemDecoCabinet::OnDisable() {
    EventManager::EVENT_SELECT_ITEM.Unsubscribe(this, &MyRoomItemDecoCabinet::ActionSelectItem);
}

// Runs from Start, so the item entries are made when the page first starts. Both saved lists are
// read before the loop, which takes each entry's flags from them.
void MyRoomItemDecoCabinet::SetData() {
    LoadDecoInfo();
    LoadSaveData();
    for (int n = 0; n < kItems; ++n) {
        const auto item = static_cast<eItemType>(n);
        // For the name Slipper the keys are ITEM_Slipper and Icon_Item_Slipper. The icon key also
        // goes through LocalizeText, so its text entry names the sprite; the interior icons use
        // their formatted name directly.
        const std::string name = SaveText::Name(item);
        if (MyRoomDecoItemListUnit* unit = GetNewItemUnit())
            unit->InitItemUnit(scrollView.get(), LocalizeText(SaveText::Format(ITEM_KEY, {name})),
                               LocalizeText(SaveText::Format(ITEM_ICON_KEY, {name})), DecoValues::Item(decoInfoJson, n),
                               item, IsHaveItem(item), IsSelectItem(item));
    }
    LayOut();
}

// Unlike the interior list, an empty owned list is not filled with basics: a new player starts
// with no items.
void MyRoomItemDecoCabinet::LoadSaveData() {
    m_HaveItemList = LoadData(UIData::kDecoItemHaveList);
    m_SelectItemList = LoadData(UIData::kMyRoomSelectItem);
}

// Without the data manager the result is an empty list, so the items show as missing and not
// placed.
std::vector<std::string> MyRoomItemDecoCabinet::LoadData(const SaveKey<std::string>& key) {
    DataManager* data = DataManager::Find();
    return data ? SaveText::SplitList(data->Read(key)) : std::vector<std::string>{};
}

// Items are saved by number, not by name: item 12 is the entry "12". Renumbering eItemType would
// change what existing saves mean.
bool MyRoomItemDecoCabinet::IsHaveItem(eItemType item) const {
    return Contains(m_HaveItemList, std::to_string(EnumValue(item)));
}

bool MyRoomItemDecoCabinet::IsSelectItem(eItemType item) const {
    return Contains(m_SelectItemList, std::to_string(EnumValue(item)));
}

MyRoomDecoItemListUnit* MyRoomItemDecoCabinet::GetNewItemUnit() {
    const MyRoomDecoItemListUnit* templ = itemListUnit.get();
    GameObject* root = unitListRoot.get();
    if (!templ || !root) return nullptr;
    return PlaceCopy(*templ->gameObject(), root)->GetComponent<MyRoomDecoItemListUnit>();
}

void MyRoomItemDecoCabinet::ActionSelectItem(eItemType item) { SaveSelectData(item); }

// Flips one item in the list: with "3" and "7" placed, item 7 leaves "3", and a second tap adds
// "7" again at the end. Ownership is not checked here; OnSelectItem does that before it raises the
// event.
void MyRoomItemDecoCabinet::SaveSelectData(eItemType item) {
    const std::string entry = std::to_string(EnumValue(item));
    const auto at = std::find(m_SelectItemList.begin(), m_SelectItemList.end(), entry);
    if (at != m_SelectItemList.end())
        m_SelectItemList.erase(at);
    else
        m_SelectItemList.push_back(entry);
    // The whole list is written on each change, so the save is up to date before the room is left.
    SaveCloudDatas(m_SelectItemList, UIData::kMyRoomSelectItem);
}

void MyRoomItemDecoCabinet::SaveCloudDatas(const std::vector<std::string>& list, const SaveKey<std::string>& key) {
    // Without the data manager the list in memory still changes, but nothing is written.
    if (DataManager* data = DataManager::Find()) data->Write(key, SaveText::JoinList(list));
}

}  // namespace hl
