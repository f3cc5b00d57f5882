// LookCabinets: the wait room's clothing cabinet: the layer with its slide-away-and-back, the
// tab bar, the heroine's normal items, the boys' couple, spin-off and special looks and the
// heroine's special looks, each a list of cells that buy, put on and take off.
//
// Rules: the look state lives in the save keys of CharacterData and the look events change it;
// cells keep nothing but their look and redraw from the store when switched on, on the look
// events they hear (subscribed only while switched on) and after their own actions. The
// cabinet's touch blocker is on while a tween runs and goes off when the cabinet has come in
// or has closed for good. A couple put-on reverts the previous couple boy only when one is
// saved and he is another boy. The cells reach the wait room through WardrobeHub. Fields are
// scene data (ClothCabinetScene.cpp). Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/SlidingCabinet.h"

namespace hl {

// These three are only named here because the cells hold nothing but Refs to the popups. Code that
// fills or opens one needs LookPopups.h.
class BuyItemConfirmPop;
class ChangeLookPop;
class DateOpenAlertPop;

// ---- tabs

class ShopTapUnit : public ComponentT<ShopTapUnit> {
public:
    static constexpr const char* ACTIVE_TAP_BG = "shop_tap_1on";
    static constexpr const char* DEACTIVE_TAP_BG = "shop_tap_1off";
    // The numbers match the order of tapTitleColor: active is 0 and takes the selected colour,
    // deactive is 1 and takes the other.
    enum class eTapActiveType { active = 0, deactive = 1 };

    std::array<Color, 2> tapTitleColor{};  // 0 selected, 1 not
    Ref<Sprite> tapBGSprite;
    Ref<Label> tapTitle;

    void SetActiveType(eTapActiveType type);
};

class ClothRoomTapController;

class ClothRoomTapUnit : public ComponentT<ClothRoomTapUnit, ShopTapUnit> {
public:
    int tapType = 0;  // a ClothRoomTapController::eTapType number
    // Gets the number of the tab that was chosen, which need not be this unit's own tapType.
    void OnSelectTap(int selectTapType);
};

class ClothRoomTapController : public ComponentT<ClothRoomTapController> {
public:
    // The first four numbers are also positions in cabinetObjArr, so the scene must list its
    // cabinets in this order. Undefine is 4, one past the last of them, and must not be used as an
    // index.
    enum class eTapType { myLook = 0, coupleLook = 1, hisLook = 2, specialLook = 3, Undefine = 4 };
    static constexpr const char* TIP_STRING_HEADER = "{0}_TIP";

    std::vector<Ref<ClothRoomTapUnit>> tapUnitArr;
    std::vector<Ref<GameObject>> cabinetObjArr;  // by tab number
    // Kept apart from m_CurTap, which starts as Undefine and not as this tab.
    eTapType defaultTapType = eTapType::myLook;
    Ref<Label> tipLabel;

    ClothRoomTapController();
    // The tab buttons' handler, with the tab's number.
    void OnTapBtn(int tapType);
    void SetShowCurCabinet(int tapType);
    // Returns Undefine as long as no tab has been made current, so check for it before using the
    // result as a position.
    eTapType curTapType() const { return m_CurTap; }

protected:
    void OnEnable() override;

private:
    eTapType m_CurTap = eTapType::Undefine;
};

// ---- the layer

class ClothCabinetManager : public ComponentT<ClothCabinetManager, SlidingCabinet> {
public:
    ClothCabinetManager();
    // After a look was worn or bought: away, 0.6 s, back, touches blocked throughout.
    void OnSelectItemTween() { SlideAwayAndBack(); }
};

// ---- list bases

class LookCabinetController : public ComponentT<LookCabinetController> {
public:
    Ref<GameObject> unitListRoot;
    Ref<Grid> listGrid;
    Ref<ScrollView> scrollView;
    Ref<GameObject> lookGroupUnit;  // a ShopLookGroupUnit template

    // Builds the groups once.
    virtual void InitObject();
    // An empty hook for lists that need more than the common groups; SpecialLookCabinet fills it
    // for the heroine's looks.
    virtual void InitIndivisual() {}
    bool isBuilt() const { return m_Built; }

protected:
    // Start calls the virtual InitObject, so a derived list that replaces it, as MyLookCabinet
    // does, is built its own way without overriding Start as well.
    void Start() override { InitObject(); }
    bool m_Built = false;
};

// The couple and spin-off lists add no field and no override. They are separate component types
// that share the base InitObject, so a change to that method reaches both.
class CoupleLookCabinet : public ComponentT<CoupleLookCabinet, LookCabinetController> {};
class SpinOffLookCabinet : public ComponentT<SpinOffLookCabinet, LookCabinetController> {};

// Shows two kinds of group in one list: the boys' groups from the inherited lookGroupUnit and the
// heroine's from its own template.
class SpecialLookCabinet : public ComponentT<SpecialLookCabinet, LookCabinetController> {
public:
    Ref<GameObject> girlSpecialLookGroupUnit;  // a GirlSpecialLookGroupUnit template
    void InitIndivisual() override;
};

// ---- the heroine's normal items

class CabinetMyLookUnit : public ComponentT<CabinetMyLookUnit> {
public:
    using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
    using eNormalLookParts = CommonDefine::eNormalLookParts;
    // The two numbers match the two entries of colorArr, so a new colour kind needs a larger array
    // and a new entry in the scene data.
    enum class eColor { SetItemName = 0, NormalItemName = 1 };

    // Frame and tag names come in pairs by their ending: _1 for an item not owned, _2 for an owned
    // one, _3 for the set state. SetStateUI takes both names, so pass two from the same pair.
    static constexpr const char* HAVE_UNIT_SPRITE = "shop_box2_2";
    static constexpr const char* DONTHAVE_UNIT_SPRITE = "shop_box2_1";
    static constexpr const char* SET_SPRITE = "shop_box2_3";
    static constexpr const char* HAVE_UNIT_TAG_SPRITE = "shop_pricetag1_2";
    static constexpr const char* DONTHAVE_UNIT_TAG_SPRITE = "shop_pricetag1_1";
    static constexpr const char* SET_TAG_SPRITE = "shop_pricetag1_3";
    // Has two places to fill; the trailing s is part of the picture name and not of the second
    // value.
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
    // Both popup Refs are templates. Filling one changes the template itself, so it must be filled
    // again for each cell before it opens.
    Ref<BuyItemConfirmPop> buyItemConfirmPop;
    Ref<ChangeLookPop> changeLookPopObj;
    // Prices are kept as text. This one starts empty while the other two start at "0"; the
    // confirmation popup hides its original-price label when that text is empty.
    std::string m_OriginPrice;
    std::string m_ThisItemPrice = "0";
    std::string m_AttractionValue = "0";
    bool isCouponItem = false;
    bool isPackItem = false;
    std::vector<eGirlNormalLookType> couponLookType;
    std::vector<eGirlNormalLookType> packLookType;

    CabinetMyLookUnit();

    void InitUnitObject(const nlohmann::json& itemInfo, eGirlNormalLookType lookType, eNormalLookParts part,
                        ScrollView* scrollView);
    // Redraws the cell and also answers whether the item is owned, so asking the question has the
    // side effect of a redraw.
    bool SetStateUIAndIsHaveItem();
    // Takes the finished decision as arguments: the worn mark, both picture names, the tag's text
    // and whether the price group shows.
    void SetStateUI(bool isWear, const std::string& frame, const std::string& tag, const std::string& tagText,
                    bool isShowMoneyGroup);
    bool GetIsCouponItem(eGirlNormalLookType lookType) const;
    bool GetIsPackItem(eGirlNormalLookType lookType) const;
    bool IsAlreadyHavePart() const;
    void OnSelectItem();
    void SelectItem();
    void OpenBuyItemConfirmPop();
    // The confirmation popup's OK reaches this through SendMessage with the name set in
    // FillConfirm, so the two names must change together.
    void CheckBuyLookItem();
    void SaveGirlHaveItemCount();
    void CreateChangeLookPop();
    // Drops the ownership answer, for callers that want only the redraw.
    void CheckSetItem() { SetStateUIAndIsHaveItem(); }
    void ChangeLookEffect();

    // A set cell stands for the whole look type and not for one part. Set is also the default
    // part, so a cell that has not been filled yet answers true.
    bool IsSetCell() const { return thisLookPart == eNormalLookParts::Set; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Ignores which item the event names. Wearing or buying another item can change what this cell
    // must show, so it redraws on each event it hears.
    void EventSelectMyLookItem(eGirlNormalLookType, eNormalLookParts, bool) { SetStateUIAndIsHaveItem(); }
    bool OwnsOwnItem() const;
    bool m_Filled = false;
};

// Unlike the other lists, this one replaces InitObject as a whole and places cells straight from
// its JSON data, one look type at a time through SetItemUnit.
class MyLookCabinet : public ComponentT<MyLookCabinet, LookCabinetController> {
public:
    // The path leads to the heroine's item data, whatever the constant is called; {0} is a folder
    // name to be filled in.
    static constexpr const char* DATE_TITLE_FILEPATH = "JsonDatas/{0}/MyLookItemData";

    Ref<GameObject> myLookUnit;  // a CabinetMyLookUnit template
    nlohmann::json jsonObj;
    std::vector<CommonDefine::eGirlNormalLookType> notShowLookType;

    void InitObject() override;
    void SetItemUnit(CommonDefine::eGirlNormalLookType lookType, const nlohmann::json& unitJson);
    bool IsShowLookType(CommonDefine::eGirlNormalLookType itemType) const;
};

// ---- the boys' looks

class ShopLookUnit : public ComponentT<ShopLookUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    // Counts from 1, unlike eCurConsumeType, so a value of one cannot stand in for the other.
    enum class eFrameSpriteType { greenFrame = 1, blueFrame = 2, pinkFrame = 3 };
    enum class eCurConsumeType { Sell = 0, Wear = 1, Have = 2 };
    enum class eItemBuyType { gold = 0, gotya = 1 };

    Ref<ChangeLookPop> changeLookPop;
    // Has one entry for each eCurConsumeType, in that order: Sell (0) gives greenFrame, Wear (1)
    // gives pinkFrame, Have (2) gives blueFrame. Pink comes before blue here although its own
    // number, 3, is higher.
    std::array<eFrameSpriteType, 3> frameSpriteTypeArr{eFrameSpriteType::greenFrame, eFrameSpriteType::pinkFrame,
                                                       eFrameSpriteType::blueFrame};
    Ref<Sprite> frameSprite;
    Ref<Sprite> frameTagSprite;
    Ref<BuyItemConfirmPop> buyItemConfirmPop;
    std::vector<int> menuallyItemIndexArr;
    Ref<GameObject> goldIcon;
    Ref<Sprite> iconSprite;
    Ref<Label> lookNameLabel;
    Ref<Label> stateLabel;
    Ref<GameObject> selectObj;
    Ref<ScrollView> dragScrollView;
    // Boy, kind and index together name one look in the store, and IsHaveItem and IsWearItem take
    // the same three. Until InitLookUnit has run they hold defaults that name no real boy.
    eCharacterType m_CharacterType = eCharacterType::Undefine;
    eBoyLookType m_BoyLookType = eBoyLookType::DefaultLook;
    int m_LookDataIndex = 0;
    eItemBuyType curBuyType = eItemBuyType::gold;
    // Text, although InitLookUnit receives the price as a number.
    std::string m_BuyValue = "0";
    bool m_IsInitUnit = false;
    // Goes with the confirmation popup's adjustKey, where an empty text means that OK sends no
    // retention report.
    std::string m_AdjustKey;

    ShopLookUnit();

    void InitLookUnit(const std::string& iconSpriteName, const std::string& iconName, ScrollView* scrollView,
                      eCharacterType characterType, eBoyLookType lookType, int dataIndex, int buyValue,
                      const std::string& adjustKey);
    void OnSelectLookItem();
    // Called by name from the confirmation popup, like the method of the same name in
    // CabinetMyLookUnit; FillConfirm holds that name as text.
    void CheckBuyLookItem();
    void OnGoToGoGotyaPage();
    void RefreshObject();
    // Static, with the look given in full, so the question can be asked about a look that has no
    // cell on screen.
    static bool IsHaveItem(eCharacterType boy, eBoyLookType kind, int index);
    static bool IsWearItem(eCharacterType boy, eBoyLookType kind, int index);
    void SetStateUI();
    // Draws the states it is given, while the overload without arguments has to find them itself.
    void SetStateUI(bool isWear, bool isHave);
    void SetFrameSprite(eCurConsumeType type);
    void ChangeLookParticle();
    void OpenBuyItemConfirmPop();
    bool IsMenuallyItem(int index) const;

    // In slot order.
    virtual void OnUnitEnable() {}
    virtual void OnUnitDisable() {}
    virtual void InitIndivisual() {}
    // Not an empty hook like its neighbours: the base has a body for it, and an override that does
    // not call the base replaces that reaction.
    virtual void EventSelectBoyLook(eCharacterType boy, eBoyLookType kind, int index);
    virtual void SetItemMenually(eCharacterType, eBoyLookType, int) {}
    virtual void SetStateUIMenually() {}
    virtual void OnSelectLookItemIndividual() {}
    // Empty here, so a plain ShopLookUnit changes nothing when worn. The special, spin-off and
    // couple cells each override it, with true to put on and false to take off.
    virtual void DoWearItem(bool) {}
    virtual void BuyLookItemOK();
    virtual void SaveHaveState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A fixed handler that passes the event on to the virtual method, so a derived cell's override
    // receives it without a subscription of its own.
    void HandleSelectBoyLook(eCharacterType boy, eBoyLookType kind, int index) { EventSelectBoyLook(boy, kind, index); }
    std::string CellName() const;
};

class SpecialLookShopUnit : public ComponentT<SpecialLookShopUnit, ShopLookUnit> {
public:
    void EventSelectBoyLook(eCharacterType boy, eBoyLookType kind, int index) override;
    void SetItemMenually(eCharacterType boy, eBoyLookType kind, int index) override;
    void SetStateUIMenually() override;
    void DoWearItem(bool on) override;
    void BuyLookItemOK() override;
    void SetSpecialStateUI(bool isPutOn);

private:
    bool Owned() const;
};

// The list mixes two things: the cell with index 0 is the boy's accessory and the others are
// looks. Accessories have their own wear and buy events beside the look event of the base.
class SpinOffShopUnit : public ComponentT<SpinOffShopUnit, ShopLookUnit> {
public:
    std::vector<eBoyLookType> canWearAccType;

    void OnUnitEnable() override;
    void OnUnitDisable() override;
    void InitIndivisual() override;
    void SetItemMenually(eCharacterType boy, eBoyLookType kind, int index) override;
    void DoWearItem(bool on) override;
    void BuyLookItemOK() override;

    // An accessory is asked for by boy alone, with no kind or index, as each boy has just one
    // answer here.
    static bool IsWearAcc(eCharacterType boy);
    static bool IsHaveAcc(eCharacterType boy);
    bool IsCanWearAccType(eCharacterType boy) const;
    void CheckCanWearSpinOffAcc();
    void EventWearSpinOffAcc(eCharacterType boy, bool isWear);
    void DoWearAcc(eCharacterType boy);
    void EventBuySpinOffAcc(eCharacterType boy);
    // For example, index 0 is the accessory and index 1 is already a look. m_LookDataIndex starts
    // at 0, so a cell answers true before InitLookUnit has run; rely on it only after that.
    bool IsAccCell() const { return m_LookDataIndex == 0; }
};

// A couple look concerns two figures, so beside the boy's state this cell also handles the
// heroine's look, and it can announce a date through dateOpenAlertPop.
class CoupleLookShopUnit : public ComponentT<CoupleLookShopUnit, ShopLookUnit> {
public:
    Ref<DateOpenAlertPop> dateOpenAlertPop;

    void OnUnitEnable() override;
    void OnUnitDisable() override;
    void InitIndivisual() override;
    void DoWearItem(bool on) override;
    void BuyLookItemOK() override;
    void EventSelectCoupleBoy(eCharacterType boy);
    void CreateChangeLookPop();
    void ResetGirlLook();
    void ChangeLookEffect();
};

class ShopLookGroupUnit : public ComponentT<ShopLookGroupUnit> {
public:
    // These three are keys into the JSON data, so they must match its spelling exactly.
    static constexpr const char* SHOP_INFO = "Shop_Info";
    static constexpr const char* ICON_SPRITE_NAME = "IconSpriteName";
    static constexpr const char* LOOK_BUY_VALUE = "BuyValue";

    Ref<GameObject> shopLookUnit;  // the cell template
    Ref<Grid> lookUnitGrid;
    Ref<GameObject> unitRoot;
    Ref<ScrollView> dragScrollView;
    CommonDefine::eCharacterType m_CurBoyType = CommonDefine::eCharacterType::Undefine;
    CommonDefine::eBoyLookType curBoyLookType = CommonDefine::eBoyLookType::CoupleLook;
    bool isUseCharacterImage = true;
    std::string showCharacterNameHeader;
    Ref<Sprite> showCharacterSprite;

    // Takes the boy and the scroll view; the cells themselves are made by CreateShopUnit from the
    // JSON it is handed.
    void InitBoyLookUnit(CommonDefine::eCharacterType boyType, ScrollView* scrollView);
    void CreateShopUnit(const nlohmann::json& looks, ScrollView* scrollView);
    void SetShowCharacter(CommonDefine::eCharacterType boyType);
};

// ---- the heroine's special looks

class GirlSpecialLookShopUnit : public ComponentT<GirlSpecialLookShopUnit> {
public:
    static constexpr const char* SpecialLookJsonPath = "JsonDatas/{0}/GirlSpecialLookItemData";
    static constexpr const char* IconSprite = "IconSprite";
    static constexpr const char* AttractionValue = "AttractionValue";

    int m_ItemIndex = 0;
    bool isInitObj = false;
    Ref<Label> lookNameLabel;
    Ref<Sprite> iconSprite;
    Ref<Label> stateLabel;
    Ref<GameObject> selectObj;
    Ref<Sprite> frameSprite;
    Ref<Sprite> frameTagSprite;
    // Same three entries in the same order as ShopLookUnit has: Sell green, Wear pink, Have blue.
    // This class does not derive from ShopLookUnit, so a change there must be repeated here.
    std::array<ShopLookUnit::eFrameSpriteType, 3> frameSpriteTypeArr{
        ShopLookUnit::eFrameSpriteType::greenFrame, ShopLookUnit::eFrameSpriteType::pinkFrame,
        ShopLookUnit::eFrameSpriteType::blueFrame};
    Ref<ChangeLookPop> changeLookPop;
    Ref<ScrollView> dragScrollView;

    GirlSpecialLookShopUnit();

    void InitSpecialLookUnit(int itemIndex, ScrollView* scrollView);
    void InitItems();
    // Takes no argument, so the answer concerns this cell's own item, unlike the static questions
    // of ShopLookUnit.
    bool IsWearSpecialItem() const;
    bool IsHaveSpecialItem() const;
    void SetStateUI(bool isWear, bool isHaveItem);
    void SetFrameSprite(ShopLookUnit::eCurConsumeType type);
    void OnSelectItem();
    void DoChangeLookEffect();
    void OnGoToGoGotyaPage();
    // Ignores the new pose and runs InitItems again, which therefore has to stay repeatable on a
    // cell that is already filled.
    void EventChangeGirlPose(CommonDefine::eGirlLookType, CommonDefine::eCouplePoseType) { InitItems(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class GirlSpecialLookGroupUnit : public ComponentT<GirlSpecialLookGroupUnit> {
public:
    Ref<GameObject> girlSpecialLookShopUnit;  // the cell template
    Ref<GameObject> unitRoot;
    Ref<ScrollView> dragScrollView;
    Ref<ScrollView> m_ScrollView;
    Ref<Grid> unitGrid;

    void InitLookUnit(ScrollView* scrollView);
    // Gets no scroll view passed in, unlike ShopLookGroupUnit::CreateShopUnit, so it has only the
    // group's fields to work from.
    void CreateShopUnit();
};

}  // namespace hl
