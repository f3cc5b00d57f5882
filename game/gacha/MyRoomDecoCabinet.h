// MyRoomDecoCabinet: the room's decoration cabinet: the sliding layer, its two tabs, the item
// page (twenty room items, each shown or not) and the interior page (five designs by five
// slots, one design a slot), each entry with its name, icon, decoration value, owned and
// placed. A tap on an owned entry changes the room while the panel slides away and back; a tap
// on a missing one offers the gacha.
//
// Rules:
// - The pages make their entries once per scene; entries and pages hear the two decoration
//   events only while switched on. The owned flags are not refreshed while the scene lives
//   (pieces are won in the gacha scene, which reloads the room).
// - Owned entries that name no item or piece are ignored; the saved lists are not cleaned.
// - Tapping the placed piece of a slot puts Vintage back there: the entry raises the Vintage
//   choice inside the running delivery, which relies on the bus delivering the outer event to
//   the listeners after it once the inner one has ended.
// - Closed for good, the cabinet leaves the layer list, so the next back key reaches the room.
// - The cabinet writes only what is placed ("MyRoomSelectItem" here; the interior through the
//   room view). Fields are scene data (MyRoomScene.cpp). Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/looks/ClothCabinet.h"
#include "game/looks/SlidingCabinet.h"

namespace hl {

class MyRoomDecoCabinetManager : public ComponentT<MyRoomDecoCabinetManager, SlidingCabinet> {
public:
    using eDesignType = MyRoomDecoTypes::eDesignType;
    using eInteriorType = MyRoomDecoTypes::eInteriorType;
    using eItemType = MyRoomDecoTypes::eItemType;

    void ActionSelectInteriorItem(eDesignType design, eInteriorType slot);
    void ActionSelectItem(eItemType item);

    void DoEnable() override;
    void DoDisable() override;

protected:
    void OnHiddenForGood() override;
};

// ---- tabs

class MyRoomDecoTapController;

class MyRoomDecoTapUnit : public ComponentT<MyRoomDecoTapUnit, ShopTapUnit> {
public:
    int tapType = 0;  // a MyRoomDecoTapController::eTapType number
    void OnSelectTap(int selectTapType);
};

class MyRoomDecoTapController : public ComponentT<MyRoomDecoTapController> {
public:
    enum class eTapType { item = 0, interior = 1, Undefine = 2 };

    std::vector<Ref<MyRoomDecoTapUnit>> tapUnitArr;
    std::vector<Ref<GameObject>> cabinetObjArr;  // by eTapType
    eTapType defaultTapType = eTapType::item;

    MyRoomDecoTapController();
    // The tab buttons' handler, with the tab's number.
    void OnTapBtn(int tapType);
    void SetShowCurCabinet(int tapType);

protected:
    void OnEnable() override { OnTapBtn(static_cast<int>(defaultTapType)); }
};

// ---- entries

class MyRoomDecoListUnit : public ComponentT<MyRoomDecoListUnit> {
public:
    enum class eColor { selectName = 0, deselectName = 1, dontHaveIcon = 2, haveIcon = 3 };
    static constexpr const char* ICON_SPRITE_HEADER = "Icon_{0}_{1}";
    static constexpr const char* ITEM_NAME_DESIGN_HEADER = "DESIGN_{0}";
    static constexpr const char* ITEM_NAME_INTERIOR_HEADER = "INTERIOR_{0}";

    Ref<ScrollView> dragScrollView;
    Ref<Label> itemNameLabel;
    Ref<Sprite> itemIconSprite;
    Ref<Label> itemDecoValueLabel;
    Ref<GameObject> curSelectObj;
    std::array<Color, 4> UIColor{};  // by eColor
    bool m_IsHaveItem = false;
    bool m_IsSelectItem = false;

    void InitDecoUnit(ScrollView* scrollView, const std::string& name, const std::string& icon, int value);
    void SetSelectThisItem(bool isSelect);
    void SetSelectItemToggle() { SetSelectThisItem(!m_IsSelectItem); }
    void SetUIColor();

protected:
    // The popup that offers the gacha for a missing entry; OK calls OnGoGotya.
    void OfferGotya();
};

class MyRoomDecoInteriorListUnit : public ComponentT<MyRoomDecoInteriorListUnit, MyRoomDecoListUnit> {
public:
    using eDesignType = MyRoomDecoTypes::eDesignType;
    using eInteriorType = MyRoomDecoTypes::eInteriorType;

    eDesignType m_DesignType = eDesignType::Vintage;
    eInteriorType m_InteriorType = eInteriorType::Bottom;

    MyRoomDecoInteriorListUnit();

    void InitInteriorUnit(ScrollView* scrollView, eDesignType design, eInteriorType slot, int value, bool isSelect,
                          bool isHave);
    void OnSelectInteriorItem();
    void ActionSelectItem(eDesignType design, eInteriorType slot);
    void OnGoGotya();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class MyRoomDecoItemListUnit : public ComponentT<MyRoomDecoItemListUnit, MyRoomDecoListUnit> {
public:
    using eItemType = MyRoomDecoTypes::eItemType;

    eItemType m_ItemType = eItemType::Slipper;

    MyRoomDecoItemListUnit();

    void InitItemUnit(ScrollView* scrollView, const std::string& name, const std::string& icon, int value,
                      eItemType item, bool isHave, bool isSelect);
    void OnSelectItem();
    void ActionSelectItem(eItemType item);
    void OnGoGotya();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// ---- pages

class MyRoomDecoCabinetController : public ComponentT<MyRoomDecoCabinetController> {
public:
    std::string dataFilePath;  // the value table's path, {0} = the language folder
    nlohmann::json decoInfoJson;
    Ref<GameObject> unitListRoot;
    Ref<Grid> listGrid;
    Ref<ScrollView> scrollView;

protected:
    // Loads the value table on first use.
    void LoadDecoInfo();
    void LayOut();
};

class MyRoomInteriorDecoCabinet : public ComponentT<MyRoomInteriorDecoCabinet, MyRoomDecoCabinetController> {
public:
    using eDesignType = MyRoomDecoTypes::eDesignType;
    using eInteriorType = MyRoomDecoTypes::eInteriorType;
    using Selection = std::array<eDesignType, 5>;  // by slot

    Ref<MyRoomDecoInteriorListUnit> interiorListUnit;  // entry template
    std::vector<std::string> m_HaveItemList;            // owned pieces as "{design}_{slot}"

    // Run once per scene by the room view with its five placed designs: the owned list (an
    // empty one gets the five Vintage pieces, saved at once) and the 25 entries.
    void ReadBasicDecoInfo(const Selection& selection);
    void LoadHaveItemList();
    bool IsHaveItem(eDesignType design, eInteriorType slot) const;
    static bool IsSelectItem(const Selection& selection, eDesignType design, eInteriorType slot);
    int GetCurDecoValue(eDesignType design, eInteriorType slot);
    MyRoomDecoInteriorListUnit* GetMakeUnit();
};

class MyRoomItemDecoCabinet : public ComponentT<MyRoomItemDecoCabinet, MyRoomDecoCabinetController> {
public:
    using eItemType = MyRoomDecoTypes::eItemType;
    static constexpr const char* ITEM_KEY = "ITEM_{0}";
    static constexpr const char* ITEM_ICON_KEY = "Icon_Item_{0}";

    Ref<MyRoomDecoItemListUnit> itemListUnit;  // entry template
    std::vector<std::string> m_HaveItemList;
    std::vector<std::string> m_SelectItemList;

    // Once, when the page first starts.
    void SetData();
    void LoadSaveData();
    static std::vector<std::string> LoadData(const SaveKey<std::string>& key);
    bool IsHaveItem(eItemType item) const;
    bool IsSelectItem(eItemType item) const;
    MyRoomDecoItemListUnit* GetNewItemUnit();
    void ActionSelectItem(eItemType item);
    void SaveSelectData(eItemType item);
    static void SaveCloudDatas(const std::vector<std::string>& list, const SaveKey<std::string>& key);

protected:
    void Start() override { SetData(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
