// BoyLookCabinets: the boys' couple, spin-off and special looks in the clothing cabinet's lists
// (LookCabinetController.h), each a row per boy of cells that buy, put on and take off.
//
// Rules: the look state lives in the save keys of CharacterData and the look events change it;
// cells keep nothing but their look and redraw from the store when switched on, on the look
// events they hear (subscribed only while switched on) and after their own actions. The
// cabinet's touch blocker is on while a tween runs and goes off when the cabinet has come in
// or has closed for good. A couple put-on reverts the previous couple boy only when one is
// saved and he is another boy. The cells reach the wait room through WardrobeHub. Fields are
// scene data (WardrobeScene.cpp). Main thread only.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class BuyItemConfirmPop;
class ChangeLookPop;
class DateOpenAlertPop;

class ShopLookUnit : public ComponentT<ShopLookUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    enum class eFrameSpriteType { greenFrame = 1, blueFrame = 2, pinkFrame = 3 };
    enum class eCurConsumeType { Sell = 0, Wear = 1, Have = 2 };
    enum class eItemBuyType { gold = 0, gotya = 1 };

    Ref<ChangeLookPop> changeLookPop;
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
    eCharacterType m_CharacterType = eCharacterType::Undefine;
    eBoyLookType m_BoyLookType = eBoyLookType::DefaultLook;
    int m_LookDataIndex = 0;
    eItemBuyType curBuyType = eItemBuyType::gold;
    std::string m_BuyValue = "0";
    bool m_IsInitUnit = false;
    std::string m_AdjustKey;

    ShopLookUnit();

    void InitLookUnit(const std::string& iconSpriteName, const std::string& iconName, ScrollView* scrollView,
                      eCharacterType characterType, eBoyLookType lookType, int dataIndex, int buyValue,
                      const std::string& adjustKey);
    void OnSelectLookItem();
    void CheckBuyLookItem();
    void OnGoToGoGotyaPage();
    void RefreshObject();
    static bool IsHaveItem(eCharacterType boy, eBoyLookType kind, int index);
    static bool IsWearItem(eCharacterType boy, eBoyLookType kind, int index);
    void SetStateUI();
    void SetStateUI(bool isWear, bool isHave);
    void SetFrameSprite(eCurConsumeType type);
    void ChangeLookParticle();
    void OpenBuyItemConfirmPop();
    bool IsMenuallyItem(int index) const;

    // In slot order.
    virtual void OnUnitEnable() {}
    virtual void OnUnitDisable() {}
    virtual void InitIndivisual() {}
    virtual void EventSelectBoyLook(eCharacterType boy, eBoyLookType kind, int index);
    virtual void SetItemMenually(eCharacterType, eBoyLookType, int) {}
    virtual void SetStateUIMenually() {}
    virtual void OnSelectLookItemIndividual() {}
    virtual void DoWearItem(bool) {}
    virtual void BuyLookItemOK();
    virtual void SaveHaveState();

protected:
    void OnEnable() override;
    void OnDisable() override;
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

class SpinOffShopUnit : public ComponentT<SpinOffShopUnit, ShopLookUnit> {
public:
    std::vector<eBoyLookType> canWearAccType;

    void OnUnitEnable() override;
    void OnUnitDisable() override;
    void InitIndivisual() override;
    void SetItemMenually(eCharacterType boy, eBoyLookType kind, int index) override;
    void DoWearItem(bool on) override;
    void BuyLookItemOK() override;

    static bool IsWearAcc(eCharacterType boy);
    static bool IsHaveAcc(eCharacterType boy);
    bool IsCanWearAccType(eCharacterType boy) const;
    void CheckCanWearSpinOffAcc();
    void EventWearSpinOffAcc(eCharacterType boy, bool isWear);
    void DoWearAcc(eCharacterType boy);
    void EventBuySpinOffAcc(eCharacterType boy);
    bool IsAccCell() const { return m_LookDataIndex == 0; }
};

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

    void InitBoyLookUnit(CommonDefine::eCharacterType boyType, ScrollView* scrollView);
    void CreateShopUnit(const nlohmann::json& looks, ScrollView* scrollView);
    void SetShowCharacter(CommonDefine::eCharacterType boyType);
};

}  // namespace hl
