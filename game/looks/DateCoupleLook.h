// DateCoupleLook: the couple looks of the date-select screen: one cell per couple look of the
// chosen boy, which buy, put on and take off his couple look with the heroine.
//
// Rules: switched on, the list clears its root and forgets the boy shown, then makes its cells
// (as many as boy_1's couple looks; every boy has as many), so the next choice of a boy, the
// same one included, fills the new cells and no old ones stay. A choice of the boy already
// shown refills nothing. Here the heroine's normal outfit is put aside when a couple look goes
// on and comes back when it comes off. Cells redraw on every boy-look event while switched
// on. Fields are scene data. Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class BuyItemConfirmPop;
class ChangeLookPop;

class DateCoupleLookUnit : public ComponentT<DateCoupleLookUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    enum class eHaveSate { dontHave = 0, have = 1, Wear = 2 };

    Ref<Sprite> iconSprite;
    Ref<Label> itemNameLabel;
    Ref<Label> haveStateLabel;
    Ref<Sprite> haveStateFrameSprite;
    Ref<Sprite> haveStateTagSprite;
    Ref<GameObject> selectUIGroup;
    Ref<GameObject> dontHaveUIGroup;
    Ref<Label> dontHaveDescLabel;
    std::array<std::string, 3> frameSpriteName;    // by eHaveSate
    std::array<std::string, 3> priceTagSpriteName;  // by eHaveSate
    Ref<BuyItemConfirmPop> buyItemConfirmPop;
    Ref<ChangeLookPop> changeLookPop;
    std::string m_BuyValue;
    int m_ItemIndex = 0;
    eCharacterType m_BoyType = eCharacterType::Undefine;

    DateCoupleLookUnit();

    // The look's name as the couple list sells it (the special dates' alerts name it so).

    static std::string LookName(eCharacterType boy, int index);

    void SetCoupleLookUnit(eCharacterType boyType, const nlohmann::json& shopInfo, int itemIndex);
    bool IsHave() const;
    bool IsWear() const;
    void SetHaveStateUI();
    void OnSelectUnit();
    void CheckBuyLookItem();
    void DoWearItem(bool on);
    void BuyLookItemOK();
    void PutOn();
    void PutOff();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EventSelectLook(eCharacterType, CommonDefine::eBoyLookType, int) { SetHaveStateUI(); }
};

class DateCoupleLookController : public ComponentT<DateCoupleLookController> {
public:
    Ref<GameObject> coupleLookUnit;  // the cell template
    Ref<GameObject> coupleLookUnitRoot;
    Ref<Grid> coupleLookGrid;
    CommonDefine::eCharacterType m_CurSelectBoy = CommonDefine::eCharacterType::Undefine;
    std::vector<Ref<DateCoupleLookUnit>> coupleLookUnitList;

    DateCoupleLookController();

    void SelectDateBoy(CommonDefine::eCharacterType selectBoyType);
    // The tester's boy buttons: the boy's number.
    void OnSelectBoyNumber(int boy) { SelectDateBoy(static_cast<CommonDefine::eCharacterType>(boy)); }
    void ClearRoot();

protected:
    void OnEnable() override;
};

}  // namespace hl
