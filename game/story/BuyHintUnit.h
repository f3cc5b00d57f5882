// BuyHintUnit: one boy's row of the wait room's hint shop: his hint icon and name, and either
// "owned" or the hint's price; a tap asks to buy his hint for good at the character-info price.
//
// Rules: the hint shop places copies of the template registered at kTemplatePath and fills
// each with SetUnitObj. The purchase confirmation calls back CheckBuy by name on the row.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class BuyHintUnit : public ComponentT<BuyHintUnit> {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/BuyHintUnit";
    static constexpr const char* CHARACTER_PIC_HEADER = "item_p9_";
    enum class eHaveState { Have = 0, DontHave = 1 };

    BuyHintUnit();

    CommonDefine::eCharacterType m_BoyType = CommonDefine::eCharacterType::Undefine;
    bool m_IsBuyhint = false;
    Ref<Sprite> characterSprite;
    Ref<Label> nameTagLabel, haveStateLabel;
    std::array<Ref<GameObject>, 2> haveStateObj;  // by eHaveState

    void SetUnitObj(CommonDefine::eCharacterType boy);
    void SetUnitObjNumber(int boy);
    void SetHaveStateObj(bool isHaveUnit);
    void SetBasicUI(CommonDefine::eCharacterType boy);
    void SaveLoad();
    void OnBuyHintBtn();
    void CheckBuy();
    void OnBuyOk();
    void DoAdjust();
    void ResetObj();
};

std::unique_ptr<GameObject> BuildBuyHintUnit();

}  // namespace hl
