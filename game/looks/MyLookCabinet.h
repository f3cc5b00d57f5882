// MyLookCabinet: the clothing cabinet's list of the heroine's normal items, a cell per item that
// buys, puts on and takes off.
//
// Rules: the look state lives in the save keys of CharacterData and the look events change it;
// cells keep nothing but their look and redraw from the store when switched on, on the look
// events they hear (subscribed only while switched on) and after their own actions. Fields are
// scene data (WardrobeScene.cpp). Main thread only.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/LookCabinetController.h"

namespace hl {

class BuyItemConfirmPop;
class ChangeLookPop;

class CabinetMyLookUnit : public ComponentT<CabinetMyLookUnit> {
public:
    using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
    using eNormalLookParts = CommonDefine::eNormalLookParts;
    enum class eColor { SetItemName = 0, NormalItemName = 1 };

    static constexpr const char* HAVE_UNIT_SPRITE = "shop_box2_2";
    static constexpr const char* DONTHAVE_UNIT_SPRITE = "shop_box2_1";
    static constexpr const char* SET_SPRITE = "shop_box2_3";
    static constexpr const char* HAVE_UNIT_TAG_SPRITE = "shop_pricetag1_2";
    static constexpr const char* DONTHAVE_UNIT_TAG_SPRITE = "shop_pricetag1_1";
    static constexpr const char* SET_TAG_SPRITE = "shop_pricetag1_3";
    static constexpr const char* ICON_FILE_HEADER = "g_{0}_{1}s";

    eGirlNormalLookType thisLookType = eGirlNormalLookType::Basic;
    eNormalLookParts thisLookPart = eNormalLookParts::Set;
    Ref<Label> itemNameLabel;
    std::array<Color, 2> colorArr{};
    Ref<Label> sellPriceLabel;
    Ref<Label> originPriceLabel;
    Ref<Label> attractionLabel;
    Ref<Sprite> iconSprite;
    Ref<Sprite> frameSprite;
    Ref<Sprite> frameTagSprite;
    Ref<GameObject> devideLine;
    Ref<GameObject> wearStateFrameObj;
    Ref<GameObject> moneyUIObj;
    Ref<ScrollView> dragScrollView;
    Ref<BuyItemConfirmPop> buyItemConfirmPop;
    Ref<ChangeLookPop> changeLookPopObj;
    std::string m_OriginPrice;
    std::string m_ThisItemPrice = "0";
    std::string m_AttractionValue = "0";
    bool isCouponItem = false;
    bool isPackItem = false;
    std::vector<eGirlNormalLookType> couponLookType;
    std::vector<eGirlNormalLookType> packLookType;

    CabinetMyLookUnit();

    // The cabinet atlas's icon of an item.
    static std::string IconName(eGirlNormalLookType lookType, eNormalLookParts part);
    // The cabinet atlas's pictures a cell may show around its icon (its frames and tags).
    static std::vector<std::string> FramePictures();

    void InitUnitObject(const nlohmann::json& itemInfo, eGirlNormalLookType lookType, eNormalLookParts part,
                        ScrollView* scrollView);
    bool SetStateUIAndIsHaveItem();
    void SetStateUI(bool isWear, const std::string& frame, const std::string& tag, const std::string& tagText,
                    bool isShowMoneyGroup);
    bool GetIsCouponItem(eGirlNormalLookType lookType) const;
    bool GetIsPackItem(eGirlNormalLookType lookType) const;
    bool IsAlreadyHavePart() const;
    void OnSelectItem();
    void SelectItem();
    void OpenBuyItemConfirmPop();
    void CheckBuyLookItem();
    void SaveGirlHaveItemCount();
    void CreateChangeLookPop();
    void CheckSetItem() { SetStateUIAndIsHaveItem(); }
    void ChangeLookEffect();

    bool IsSetCell() const { return thisLookPart == eNormalLookParts::Set; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EventSelectMyLookItem(eGirlNormalLookType, eNormalLookParts, bool) { SetStateUIAndIsHaveItem(); }
    bool OwnsOwnItem() const;
    bool m_Filled = false;
};

class MyLookCabinet : public ComponentT<MyLookCabinet, LookCabinetController> {
public:
    static constexpr const char* DATE_TITLE_FILEPATH = "JsonDatas/{0}/MyLookItemData";

    Ref<GameObject> myLookUnit;  // a CabinetMyLookUnit template
    nlohmann::json jsonObj;
    std::vector<CommonDefine::eGirlNormalLookType> notShowLookType;

    void InitObject() override;
    void SetItemUnit(CommonDefine::eGirlNormalLookType lookType, const nlohmann::json& unitJson);
    bool IsShowLookType(CommonDefine::eGirlNormalLookType itemType) const;
    // The cabinet atlas's pictures the list shows, in its order: its cells' frames and tags,
    // then each item's icon (what a screen reads ahead of the list's first showing).
    std::vector<std::string> ListPictures();

private:
    // The item table, read once (an empty one, with a warning, when it is not a table).
    const nlohmann::json& ItemTable();
    // Each series the list shows, in its order, with its row of the table.
    template <class F>
    void ForEachShownSeries(F&& fn);
    // Each part a series' row names, in order, with its item.
    template <class F>
    static void ForEachPart(const nlohmann::json& unitJson, F&& fn);
};

}  // namespace hl
