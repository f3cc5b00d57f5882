// GirlSpecialLookCabinet: the heroine's special looks in the cabinet's special-look list, a row
// of cells per look group.
//
// Rules: cells keep nothing but their look and redraw from the store when switched on and on
// the look events they hear (subscribed only while switched on). Fields are scene data
// (WardrobeScene.cpp). Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyLookCabinets.h"

namespace hl {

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
    std::array<ShopLookUnit::eFrameSpriteType, 3> frameSpriteTypeArr{
        ShopLookUnit::eFrameSpriteType::greenFrame, ShopLookUnit::eFrameSpriteType::pinkFrame,
        ShopLookUnit::eFrameSpriteType::blueFrame};
    Ref<ChangeLookPop> changeLookPop;
    Ref<ScrollView> dragScrollView;

    GirlSpecialLookShopUnit();

    void InitSpecialLookUnit(int itemIndex, ScrollView* scrollView);
    void InitItems();
    bool IsWearSpecialItem() const;
    bool IsHaveSpecialItem() const;
    void SetStateUI(bool isWear, bool isHaveItem);
    void SetFrameSprite(ShopLookUnit::eCurConsumeType type);
    void OnSelectItem();
    void DoChangeLookEffect();
    void OnGoToGoGotyaPage();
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
    void CreateShopUnit();
};

}  // namespace hl
